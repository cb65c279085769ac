// The props panel of the dress-up: which props a page shows, their slot sizes, tints, ids and layout, props that
// cannot be dragged, and the reward locks over props that are still locked.
#include <algorithm>
#include <numeric>

#include "activities/tools/dressup_manager_wo_video_ad.h"
#include "activities/tools/tool_kit.h"
#include "behaviours/obj_manager.h"
#include "core/common_manager.h"
#include "core/extension_methods.h"
#include "platform/ads/vexa_ads.h"
#include "platform/anim/particle_system.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {
namespace {

// Works on a fixed list of slots and a reusable list of lock buttons that SetupPanel collects. A
// page is built by clearing both with ResetSlots, then writing pictures and global prop indices
// into the slots with FillPage; PlaceLocks and MarkNonDragable read those indices, so they must
// come after it. A lock and its slot point at each other through myParts[0], and RewardClick leads
// to RewardUnlock, which follows that link back to the slot. The unlock flags live in
// rewardChecks, which shares its positions with rewardIds and is reloaded from Prefs by
// RewardSetup.
constexpr const char* kRewardedPlacement = "rewardedVideo";
constexpr float kBagPropRatio = 50.0f;

float Height(GameObject* obj) {
    RectTransform* rect = obj ? obj->GetComponent<RectTransform>() : nullptr;
    // An object without a rect counts as zero height, so the layout sums can go on without a
    // special case.
    return rect ? rect->Size().y : 0.0f;
}

void SetAnchoredY(GameObject* obj, float y) {
    if (RectTransform* rect = obj ? obj->GetComponent<RectTransform>() : nullptr) {
        // This also puts x at 0, so use it only where the horizontal anchor position is meant to
        // be lost.
        rect->SetAnchoredPosition({0.0f, y});
    }
}

} // namespace

// Accepts null, so callers can pass an empty reference straight in and test only the result.
ObjManager* DressupManagerWOVideoAd::Record(GameObject* obj) const {
    return obj ? obj->GetComponent<ObjManager>() : nullptr;
}

// Gives null for an index outside the list as well as for an empty entry; FillPage leaves out the
// slot in both cases.
std::shared_ptr<Sprite> DressupManagerWOVideoAd::PanelSprite(int prop) const {
    if (prop >= 0 && static_cast<std::size_t>(prop) < panel3PropsSpr.size()) {
        return panel3PropsSpr[static_cast<std::size_t>(prop)];
    }
    return nullptr;
}

void DressupManagerWOVideoAd::SetupPanel() {
    GameObject* container =
        isScrollAvailable ? (panel3Content ? &panel3Content->GetGameObject() : nullptr) : Panel3PropsParent.get();
    // The children are listed once, up front, because PlaceLocks later moves lock buttons into the
    // slots' container. Reading the children again at that point would count locks as slots.
    m_slots.clear();
    if (container) {
        for (Transform* child : container->GetTransform().Children()) {
            m_slots.emplace_back(&child->GetGameObject());
        }
    }
    m_lockHolder = rewardBtnsParent.get();
    if (GameObject* holder = m_lockHolder) {
        if (GameObject* panel = isScrollAvailable ? panel3S.get() : panel3.get()) {
            holder->GetTransform().SetParent(&panel->GetTransform(), true);
        }
        m_rewardBtns.clear();
        for (Transform* child : holder->GetTransform().Children()) {
            m_rewardBtns.emplace_back(&child->GetGameObject());
        }
    }
    // A prop without a panel picture of its own shows its model sprite.
    if (panel3PropsSpr.size() < modelPropsSpr.size()) {
        // Only ever grows the list: the loop below writes one entry per model sprite, and extra
        // panel pictures past that count are kept.
        panel3PropsSpr.resize(modelPropsSpr.size());
    }
    for (std::size_t k = 0; k < modelPropsSpr.size(); ++k) {
        if (!panel3PropsSpr[k]) {
            panel3PropsSpr[k] = modelPropsSpr[k];
        }
    }
    if (AutoButtonPosition && Panel3PropsParent) {
        CommonManager::parentStartY = Panel3PropsParent->GetTransform().LocalPosition().y;
        // Hands over at most the first four slots; a panel with three gives three, and the min
        // keeps the range inside the list.
        CommonManager::Btns.assign(m_slots.begin(), m_slots.begin() + std::min<std::size_t>(m_slots.size(), 4));
        CommonManager::panel3 = panel3;
        CommonManager::resize = Panel3PropsParent;
    }
    if (isSpriteGetMode) {
        RestoreLook();
    }
}

