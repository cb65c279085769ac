/*
 * Lets the player drag a prop from a panel onto one part, which then wears that prop's sprite.
 * Start restores a saved choice, StartPanel brings the panel in, and BeginDrag, Drag and EndDrag
 * move the copy runObj while the prop itself is invisible. curId, taken from the prop's name,
 * links these steps: it picks the sprite for the copy and for the part, and it is the value saved.
 * The closing chain runs from FromDone through DoLevelEnd to OnComplete, with DoInvoke in between
 * when the panel slides away.
 */
#include "activities/tools/simple_dressup.h"

#include "activities/cleaning/cleaning_support.h"
#include "activities/tools/tool_kit.h"
#include "core/extension_methods.h"
#include "core/settings_manager.h"
#include "platform/anim/particle_system.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace sudsy {
namespace {

constexpr float kHandTime = 1.0f;

} // namespace

// Tween callbacks such as "StartHand", "FillUpdate", "HideDummy" and "DoLevelEnd" are passed as
// strings, so the names registered here and those at the calls must stay equal.
void SimpleDressup::describe(TypeInfo<SimpleDressup>& t) {
    using S = SimpleDressup;
    t.field("part", &S::part)
        .field("partDummy", &S::partDummy)
        .field("panelProps", &S::panelProps)
        .field("partSprs", &S::partSprs)
        .field("dragSprs", &S::dragSprs)
        .field("partTotalSprs", &S::partTotalSprs)
        .field("runObj", &S::runObj)
        .field("endAnimObj", &S::endAnimObj)
        .field("extra", &S::extra)
        .field("rewP", &S::rewP)
        .field("hitValue", &S::hitValue)
        .field("levelMode", &S::levelMode)
        .field("isDefaultStart", &S::isDefaultStart)
        .field("isFirstMove", &S::isFirstMove)
        .field("isSpriteGetMode", &S::isSpriteGetMode)
        .field("isSpriteSetMode", &S::isSpriteSetMode)
        .field("isPopMode", &S::isPopMode)
        .field("isSprChangeMode", &S::isSprChangeMode)
        .field("isLastHide", &S::isLastHide)
        .field("movePoses", &S::movePoses)
        .field("doneBtn", &S::doneBtn)
        .field("hand", &S::hand)
        .field("nextBtn", &S::nextBtn)
        .field("moreBtn", &S::moreBtn)
        .field("hAd", &S::hAd)
        .field("OnComplete", &S::OnComplete)
        .method("StartPanel", &S::StartPanel)
        .method("StartHand", &S::StartHand)
        .method("BeginDrag", &S::BeginDrag)
        .method("Drag", &S::Drag)
        .method("EndDrag", &S::EndDrag)
        .method("FillUpdate", &S::FillUpdate)
        .method("HideDummy", &S::HideDummy)
        .method("FromDone", &S::FromDone)
        .method("DoLevelEnd", &S::DoLevelEnd)
        .method("DoInvoke", &S::DoInvoke)
        .method("LevelEnd", &S::LevelEnd)
        .method("SetPanelPropsSpr", &S::SetPanelPropsSpr);
}

int SimpleDressup::StoredChoice() const {
    const int stored = Prefs::GetInt(ChoiceKey(), 0);
    // The sign is tested before the cast, since a negative number would become a huge index. With
    // 5 props a stored 7 is refused, and so is an index whose sprite is empty.
    if (stored >= 0 && static_cast<std::size_t>(stored) < partSprs.size() && partSprs[stored]) {
        return stored;
    }
    Log::Info("Simple dress-up " + levelMode + ": stored prop " + std::to_string(stored) + " under " + ChoiceKey() +
              " is not one of its " + std::to_string(partSprs.size()) + " props; the part wears prop 0");
    // Returned even if partSprs is empty, so the caller has to check that first, as Start does.
    return 0;
}

// Prefers the manager that StartPanel found and falls back to the shared lookup before that. The
// result can be null, so callers test it.
SettingsManager* SimpleDressup::Sounds() const {
    return m_sounds ? m_sounds.get() : tools::Sounds();
}

