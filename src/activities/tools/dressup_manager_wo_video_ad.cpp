/*
 * Runs a dress-up screen in which props are dragged onto the parts of a model. ShowPanel3Props
 * chooses the part and stores it in curPartID; EndDrag, the reveal callbacks and CompletionCheck
 * all work on that part. A prop that lands goes through ApplyProp, which changes the part's sprite
 * or colour and can save the choice, and RestoreLook brings saved choices back at the next start.
 * When each part has had a prop the done button appears, and LevelFinished closes the panels and
 * raises OnComplete.
 */
#include "activities/tools/dressup_manager_wo_video_ad.h"

#include <algorithm>

#include "activities/cleaning/cleaning_support.h"
#include "activities/tools/tool_kit.h"
#include "behaviours/obj_manager.h"
#include "core/common_manager.h"
#include "core/extension_methods.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"

namespace sudsy {
namespace {

constexpr float kStickerRatio = 50.0f;
// Seconds for which scrollbar callbacks are ignored after a button has moved the content.
constexpr float kScrollPause = 0.2f;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A missing panel or a panel without an Animator is passed over, so callers need not check which
// panels a level has.
void Trigger(GameObject* panel, const char* trigger) {
    if (!panel) {
        return;
    }
    if (Animator* animator = panel->GetComponent<Animator>()) {
        animator->SetTrigger(trigger);
    }
}

// Gives null for an index outside the list instead of throwing. The pointer leads into the list
// itself and holds only until the list changes size.
template <class T> const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

} // namespace

Ref<DressupManagerWOVideoAd> DressupManagerWOVideoAd::Instance;

void DressupManagerWOVideoAd::describe(TypeInfo<DressupManagerWOVideoAd>& t) {
    using D = DressupManagerWOVideoAd;
    t.field("isDummyLevel", &D::isDummyLevel)
        .field("defaultStart", &D::defaultStart)
        .field("levelMode", &D::levelMode)
        .field("isSpriteSetMode", &D::isSpriteSetMode)
        .field("isSpriteGetMode", &D::isSpriteGetMode)
        .field("isScrollAvailable", &D::isScrollAvailable)
        .field("isAdditionlDressup", &D::isAdditionlDressup)
        .field("isLastHide", &D::isLastHide)
        .field("isRuntimeObjCreateMode", &D::isRuntimeObjCreateMode)
        .field("runtimeObjPartId", &D::runtimeObjPartId)
        .field("isEyeClrChangeMode", &D::isEyeClrChangeMode)
        .field("eyeChangPartId", &D::eyeChangPartId)
        .field("isruntimePropSprChangeMode", &D::isruntimePropSprChangeMode)
        .field("hitValue", &D::hitValue)
        .field("runObjHitVal", &D::runObjHitVal)
        .field("dressPartIds", &D::dressPartIds)
        .field("colorPartIds", &D::colorPartIds)
        .field("modelParts", &D::modelParts)
        .field("modelPartsDummy", &D::modelPartsDummy)
        .field("extras", &D::extras)
        .field("extraDummyies", &D::extraDummyies)
        .field("modelPropsSpr", &D::modelPropsSpr)
        .field("modelPropsClrs", &D::modelPropsClrs)
        .field("eyeClrs", &D::eyeClrs)
        .field("extra", &D::extra)
        .field("rewardParticle", &D::rewardParticle)
        .field("panel2", &D::panel2)
        .field("panel2S", &D::panel2S)
        .field("panel3", &D::panel3)
        .field("panel3S", &D::panel3S)
        .field("panel2G1", &D::panel2G1)
        .field("panel2G2", &D::panel2G2)
        .field("panel2Content", &D::panel2Content)
        .field("panel3Content", &D::panel3Content)
        .field("p2BtnUp", &D::p2BtnUp)
        .field("p2BtnDown", &D::p2BtnDown)
        .field("p3BtnUp", &D::p3BtnUp)
        .field("p3BtnDown", &D::p3BtnDown)
        .field("p3BtnUpS", &D::p3BtnUpS)
        .field("p3BtnDownS", &D::p3BtnDownS)
        .field("p3Groups", &D::p3Groups)
        .field("Panel3PropsParent", &D::Panel3PropsParent)
        .field("AutoButtonPosition", &D::AutoButtonPosition)
        .field("panel3PropsCount", &D::panel3PropsCount)
        .field("propsGaps", &D::propsGaps)
        .field("IndividualPropSize", &D::IndividualPropSize)
        .field("panel3PropsSpr", &D::panel3PropsSpr)
        .field("isRewardAvailable", &D::isRewardAvailable)
        .field("rewardIds", &D::rewardIds)
        .field("rewardBtnsParent", &D::rewardBtnsParent)
        .field("nonDragableIds", &D::nonDragableIds)
        .field("doneBtn", &D::doneBtn)
        .field("nextBtn", &D::nextBtn)
        .field("winParticle", &D::winParticle)
        .field("bgMove", &D::bgMove)
        .field("OnComplete", &D::OnComplete)
        .method("StartDressup", &D::StartDressup)
        .method("ShowPanel2Group", &D::ShowPanel2Group)
        .method("ShowPanel2Content", &D::ShowPanel2Content)
        .method("Scroll2", &D::Scroll2)
        .method("ShowPanel3Props", &D::ShowPanel3Props)
        .method("ShowPanel3Content", &D::ShowPanel3Content)
        .method("Scroll3", &D::Scroll3)
        .method("EnableScroll", &D::EnableScroll)
        .method("BeginDrag", &D::BeginDrag)
        .method("OnDrag", &D::OnDrag)
        .method("EndDrag", &D::EndDrag)
        .method("BeginDragDublicateObj", &D::BeginDragDublicateObj)
        .method("OnDragDublicateObj", &D::OnDragDublicateObj)
        .method("EndDragDublicateObj", &D::EndDragDublicateObj)
        .method("OnClick", &D::OnClick)
        .method("FillUpdate", &D::FillUpdate)
        .method("FillUpdateExtra", &D::FillUpdateExtra)
        .method("HideDummy", &D::HideDummy)
        .method("HideExtrDummy", &D::HideExtrDummy)
        .method("HideDummyColor", &D::HideDummyColor)
        .method("LevelFinished", &D::LevelFinished)
        .method("HidePanels", &D::HidePanels)
        .method("LevelFinished1", &D::LevelFinished1)
        .method("RewardUnlock", &D::RewardUnlock)
        .method("RewardClick", &D::RewardClick)
        .method("VideoAdAvailable", &D::VideoAdAvailable);
}

void DressupManagerWOVideoAd::Awake() {
    Instance = this;
}

void DressupManagerWOVideoAd::OnDestroy() {
    // Another manager may have put itself in Instance before this one is destroyed; the test keeps
    // that newer entry.
    if (Instance.get() == this) {
        Instance = {};
    }
}

std::string DressupManagerWOVideoAd::PartKey(int part) const {
    // With levelMode "Spa" and part 2 the key is "DecorPartsSpa2". Saved looks are found by this
    // exact text, so changing the format loses them.
    return "DecorParts" + levelMode + std::to_string(part);
}

void DressupManagerWOVideoAd::Start() {
    // A dummy level only displays a look: it can restore the saved choices, but sets up no panels
    // and tracks no completion.
    if (isDummyLevel) {
        if (isSpriteGetMode) {
            RestoreLook();
        }
        return;
    }
    rewardBtnOffset = {0.6f, -0.4f};
    // One flag for each part, set by CompletionCheck. The size also fixes how many parts must be
    // dressed.
    isPartsCompleted.assign(modelParts.size(), false);
    noOfPartCompleted = 0;
    P3PropsCount = Panel3PropsParent ? Panel3PropsParent->GetTransform().ChildCount() : 0;
    // Must be counted before Initiate: in scrolling mode RestoreLook uses this number, through
    // StoredProp, to find where each part's props begin.
    p3ContentPropsCount = panel3Content ? panel3Content->GetTransform().ChildCount() : 0;
    cleaning::Show(panel2.get(), false);
    cleaning::Show(panel2S.get(), false);
    cleaning::Show(panel3.get(), false);
    cleaning::Show(panel3S.get(), false);
    Initiate();
    // Comes after Initiate, so the saved look and the panels are in place before the player sees
    // them.
    if (defaultStart) {
        StartDressup();
    }
    if (!AutoButtonPosition && Panel3PropsParent) {
        ExtensionMethods::SetLocalPosition(Panel3PropsParent.get(), glm::vec3{0.0f});
    }
}

void DressupManagerWOVideoAd::Initiate() {
    if (isruntimePropSprChangeMode) {
        Grade = Prefs::GetInt("Grade", 1);
    }
    if (isSpriteGetMode) {
        RestoreLook();
    }
    SetupPanel();
    if (isRewardAvailable) {
        RewardSetup();
    }
}

// The size of one part's block in the prop lists. Saved indices are checked against it, so a level
// that changes this number may no longer accept its old choices.
int DressupManagerWOVideoAd::PropsPerPart() const {
    return isScrollAvailable ? p3ContentPropsCount : panel3PropsCount;
}

bool DressupManagerWOVideoAd::IsColorPart(int part) const {
    return Contains(colorPartIds, part);
}
bool DressupManagerWOVideoAd::IsDressPart(int part) const {
    return Contains(dressPartIds, part);
}
// runtimeObjPartId has no effect unless isRuntimeObjCreateMode is set.
bool DressupManagerWOVideoAd::IsStickerPart(int part) const {
    return isRuntimeObjCreateMode && part == runtimeObjPartId;
}
// True only when the entry exists and is filled, so callers may index modelPartsDummy directly
// after it.
bool DressupManagerWOVideoAd::HasDummy(int part) const {
    const Ref<GameObject>* dummy = At(modelPartsDummy, part);
    return dummy && *dummy;
}

// Throws for an index outside the list, but an entry that is in range and empty still comes back
// as null.
GameObject* DressupManagerWOVideoAd::Part(int part) const {
    const Ref<GameObject>* entry = At(modelParts, part);
    if (!entry) {
        throw std::out_of_range("DressupManagerWOVideoAd.modelParts has " + std::to_string(modelParts.size()) +
                                " entries, no part " + std::to_string(part));
    }
    return entry->get();
}

int DressupManagerWOVideoAd::StoredProp(int part) const {
    // The props of a part start at part * the props per part of the panel in use (the plain panel's
    // panel3PropsCount, or the scrolling panel's slot count).
    const int count = PropsPerPart();
    const int first = part * count;
    const std::string key = PartKey(part);
    if (!Prefs::HasKey(key)) {
        return first;
    }
    const int stored = Prefs::GetInt(key, first);
    // With 6 props per part, part 2 owns 12 to 17: a stored 13 is kept, while a stored 18 falls
    // back to 12. With a count of 0 there are no blocks to compare with, so any index found in the
    // list will do.
    const bool ownBlock = count <= 0 || (stored >= first && stored < first + count);
    // Colours and sprites live in separate lists, so the kind of part decides which list must hold
    // the index. A sprite entry that is present but empty counts as unknown.
    const bool known = IsColorPart(part) ? At(modelPropsClrs, stored) != nullptr
                                         : At(modelPropsSpr, stored) != nullptr && modelPropsSpr[stored] != nullptr;
    if (stored >= 0 && ownBlock && known) {
        return stored;
    }
    Log::Info("Dress-up " + levelMode + ": stored prop " + std::to_string(stored) + " under " + key +
              " is not one of part " + std::to_string(part) + "'s props; part " + std::to_string(part) +
              " wears its first prop " + std::to_string(first));
    // The fallback is only returned, not written, so the stored value stays until ApplyProp saves
    // a new one.
    return first;
}

// Puts the saved prop, or the first one of the block, on each part. A part whose list has no such
// entry is logged and keeps the look it has, and the loop goes on with the others.
void DressupManagerWOVideoAd::RestoreLook() {
    for (int i = 0; i < static_cast<int>(modelParts.size()); ++i) {
        // Stickers are made while playing; their part has no look of its own to bring back.
        if (IsStickerPart(i)) {
            continue;
        }
        const int k = StoredProp(i);
        GameObject* dummy = HasDummy(i) ? modelPartsDummy[static_cast<std::size_t>(i)].get() : nullptr;
        if (IsColorPart(i)) {
            const Color* colour = At(modelPropsClrs, k);
            if (!colour) {
                Log::Info("Dress-up " + levelMode + ": part " + std::to_string(i) + " has no colour " +
                          std::to_string(k) + " (modelPropsClrs Not Set)");
                continue;
            }
            ExtensionMethods::SetColor(dummy, *colour);
            ExtensionMethods::SetColor(Part(i), *colour);
            continue;
        }
        const std::shared_ptr<Sprite>* sprite = At(modelPropsSpr, k);
        if (!sprite || !*sprite) {
            Log::Info("Dress-up " + levelMode + ": part " + std::to_string(i) + " has no prop " + std::to_string(k) +
                      " (modelPropsSpr Not Set)");
            continue;
        }
        // The under-layer gets the same sprite, because it is what shows beneath the part while
        // the next prop is being revealed.
        if (dummy) {
            ExtensionMethods::SetSprite(dummy, *sprite, Sprite::kDefaultPixelsPerUnit, false);
        }
        ExtensionMethods::SetSprite(Part(i), *sprite, Sprite::kDefaultPixelsPerUnit, true);
    }
}

void DressupManagerWOVideoAd::StartDressup() {
    // In this mode the done button does not depend on completed parts, so it is there from the
    // start.
    if (isAdditionlDressup) {
        cleaning::Show(doneBtn.get(), true);
    }
    ShowPanel2();
}

void DressupManagerWOVideoAd::ShowPanel2() {
    if (isScrollAvailable) {
        cleaning::Show(panel2S.get(), true);
        cleaning::Show(panel2.get(), false);
        return;
    }
    cleaning::Show(panel2S.get(), false);
    cleaning::Show(panel2.get(), true);
    Trigger(panel2.get(), "In");
}

void DressupManagerWOVideoAd::ShowPanel2Group(int n) {
    // Any other number leaves both groups as they are but still gives the click sound.
    if (n == 0 || n == 1) {
        cleaning::Show(panel2G1.get(), n == 0);
        cleaning::Show(panel2G2.get(), n == 1);
    }
    if (SettingsManager* sounds = tools::Sounds()) {
        sounds->BtnClickSnd();
    }
}

// Jumps the content to one of two ends: n = 0 sets its y to 0 and offers the down button, any
// other n sets it to `down` and offers the up button. The x position is kept.
void DressupManagerWOVideoAd::ButtonScroll(RectTransform* content, float down, int n, GameObject* up,
                                           GameObject* downBtn) {
    // Moving the content can also move the scrollbar, whose callback would set the buttons again
    // from its own value. Scroll2 and Scroll3 therefore do nothing until EnableScroll runs.
    scrollable = false;
    if (content) {
        content->SetAnchoredPosition({content->AnchoredPosition().x, n != 0 ? down : 0.0f});
    }
    cleaning::Show(downBtn, n == 0);
    cleaning::Show(up, n != 0);
    Invoke("EnableScroll", kScrollPause);
    if (SettingsManager* sounds = tools::Sounds()) {
        sounds->BtnClickSnd();
    }
}

void DressupManagerWOVideoAd::ShowPanel2Content(int n) {
    ButtonScroll(panel2Content.get(), kP2ScrollDown, n, p2BtnUp.get(), p2BtnDown.get());
}

void DressupManagerWOVideoAd::ShowPanel3Content(int n) {
    ButtonScroll(panel3Content.get(), kP3ScrollDown, n, p3BtnUpS.get(), p3BtnDownS.get());
}

void DressupManagerWOVideoAd::EnableScroll() {
    scrollable = true;
}

void DressupManagerWOVideoAd::ScrollButtons(float v, GameObject* up, GameObject* down) {
    cleaning::Show(down, v >= 0.3f);
    cleaning::Show(up, v <= 0.7f);
}

void DressupManagerWOVideoAd::Scroll2(Scrollbar* scrollbar) {
    if (scrollable && scrollbar) {
        ScrollButtons(scrollbar->Value(), p2BtnUp.get(), p2BtnDown.get());
    }
}

void DressupManagerWOVideoAd::Scroll3(Scrollbar* scrollbar) {
    if (scrollable && scrollbar) {
        ScrollButtons(scrollbar->Value(), p3BtnUpS.get(), p3BtnDownS.get());
    }
}

// The argument has two meanings: 0 or more opens that part at its first page, while -1 and -2 turn
// to the next and the previous page of the part already open.
void DressupManagerWOVideoAd::ShowPanel3Props(int partID) {
    if (partID >= 0) {
        // Called only for its range check, so a bad index throws before curPartID and the page
        // have changed.
        Part(partID);
        curP3GID = 0;
        curPartID = partID;
        if (!bgMove.empty()) {
            tools::EntryAt(bgMove, partID, "DressupManagerWOVideoAd.bgMove").Invoke();
        }
    } else if (partID == -1) {
        ++curP3GID;
    } else if (partID == -2) {
        --curP3GID;
    }
    // The scrolling panel counts as one page, so paging requests leave it on page 0.
    const int pages =
        isScrollAvailable
            ? 1
            : static_cast<int>(tools::EntryAt(p3Groups, curPartID, "DressupManagerWOVideoAd.p3Groups").size());
    // Paging buttons are only shown where a page lies; a stray call stays on the pages there are.
    curP3GID = std::clamp(curP3GID, 0, std::max(pages - 1, 0));
    ResetSlots();
    FillPage();
    if (isRewardAvailable) {
        PlaceLocks();
    }
    MarkNonDragable();
    if (isScrollAvailable) {
        cleaning::Show(panel3S.get(), true);
        ExtensionMethods::Play(panel3S.get(), "Pane3Anim", true);
    } else {
        // The up button needs an earlier page and the down button a later one, so a part with one
        // page shows neither.
        cleaning::Show(p3BtnUp.get(), curP3GID > 0);
        cleaning::Show(p3BtnDown.get(), curP3GID < pages - 1);
        cleaning::Show(panel3.get(), true);
        // The entrance plays when a part is opened, not when its pages are turned.
        if (partID >= 0) {
            Trigger(panel3.get(), "In");
        }
    }
    if (SettingsManager* sounds = tools::Sounds()) {
        sounds->BtnClickSnd();
    }
}

void DressupManagerWOVideoAd::BeginDrag(GameObject* obj) {
    // Cleared first, so that after a refused pick-up OnDrag and EndDrag do nothing, even though
    // curObj may already hold the new object.
    m_dragging = false;
    if (!obj) {
        return;
    }
    curObj = obj;
    ObjManager* record = Record(obj);
    curObjMngr = record;
    if (!record || !record->isDragable) {
        return;
    }
    m_dragging = true;
    // EndDrag returns the prop to this world position after a hit as well as after a miss.
    startPos = obj->GetTransform().Position();
}

void DressupManagerWOVideoAd::OnDrag() {
    if (m_dragging) {
        ExtensionMethods::getMousePosition(curObj.get());
    }
}

void DressupManagerWOVideoAd::EndDrag() {
    GameObject* obj = curObj.get();
    if (!m_dragging || !obj) {
        return;
    }
    m_dragging = false;
    if (isScrollAvailable && panel3Content) {
        // The prop goes back under the scrolling content before its position is restored, so it
        // scrolls with the other props again.
        obj->GetTransform().SetParent(&panel3Content->GetGameObject().GetTransform(), true);
    }
    if (SettingsManager* sounds = tools::Sounds()) {
        sounds->StopSounds();
    }
    GameObject* part = Part(curPartID);
    const float d = ExtensionMethods::getDistance(obj, part);
    // A sticker is copied, not applied: a new object with the prop's sprite is made at the drop
    // point. It has its own reach, runObjHitVal, bypasses ApplyProp and is therefore not saved.
    if (IsStickerPart(curPartID)) {
        if (d < runObjHitVal) {
            CommonManager::CreateSceneObject(extra.get(), ExtensionMethods::GetSprite(obj),
                                             obj->GetTransform().Position(), part, kStickerRatio);
            // Called while the prop still lies where it was dropped, so the effect plays there and
            // not in the panel.
            Reveal(obj);
            CompletionCheck();
        }
    } else if (d < hitValue) {
        // The prop's name holds its index in the sprite or colour list.
        ApplyProp(tools::IndexFromName(*obj, "DressupManagerWOVideoAd"), curPartID);
    }
    obj->GetTransform().SetPosition(startPos);
}

// Puts prop a on part c. With an under-layer, the old look stays visible there while the part
// fills from 0 to 1 with the new one; without it, the part pops up, or changes at once if it is a
// dress part. In both cases the choice is then saved when isSpriteSetMode is set, and completion
// is updated.
void DressupManagerWOVideoAd::ApplyProp(int a, int c) {
    GameObject* part = Part(c);
    const bool hasExtras = !extras.empty();
    GameObject* partExtra = hasExtras ? tools::EntryAt(extras, c, "DressupManagerWOVideoAd.extras").get() : nullptr;
    // The eye colour comes on top of the part's own change: the same prop index selects the colour
    // and, further down, the sprite.
    if (isEyeClrChangeMode && c == eyeChangPartId) {
        ExtensionMethods::SetColor(extra.get(), tools::EntryAt(eyeClrs, a, "DressupManagerWOVideoAd.eyeClrs"));
    }
    const bool colour = IsColorPart(c);
    const bool giveSprite = !colour;
    if (HasDummy(c)) {
        // The part is emptied first, so that only the under-layer with the previous look shows
        // when the reveal begins.
        ExtensionMethods::FillValue(part, 0.0f);
        cleaning::Show(modelPartsDummy[static_cast<std::size_t>(c)].get(), true);
        if (hasExtras) {
            ExtensionMethods::FillValue(partExtra, 0.0f);
            cleaning::Show(tools::EntryAt(extraDummyies, c, "DressupManagerWOVideoAd.extraDummyies").get(), true);
        }
        GameObject& self = GetGameObject();
        // A colour part and a sprite part differ in the callback that ends the reveal, because the
        // under-layer has to take over either the colour or the sprite.
        if (colour) {
            ExtensionMethods::SetColor(part,
                                       tools::EntryAt(modelPropsClrs, a, "DressupManagerWOVideoAd.modelPropsClrs"));
            ExtensionMethods::ValueUpdate(part, 0.0f, 1.0f, kRevealTime, &self, "FillUpdate", "HideDummyColor");
        } else {
            ExtensionMethods::ValueUpdate(part, 0.0f, 1.0f, kRevealTime, &self, "FillUpdate", "HideDummy");
            if (hasExtras) {
                ExtensionMethods::ValueUpdate(partExtra, 0.0f, 1.0f, kRevealTime, &self, "FillUpdateExtra",
                                              "HideExtrDummy");
            }
        }
    } else {
        // Dress parts skip the pop and simply change.
        if (!IsDressPart(c)) {
            ExtensionMethods::popUp(part, 0.0f, 1.0f, kPopTime);
            if (hasExtras) {
                ExtensionMethods::popUp(partExtra, 0.0f, 1.0f, kPopTime);
            }
        }
        // Without an under-layer the colour is set at once (the pop, if any, reveals it).
        if (colour) {
            ExtensionMethods::SetColor(part,
                                       tools::EntryAt(modelPropsClrs, a, "DressupManagerWOVideoAd.modelPropsClrs"));
        }
    }
    // Set in the same call that emptied or shrank the part, so the new sprite comes into view
    // through the fill or the pop. The extra piece wears the same sprite as its part.
    if (giveSprite) {
        const auto& sprite = tools::EntryAt(modelPropsSpr, a, "DressupManagerWOVideoAd.modelPropsSpr");
        ExtensionMethods::SetSprite(part, sprite, Sprite::kDefaultPixelsPerUnit, true);
        if (hasExtras) {
            ExtensionMethods::SetSprite(partExtra, sprite, Sprite::kDefaultPixelsPerUnit, true);
        }
    }
    Reveal(part);
    if (isSpriteSetMode) {
        // Stores the index in the whole list, not the place within the part's block: prop 13 of
        // part 2 is saved as 13, the form StoredProp expects.
        Prefs::SetInt(PartKey(c), a);
    }
    if (isAdditionlDressup) {
        cleaning::Show(doneBtn.get(), true);
    } else {
        CompletionCheck();
    }
}

void DressupManagerWOVideoAd::Reveal(GameObject* at) {
    ParticleSystem* effect = rewardParticle.get();
    if (effect) {
        GameObject& fx = effect->GetGameObject();
        // Switched off and on so that an effect still running from the last prop starts again.
        fx.SetActive(false);
        fx.SetActive(true);
    }
    if (SettingsManager* sounds = tools::Sounds()) {
        sounds->RevealSnd();
    }
    // The sound plays even when there is no effect or no place for it; only the particles need
    // both.
    if (effect && at) {
        ExtensionMethods::SetPosition(&effect->GetGameObject(), at);
        effect->Play();
    }
}

void DressupManagerWOVideoAd::CompletionCheck() {
    // With no valid part chosen no flag is set, but the count below is still brought up to date.
    if (curPartID >= 0 && static_cast<std::size_t>(curPartID) < isPartsCompleted.size()) {
        isPartsCompleted[static_cast<std::size_t>(curPartID)] = true;
    }
    // Counted anew from the flags, so changing the same part twice counts once: with four parts,
    // two props on part 0 give 1, not 2.
    noOfPartCompleted = static_cast<int>(std::count(isPartsCompleted.begin(), isPartsCompleted.end(), true));
    if (noOfPartCompleted == static_cast<int>(isPartsCompleted.size())) {
        cleaning::Show(doneBtn.get(), true);
    }
}

// Receives the running value of the reveal, from 0 to 1 over kRevealTime.
void DressupManagerWOVideoAd::FillUpdate(float v) {
    ExtensionMethods::FillValue(Part(curPartID), v);
}

void DressupManagerWOVideoAd::FillUpdateExtra(float v) {
    ExtensionMethods::FillValue(tools::EntryAt(extras, curPartID, "DressupManagerWOVideoAd.extras").get(), v);
}

void DressupManagerWOVideoAd::HideDummy() {
    // The under-layer is not switched off here: it takes over the sprite just revealed and stays
    // beneath the part, ready for the next reveal.
    if (!HasDummy(curPartID)) {
        return;
    }
    GameObject* dummy = modelPartsDummy[static_cast<std::size_t>(curPartID)].get();
    ExtensionMethods::SetSprite(dummy, ExtensionMethods::GetSprite(Part(curPartID)), Sprite::kDefaultPixelsPerUnit,
                                false);
}

void DressupManagerWOVideoAd::HideExtrDummy() {
    GameObject* dummy = tools::EntryAt(extraDummyies, curPartID, "DressupManagerWOVideoAd.extraDummyies").get();
    // Reads the sprite from the main part, which gives the right result because ApplyProp puts one
    // sprite on both the part and its extra.
    ExtensionMethods::SetSprite(dummy, ExtensionMethods::GetSprite(Part(curPartID)), Sprite::kDefaultPixelsPerUnit,
                                false);
}

void DressupManagerWOVideoAd::HideDummyColor() {
    if (!HasDummy(curPartID)) {
        return;
    }
    GameObject* dummy = modelPartsDummy[static_cast<std::size_t>(curPartID)].get();
    ExtensionMethods::SetColor(dummy, ExtensionMethods::GetColor(Part(curPartID)));
    // Unlike a sprite under-layer, this one is switched off after taking the colour; ApplyProp
    // shows it again before the next reveal.
    dummy->SetActive(false);
}

// Moves a sticker that is already on the model. It has its own object and start position, apart
// from those of the props in the panel.
void DressupManagerWOVideoAd::BeginDragDublicateObj(GameObject* obj) {
    m_sticker = obj;
    if (obj) {
        m_stickerStart = obj->GetTransform().Position();
    }
}

void DressupManagerWOVideoAd::OnDragDublicateObj() {
    ExtensionMethods::getMousePosition(m_sticker.get());
}

void DressupManagerWOVideoAd::EndDragDublicateObj() {
    GameObject* sticker = m_sticker.get();
    if (!sticker) {
        return;
    }
    // Like every other drop, in the plane: UI objects at different depths are still where they look.
    if (ExtensionMethods::getDistance(sticker, Part(runtimeObjPartId)) > runObjHitVal) {
        sticker->GetTransform().SetPosition(m_stickerStart);
    } else if (SettingsManager* sounds = tools::Sounds()) {
        sounds->DropSnd();
    }
    // Forgotten after each release, so a second release without a new pick-up does nothing.
    m_sticker = {};
}

void DressupManagerWOVideoAd::HidePanels() {
    if (SettingsManager* sounds = tools::Sounds()) {
        sounds->BtnClickSnd();
    }
    cleaning::Show(doneBtn.get(), false);
    // Both panels are told to leave, whichever is open; the scrolling panels are not touched here.
    Trigger(panel2.get(), "Out");
    Trigger(panel3.get(), "Out");
}

void DressupManagerWOVideoAd::LevelFinished() {
    HidePanels();
    // Dragging ends before OnComplete, so props stay put while listeners bring in what follows.
    ExtensionMethods::EnableDrag(&GetGameObject(), false);
    if (isLastHide) {
        // The object is already inactive when the listeners of OnComplete run.
        GetGameObject().SetActive(false);
    }
    OnComplete.Invoke();
}

// The closing display, separate from LevelFinished: it raises no event and leaves the panels as
// they are.
void DressupManagerWOVideoAd::LevelFinished1() {
    cleaning::Show(nextBtn.get(), true);
    cleaning::Show(winParticle.get(), true);
    if (SettingsManager* sounds = tools::Sounds()) {
        sounds->LevelFinishSnd();
    }
}

} // namespace sudsy