void DressupManagerWOVideoAd::RewardSetup() {
    // Sizes the flags to rewardIds and clears them, so position j means the same prop in both
    // lists.
    rewardChecks.assign(rewardIds.size(), 0);
    for (std::size_t j = 0; j < rewardIds.size(); ++j) {
        // Only a stored 1 unlocks: anything else (an older or a damaged value) keeps the lock.
        rewardChecks[j] = Prefs::GetInt(levelMode + std::to_string(j), 0) == 1 ? 1 : 0;
    }
}

// Undoes what the previous page left behind: lock placement, links, drag state and visibility.
// Walking the locks by slot number reaches every lock in use, because PlaceLocks takes no more
// than one per slot, in order from 0.
void DressupManagerWOVideoAd::ResetSlots() {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (i < m_rewardBtns.size()) {
            if (GameObject* lock = m_rewardBtns[i].get()) {
                lock->SetActive(false);
                if (m_lockHolder) {
                    lock->GetTransform().SetParent(&m_lockHolder->GetTransform(), true);
                }
                if (ObjManager* record = Record(lock); record && !record->myParts.empty()) {
                    // Drops the link to the slot, which may show a different prop on the next
                    // page.
                    record->myParts[0] = {};
                }
            }
        }
        GameObject* slot = m_slots[i].get();
        if (!slot) {
            continue;
        }
        if (ObjManager* record = Record(slot)) {
            record->isDragable = true;
            if (!record->myParts.empty()) {
                record->myParts[0] = {};
            }
        }
        ExtensionMethods::EnableDrag(slot, true);
        // Slots start hidden and FillPage shows those that get a picture. myID keeps its old value
        // here, so a hidden slot's id means nothing.
        slot->SetActive(false);
    }
}