void SimpleDressup::Start() {
    // Hidden until StartPanel, which makes the object active again.
    GetGameObject().SetActive(false);
    // The part is dressed before the panel opens, so StoredChoice is checked against partSprs as
    // configured, not as SetPanelPropsSpr may refill it later.
    if (isSpriteGetMode && !partSprs.empty()) {
        const auto& sprite = partSprs[static_cast<std::size_t>(StoredChoice())];
        if (partDummy) {
            ExtensionMethods::SetSprite(partDummy.get(), sprite, Sprite::kDefaultPixelsPerUnit, false);
        }
        ExtensionMethods::SetSprite(part.get(), sprite, Sprite::kDefaultPixelsPerUnit, true);
    }
    if (isDefaultStart) {
        StartPanel();
    }
}

void SimpleDressup::StartPanel() {
    GameObject& self = GetGameObject();
    self.SetActive(true);
    if (GameObject* panel = GameObject::Find("SettingPanel")) {
        m_sounds = panel->GetComponent<SettingsManager>();
    }
    // movePoses[1] is where the panel comes to rest and movePoses[0] where DoLevelEnd sends it.
    // The hand hint waits for the slide to end.
    if (isFirstMove) {
        GameObject* to = tools::EntryAt(movePoses, 1, "SimpleDressup.movePoses").get();
        ExtensionMethods::moveToEffect(&self, &self, to, kSpringEase, kSlideTime, &self, "StartHand");
    } else {
        StartHand();
    }
    if (isSprChangeMode) {
        SetPanelPropsSpr();
    }
}

void SimpleDressup::SetPanelPropsSpr() {
    // The style is stored under levelMode alone, apart from the prop choice under ChoiceKey.
    styleId = Prefs::GetInt(levelMode, 1);
    const int slots = static_cast<int>(panelProps.size());
    partSprs.assign(panelProps.size(), nullptr);
    for (int i = 0; i < slots; ++i) {
        // partTotalSprs holds one run of sprites per style, each as long as the panel. With 5
        // props, style 2 uses entries 10 to 14, and the default style 1 uses 5 to 9.
        const auto& sprite = tools::EntryAt(partTotalSprs, styleId * slots + i, "SimpleDressup.partTotalSprs");
        // partSprs follows the panel, so the index EndDrag takes from the prop's name gives the
        // sprite shown on that prop.
        partSprs[static_cast<std::size_t>(i)] = sprite;
        ExtensionMethods::SetSprite(panelProps[static_cast<std::size_t>(i)].get(), sprite,
                                    Sprite::kDefaultPixelsPerUnit, true);
    }
}

void SimpleDressup::StartHand() {
    ExtensionMethods::arrowhandAnim(hand.get(), &GetGameObject(), part.get(), kHandTime);
}

void SimpleDressup::BeginDrag(GameObject* obj) {
    if (!obj) {
        return;
    }
    ExtensionMethods::HideHand(hand.get());
    curObj = obj;
    curSpr = ExtensionMethods::GetSprite(obj);
    ExtensionMethods::setAlpha(obj, 0.0f);
    // A prop named 2 sets curId to 2, the index used for dragSprs, partSprs and the saved choice.
    if (ExtensionMethods::NameCheck(obj)) {
        curId = std::stoi(obj->Name());
    }
    GameObject* copy = runObj.get();
    if (!copy) {
        throw std::invalid_argument("SimpleDressup.runObj is not set");
    }
    ExtensionMethods::SetPosition(copy, obj);
    ExtensionMethods::SetRotation(copy, obj);
    ExtensionMethods::SetScale(copy, obj);
    std::shared_ptr<Sprite> shown = curSpr;
    // A separate picture for the dragged copy is optional: without a usable entry in dragSprs the
    // copy shows the prop's own sprite.
    if (curId >= 0 && static_cast<std::size_t>(curId) < dragSprs.size() && dragSprs[curId]) {
        shown = dragSprs[static_cast<std::size_t>(curId)];
    }
    ExtensionMethods::SetSprite(copy, shown, Sprite::kDefaultPixelsPerUnit, true);
}

void SimpleDressup::Drag() {
    ExtensionMethods::getMousePosition(runObj.get());
}