void DressupManagerWOVideoAd::FillPage() {
    int first = 0;
    if (isScrollAvailable) {
        curItemCount = static_cast<int>(m_slots.size());
        // With p3ContentPropsCount at 12, part 2 starts at prop 24. There are no pages in this
        // mode, so curP3GID plays no role.
        first = p3ContentPropsCount * curPartID;
    } else {
        // Each character is the size of one page of this part. With "432", panel3PropsCount 9,
        // part 1 and page 1, the page holds 3 props and starts at 4 + 9 * 1 = 13, so it shows
        // props 13 to 15.
        const std::string& pages = tools::EntryAt(p3Groups, curPartID, "DressupManagerWOVideoAd.p3Groups");
        const auto digit = [&pages](int page) {
            const char c = pages[static_cast<std::size_t>(page)];
            // One character per page limits a page to nine props. Without this check a letter
            // would become a large count, such as 'a' giving 49.
            if (c < '0' || c > '9') {
                throw std::invalid_argument("DressupManagerWOVideoAd.p3Groups: '" + pages +
                                            "' is not a string of page sizes (digits)");
            }
            return c - '0';
        };
        curItemCount = digit(curP3GID);
        for (int page = 0; page < curP3GID; ++page) {
            first += digit(page);
        }
        first += panel3PropsCount * curPartID;
        if (curItemCount > static_cast<int>(m_slots.size())) {
            throw std::out_of_range("DressupManagerWOVideoAd: page " + std::to_string(curP3GID) + " of part " +
                                    std::to_string(curPartID) + " shows " + std::to_string(curItemCount) +
                                    " props, the panel has " + std::to_string(m_slots.size()) + " slots");
        }
    }
    const float gap =
        isScrollAvailable ? 0.0f : tools::EntryAt(propsGaps, curPartID, "DressupManagerWOVideoAd.propsGaps");
    // Starting at minus one gap makes n slots count n - 1 gaps: three slots of height 100 with gap
    // 20 give -20 + 3 * 120 = 340.
    float total = -gap;
    for (int i = 0; i < curItemCount && static_cast<std::size_t>(i) < m_slots.size(); ++i) {
        const int k = first + i;
        std::shared_ptr<Sprite> picture = PanelSprite(k);
        GameObject* slot = m_slots[static_cast<std::size_t>(i)].get();
        // A slot left out here is not shown and adds nothing to the total height.
        if (!picture || !slot) {
            continue;
        }
        if (AutoButtonPosition) {
            CommonManager::SetSpriteG(slot, picture, panel3.get(), Panel3PropsParent.get(), CommonManager::Btns);
        } else {
            if (levelMode == "Bag" && Grade == 4 && IndividualPropSize.size() > 2) {
                // This overwrites the configured entry itself, whichever part is open, so the
                // value stays for later pages of part 2 too.
                IndividualPropSize[2] = static_cast<int>(kBagPropRatio);
            }
            const int ratio =
                tools::EntryAt(IndividualPropSize, curPartID, "DressupManagerWOVideoAd.IndividualPropSize");
            CommonManager::SetSprite(slot, picture, static_cast<float>(ratio));
        }
        if (!modelPropsClrs.empty()) {
            ExtensionMethods::SetColor(slot,
                                       tools::EntryAt(modelPropsClrs, k, "DressupManagerWOVideoAd.modelPropsClrs"));
        }
        if (ObjManager* record = Record(slot)) {
            // The global prop index is what PlaceLocks, MarkNonDragable and the unlock code go by,
            // not the slot's place on the page.
            record->myID = k;
        }
        slot->SetName(std::to_string(k));
        slot->SetActive(true);
        // The height is read after the picture is set, so a size given by that call is counted.
        total += Height(slot) + gap;
    }
    // CommonManager arranges the slots in this mode, so the column layout below must not move them
    // again.
    if (AutoButtonPosition) {
        CommonManager::checkHeight();
        return;
    }
    if (isScrollAvailable) {
        return;
    }
    for (int i = 0; i < curItemCount && static_cast<std::size_t>(i) < m_slots.size(); ++i) {
        GameObject* slot = m_slots[static_cast<std::size_t>(i)].get();
        if (i == 0) {
            // Centres the column on the anchor. For the total of 340 above, the first slot goes to
            // (340 - 100) / 2 = 120 and the next two to 0 and -120.
            SetAnchoredY(slot, (total - Height(slot)) / 2.0f);
            continue;
        }
        GameObject* above = m_slots[static_cast<std::size_t>(i - 1)].get();
        // Starts from the place of the slot above, which is why the loop must run from top to
        // bottom.
        ExtensionMethods::SetPosition(slot, above);
        RectTransform* rect = slot ? slot->GetComponent<RectTransform>() : nullptr;
        if (rect) {
            const glm::vec2 at = rect->AnchoredPosition();
            // The step between centres is half of each height plus the gap: heights 100 and 60
            // with gap 20 put this slot 100 lower.
            rect->SetAnchoredPosition({at.x, at.y - ((Height(slot) + Height(above)) / 2.0f + gap)});
        }
    }
}

int DressupManagerWOVideoAd::RewardPosition(int prop) const {
    // If a prop is listed twice, the first position counts, for the flag and for the saved key
    // alike.
    const auto found = std::find(rewardIds.begin(), rewardIds.end(), prop);
    return found == rewardIds.end() ? -1 : static_cast<int>(found - rewardIds.begin());
}

// Lock buttons are dealt out in order, and rewardBtnCount is both the next one to use and, at the
// end, the number placed. If only slots 1 and 3 hold locked props, they get locks 0 and 1.
void DressupManagerWOVideoAd::PlaceLocks() {
    rewardBtnCount = 0;
    // Keeps the flags already set and adds missing ones as 0, meaning locked, so the lookup by
    // position stays in range.
    rewardChecks.resize(rewardIds.size(), 0);
    for (int i = 0; i < curItemCount && static_cast<std::size_t>(i) < m_slots.size(); ++i) {
        GameObject* slot = m_slots[static_cast<std::size_t>(i)].get();
        ObjManager* record = Record(slot);
        // A hidden slot can still carry the id of an earlier page, so without the active check it
        // could take up a lock.
        if (!slot || !record || !slot->ActiveSelf()) {
            continue;
        }
        const int j = RewardPosition(record->myID);
        if (j < 0 || rewardChecks[static_cast<std::size_t>(j)] == 1) {
            continue;
        }
        GameObject* lock = tools::EntryAt(m_rewardBtns, rewardBtnCount, "DressupManagerWOVideoAd lock buttons").get();
        ObjManager* lockRecord = Record(lock);
        if (!lock || !lockRecord) {
            throw std::invalid_argument("DressupManagerWOVideoAd: lock button " + std::to_string(rewardBtnCount) +
                                        " has no object record");
        }
        if (Transform* container = slot->GetTransform().Parent()) {
            // The lock joins the slot's own container, so it belongs to the same content as the
            // prop; ResetSlots or RewardUnlock takes it back to the holder.
            lock->GetTransform().SetParent(container, true);
        }
        lock->SetName("Reward" + std::to_string(record->myID));
        lockRecord->myID = record->myID;
        if (lockRecord->myParts.empty()) {
            lockRecord->myParts.resize(1);
        }
        // RewardUnlock finds the slot to free through this link, so it has to be set before the
        // lock can be used.
        lockRecord->myParts[0] = slot;
        lock->SetActive(true);
        lock->GetTransform().SetAsLastSibling();
        lock->GetTransform().SetPosition(slot->GetTransform().Position() +
                                         glm::vec3{rewardBtnOffset.x, rewardBtnOffset.y, 0.0f});
        // Dragging is switched off on the slot itself, so the prop cannot be applied while its
        // lock stands.
        ExtensionMethods::EnableDrag(slot, false);
        if (record->myParts.empty()) {
            record->myParts.resize(1);
        }
        record->myParts[0] = lock;
        if (lock->GetTransform().ChildCount() > 0) {
            GameObject& cover = lock->GetTransform().GetChild(0)->GetGameObject();
            // Lock buttons are reused, so the cover's old shift is cleared first; otherwise the
            // offset would add up. With an offset of (30, 40) the lock sits 30 and 40 away from
            // the slot, and moving the cover back by the same amount puts it over the slot.
            cover.GetTransform().SetLocalPosition(glm::vec3{0.0f});
            cover.GetTransform().SetPosition(cover.GetTransform().Position() +
                                             glm::vec3{-rewardBtnOffset.x, -rewardBtnOffset.y, 0.0f});
            RectTransform* coverRect = cover.GetComponent<RectTransform>();
            RectTransform* slotRect = slot->GetComponent<RectTransform>();
            if (coverRect && slotRect) {
                // Slot sizes differ between parts and pictures, so the cover takes the size of the
                // slot it now belongs to.
                coverRect->SetSize(slotRect->Size());
            }
        }
        ++rewardBtnCount;
    }
}

// Matches global prop indices against the page on show, so ids of props elsewhere have no effect.
// The flag lasts until ResetSlots sets it back.
void DressupManagerWOVideoAd::MarkNonDragable() {
    for (int id : nonDragableIds) {
        for (int i = 0; i < curItemCount && static_cast<std::size_t>(i) < m_slots.size(); ++i) {
            ObjManager* record = Record(m_slots[static_cast<std::size_t>(i)].get());
            if (record && record->myID == id) {
                record->isDragable = false;
                break;
            }
        }
    }
}