void SimpleDressup::EndDrag() {
    GameObject* copy = runObj.get();
    GameObject* target = part.get();
    if (copy && target && ExtensionMethods::getDistance(copy, target) < hitValue) {
        cleaning::Show(extra.get(), false);
        if (GameObject* dummy = partDummy.get()) {
            // From the second drop on, the under-layer takes the sprite the part still wears, so
            // the old choice stays visible while the new one fills in. This must happen before the
            // part gets its new sprite below; the first drop leaves the under-layer as it was set
            // up.
            if (isFirst) {
                ExtensionMethods::SetSprite(dummy, ExtensionMethods::GetSprite(target), Sprite::kDefaultPixelsPerUnit,
                                            true);
            }
            isFirst = true;
            // The part starts empty and fills from 0 to 1 over kRevealTime; FillUpdate applies the
            // values and HideDummy ends the reveal.
            ExtensionMethods::FillValue(target, 0.0f);
            ExtensionMethods::ValueUpdate(target, 0.0f, 1.0f, kRevealTime, &GetGameObject(), "FillUpdate", "HideDummy");
        } else if (isPopMode) {
            ExtensionMethods::popUp(target, 0.0f, 1.0f, kPopTime);
        }
        if (GameObject* anim = endAnimObj.get()) {
            ExtensionMethods::Play(anim, "Anim", true);
            ExtensionMethods::SetSprite(anim, tools::EntryAt(dragSprs, curId, "SimpleDressup.dragSprs"),
                                        Sprite::kDefaultPixelsPerUnit, true);
        }
        ExtensionMethods::SetSprite(target, tools::EntryAt(partSprs, curId, "SimpleDressup.partSprs"),
                                    Sprite::kDefaultPixelsPerUnit, true);
        // Saves the same index that StoredChoice reads back.
        if (isSpriteSetMode) {
            Prefs::SetInt(ChoiceKey(), curId);
        }
        if (SettingsManager* sounds = Sounds()) {
            sounds->RevealSnd();
        }
        if (ParticleSystem* effect = rewP.get()) {
            ExtensionMethods::SetPosition(&effect->GetGameObject(), target);
            effect->Play();
        }
        cleaning::Show(doneBtn.get(), true);
    }
    // Runs after a hit as well as a miss, so the prop returns to the panel and can be chosen
    // again.
    if (GameObject* slot = curObj.get()) {
        ExtensionMethods::setAlpha(slot, 1.0f);
    }
    cleaning::Show(copy, false);
}

void SimpleDressup::FillUpdate(float v) {
    ExtensionMethods::FillValue(part.get(), v);
}

// By now the part is completely filled, so the layer below it is no longer needed.
void SimpleDressup::HideDummy() {
    cleaning::Show(partDummy.get(), false);
    cleaning::Show(endAnimObj.get(), false);
}

void SimpleDressup::FromDone() {
    // Hidden first, so the button cannot be pressed again while the panel shrinks.
    cleaning::Show(doneBtn.get(), false);
    ExtensionMethods::popUp(&GetGameObject(), 1.0f, 0.0f, kPopTime, &GetGameObject(), "DoLevelEnd");
}

void SimpleDressup::DoLevelEnd() {
    GameObject& self = GetGameObject();
    ExtensionMethods::EnableDrag(&self, false);
    // Without isLastHide the object stays active and OnComplete fires at once. Otherwise it fires
    // from DoInvoke, after the slide has ended and the object is inactive.
    if (!isLastHide) {
        OnComplete.Invoke();
        return;
    }
    GameObject* away = tools::EntryAt(movePoses, 0, "SimpleDressup.movePoses").get();
    ExtensionMethods::moveToEffect(&self, &self, away, kSpringEase, kSlideTime, &self, "DoInvoke");
}

void SimpleDressup::DoInvoke() {
    GetGameObject().SetActive(false);
    OnComplete.Invoke();
}

// The done chain does not call this, so the end buttons and the finish sound need their own
// trigger.
void SimpleDressup::LevelEnd() {
    cleaning::Show(nextBtn.get(), true);
    if (SettingsManager* sounds = Sounds()) {
        sounds->LevelFinishSnd();
    }
    cleaning::Show(hAd.get(), true);
    cleaning::Show(moreBtn.get(), true);
}

} // namespace sudsy