// Passing null clears both the current object and its record.
void DressupManagerWOVideoAd::OnClick(GameObject* obj) {
    curObj = obj;
    ObjManager* record = Record(obj);
    curObjMngr = record;
    if (record && !record->isDragable) {
        Log::Info("On click " + std::to_string(record->myID));
    }
}

void DressupManagerWOVideoAd::VideoAdAvailable() {
    Log::Info("Video Available");
}

void DressupManagerWOVideoAd::RewardClick(GameObject* lock) {
    ObjManager* record = Record(lock);
    // RewardUnlock sets the id of a used lock to -1, so a tap on one ends here.
    if (!record || record->myID < 0) {
        return;
    }
    curRewardBtn = lock;
    if (SettingsManager* sounds = tools::Sounds()) {
        sounds->BtnClickSnd();
    }
    VexaAds& vexa = VexaAds::Instance();
    if (!vexa.IsReady(kRewardedPlacement)) {
        Log::Info("Dress-up " + levelMode + ": no rewarded video ready, prop " + std::to_string(record->myID) +
                  " stays locked");
        return;
    }
    const int j = RewardPosition(record->myID);
    // Key and position are worked out before the video and captured by value, so the unlock can be
    // saved even when this object no longer exists.
    const std::string key = levelMode + std::to_string(j);
    ShowOptions options;
    options.resultCallback = [self = Ref<DressupManagerWOVideoAd>(this), button = Ref<GameObject>(lock), key,
                              j](ShowResult result) {
        if (result != ShowResult::Finished) {
            Log::Info(result == ShowResult::Skipped ? "The ad was skipped before reaching the end."
                                                    : "The ad failed to be shown.");
            return;
        }
        Log::Info("The ad was successfully shown.");
        DressupManagerWOVideoAd* dressup = self.get();
        if (!dressup || !button) {
            // The scene was left while the video played: the unlock is the player's all the same.
            if (j >= 0) {
                Prefs::SetInt(key, 1);
            }
            return;
        }
        World::Guard(*dressup, "RewardUnlock", [&] {
            // Set again because another lock may have been tapped since, and RewardUnlock acts on
            // whatever curRewardBtn holds.
            dressup->curRewardBtn = button;
            dressup->RewardUnlock();
        });
    };
    vexa.Show(kRewardedPlacement, std::move(options));
}

// Does nothing unless curRewardBtn has a record whose prop is in rewardIds.
void DressupManagerWOVideoAd::RewardUnlock() {
    GameObject* lock = curRewardBtn.get();
    ObjManager* record = Record(lock);
    if (!record) {
        return;
    }
    const int prop = record->myID;
    const int j = RewardPosition(prop);
    if (j < 0) {
        return;
    }
    rewardChecks.resize(rewardIds.size(), 0);
    // The flag stops PlaceLocks from locking the prop again in this session; the stored 1 does the
    // same after the next RewardSetup.
    rewardChecks[static_cast<std::size_t>(j)] = 1;
    Prefs::SetInt(levelMode + std::to_string(j), 1);
    Log::Info("Dress-up " + levelMode + ": prop " + std::to_string(prop) + " unlocked");
    // The slot must be fetched before the links are cleared below, since the lock's record is the
    // way to it.
    GameObject* slot = record->myParts.empty() ? nullptr : record->myParts[0].get();
    Reveal(slot);
    lock->SetName("Reward-1");
    lock->SetActive(false);
    if (m_lockHolder) {
        lock->GetTransform().SetParent(&m_lockHolder->GetTransform(), true);
    }
    if (slot) {
        ExtensionMethods::EnableDrag(slot, true);
        if (ObjManager* slotRecord = Record(slot); slotRecord && !slotRecord->myParts.empty()) {
            slotRecord->myParts[0] = {};
        }
    }
    if (!record->myParts.empty()) {
        record->myParts[0] = {};
    }
    // Marks the lock as used until PlaceLocks gives it a new prop.
    record->myID = -1;
    curRewardBtn = {};
}

} // namespace sudsy
