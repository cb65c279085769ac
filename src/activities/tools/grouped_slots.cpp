/*
 * Handles pointer drags for placing pieces and for driving screws, on one set of slots and flags.
 * A piece drag runs from BeginDragGroup or BeginDrag through Drag to EndDragGroup, and a driver
 * drag from BeginDragObj through DragObj to Drive, which leaves ScrewDone to finish after a delay.
 * Both kinds share curObj and startPos, so only one drag can be in progress at a time. Start must
 * run first, because it sizes the per-group counters that the drop code indexes.
 */
#include "activities/tools/grouped_slots.h"

#include <numeric>
#include <stdexcept>
#include <string>

#include "activities/tools/tool_kit.h"
#include "behaviours/finish_buttons.h"
#include "core/extension_methods.h"
#include "core/missed_drop.h"
#include "core/whole_number.h"
#include "platform/anim/particle_system.h"
#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"

namespace sudsy {
namespace {

using Slots = std::vector<Ref<GameObject>>;
constexpr float kSlotPop = 0.5f;

// There is no range check here: g must already lie in 0 to kGroups - 1, since a negative value
// would wrap to a huge index.
std::size_t Index(int g) {
    return static_cast<std::size_t>(g);
}

} // namespace

Slots& GroupedSlots::Group(int g) {
    return SlotsOf(g, Type().name);
}

bool GroupedSlots::GroupFull(int g) const {
    // A group without slots never fills, and must not hold the groups after it back.
    const Slots& slots = SlotsOf(g, Type().name);
    return slots.empty() || isGroupPlaced[Index(g)];
}

// The order matters: flags are sized before StartDrag hands out pointers to them, and hiding comes
// before StartDrag so that it cannot undo what a default start has opened.
void GroupedSlots::Start() {
    groupObjCount.assign(kGroups, 0);
    isGroupPlaced.assign(kGroups, false);
    for (int g = 0; g < kGroups; ++g) {
        isGroupObjPlaced[Index(g)].assign(Group(g).size(), false);
    }
    if (HidesAtStart()) {
        for (int g = 0; g < kGroups; ++g) {
            ExtensionMethods::Active(Group(g), false);
        }
        ExtensionMethods::Active(dragObjs, false);
    }
    if (isDefaultStart) {
        StartDrag();
    }
}

void GroupedSlots::StartDrag() {
    std::vector<tools::SlotGroup> groups;
    for (int g = 0; g < kGroups; ++g) {
        // Pointers are passed instead of copies, so OpenGroups gets the component's own slots and
        // flags.
        groups.push_back({&Group(g), &isGroupObjPlaced[Index(g)]});
    }
    tools::OpenGroups(GetGameObject(), hand.get(), dragObjs, endObjs, groups);
}

// Swaps the piece for the floating proxy. The proxy is checked before the piece is touched, so the
// throw leaves the piece visible and in place.
void GroupedSlots::TakePiece(GameObject& obj) {
    GameObject* proxy = runObj.get();
    if (!proxy) {
        throw std::invalid_argument(Type().name + ".runObj is not set");
    }
    ExtensionMethods::HideHand(hand.get());
    startPos = MissedDrop::DragStart(&obj);
    // The piece moves to its start position before the proxy copies its transform, so both begin
    // at the same spot.
    ExtensionMethods::SetPosition(&obj, startPos);
    curObj = &obj;
    curSpr = ExtensionMethods::GetSprite(&obj);
    // The piece turns transparent but stays active; PieceBack restores its alpha.
    ExtensionMethods::setAlpha(&obj, 0.0f);
    ExtensionMethods::SetPosition(proxy, &obj);
    ExtensionMethods::SetRotation(proxy, &obj);
    ExtensionMethods::SetScale(proxy, &obj);
    ExtensionMethods::SetSprite(proxy, curSpr, 100.0f, true);
    proxy->SetActive(true);
}

void GroupedSlots::BeginDragGroup(GameObject* obj) {
    if (!obj) {
        return;
    }
    const std::string& name = obj->Name();
    const auto dash = name.find('-');
    const auto id = WholeNumber::Parse(std::string_view(name).substr(0, dash));
    // Without the npos test, dash + 1 would wrap to 0 and the whole name would parse as the group
    // too. For "2-1" the dash is at 1, giving id 2 and group 1; "2-12" is rejected because its
    // group is out of range.
    const auto group =
        dash == std::string::npos ? std::nullopt : WholeNumber::Parse(std::string_view(name).substr(dash + 1));
    if (!id || !group || *group < 0 || *group >= kGroups) {
        throw std::invalid_argument(Type().name + ".dragObjs: the piece '" + obj->Path() +
                                    "' is not named <index>-<group> with a group from 0 to 9 (for example 2-1)");
    }
    curId = *id;
    curGId = *group;
    TakePiece(*obj);
}

void GroupedSlots::BeginDrag(GameObject* obj) {
    if (!obj) {
        return;
    }
    // A name that is not a whole number keeps the previous curId, and curGId is left as it was in
    // either case.
    if (const auto id = WholeNumber::Parse(obj->Name())) {
        curId = *id;
    }
    TakePiece(*obj);
}

void GroupedSlots::Drag() {
    ExtensionMethods::getMousePosition(runObj.get());
}

// Ends a piece drag. With glide, the piece first jumps to the proxy so that its way home starts
// where it was dropped; without it, only the alpha is restored. Clearing curObj makes a repeated
// EndDragGroup return early.
void GroupedSlots::PieceBack(bool glide) {
    GameObject* piece = curObj.get();
    GameObject* proxy = runObj.get();
    if (piece) {
        if (glide && proxy) {
            ExtensionMethods::SetPosition(piece, proxy);
        }
        ExtensionMethods::setAlpha(piece, 1.0f);
        if (glide) {
            MissedDrop::GlideHome(piece, startPos);
        }
    }
    if (proxy) {
        proxy->SetActive(false);
    }
    curObj = {};
}

void GroupedSlots::EndDragGroup() {
    GameObject* piece = curObj.get();
    if (!piece) {
        return;
    }
    Slots& slots = Group(curGId);
    // The group's own flags, read now: a copy taken when the drag began could be stale after a drag of the third
    // style and fill a slot twice.
    std::vector<bool>& placed = isGroupObjPlaced[Index(curGId)];
    // Existing flags are kept and new ones start free, so placed[i] stays in range even if the
    // group has gained slots since Start.
    placed.resize(slots.size(), false);
    // The slot count stands for "nothing found". The loop takes the first free slot closer than
    // hitValue, not the nearest one, and a distance equal to hitValue is a miss.
    std::size_t found = slots.size();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        GameObject* slot = slots[i].get();
        if (slot && !placed[i] && ExtensionMethods::getDistance(runObj.get(), slot) < hitValue) {
            found = i;
            break;
        }
    }
    // Group 0 has no predecessor, so the one-by-one rule starts at group 1. With isOnebyone, a
    // piece of group 2 glides home until group 1 is full, even when it hit a free slot.
    if (found == slots.size() || (isOnebyone && curGId >= 1 && !GroupFull(curGId - 1))) {
        PieceBack(true);
        return;
    }
    Log::Info("GId " + std::to_string(curGId));
    piece->SetActive(false);
    placed[found] = true;
    int& filled = groupObjCount[Index(curGId)];
    filled = std::min(filled + 1, static_cast<int>(slots.size()));
    if (filled == static_cast<int>(slots.size())) {
        isGroupPlaced[Index(curGId)] = true;
    }
    // This cannot be null, because the search skipped empty references.
    GameObject* slot = slots[found].get();
    slot->SetActive(true);
    ExtensionMethods::popUp(slot, 0.6f, 1.0f, kSlotPop);
    if (ParticleSystem* effect = rewP.get()) {
        ExtensionMethods::SetPosition(&effect->GetGameObject(), slot);
    }
    // The drag is closed before EndCheck, so handlers of the event it may fire see the proxy
    // hidden and no piece held.
    PieceBack(false);
    EndCheck();
}

void GroupedSlots::EndCheck() {
    if (auto* sounds = tools::Sounds()) {
        sounds->DropSnd();
    }
    ++count;
    // Only the slots of the groups count: nothing a player does fills an endObjs target, so counting them too
    // would leave the activity unfinished for good.
    int total = 0;
    // With groups of 3 and 2 slots and the rest empty, the total is 5, so the first four drops
    // return early and the fifth completes the phase.
    for (int g = 0; g < kGroups; ++g) {
        total += static_cast<int>(Group(g).size());
    }
    if (count < total) {
        return;
    }
    // The counter and slot flags are cleared before the event fires, so a handler that starts the
    // screw phase already finds the slots free.
    count = 0;
    for (auto& flags : isGroupObjPlaced) {
        ExtensionMethods::BoolControl(flags, false);
    }
    Fire(0);
}

void GroupedSlots::EnableScewDriver() {
    GameObject* driver = screwDriver.get();
    if (!driver) {
        throw std::invalid_argument(Type().name + ".screwDriver is not set");
    }
    driver->SetActive(true);
    ExtensionMethods::popUp(driver, 0.0f, 1.0f, 1.0f);
    // front() is undefined on an empty vector, so the hand hint is given only when group 0 has
    // slots.
    if (!group0EndObjs.empty()) {
        ExtensionMethods::arrowhandAnim(hand.get(), driver, group0EndObjs.front().get(), 1.0f);
    }
}

// The driver is dragged itself, without the proxy, so its transform and alpha are not copied or
// changed here.
void GroupedSlots::BeginDragObj(GameObject* obj) {
    if (!obj) {
        return;
    }
    ExtensionMethods::HideHand(hand.get());
    curObj = obj;
    startPos = MissedDrop::DragStart(obj);
}

void GroupedSlots::DragObj() {
    ExtensionMethods::getMousePosition(curObj.get());
}

void GroupedSlots::EndDragDriver() {
    Drive(0);
}

void GroupedSlots::EndDragDriver1() {
    Drive(1);
}

void GroupedSlots::Drive(int group) {
    GameObject* driver = curObj.get();
    if (!driver) {
        return;
    }
    // The drag ends here whether it hits or misses; the local driver pointer serves the rest of
    // the method.
    curObj = {};
    Slots& slots = Group(group);
    std::vector<bool>& screwed = isGroupObjPlaced[Index(group)];
    screwed.resize(slots.size(), false);
    // The distance is measured from screwDriverHit when it is set, otherwise from the dragged
    // object itself.
    GameObject* hit = screwDriverHit ? screwDriverHit.get() : driver;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        GameObject* slot = slots[i].get();
        if (!slot || screwed[i] || ExtensionMethods::getDistance(hit, slot) >= hitValue) {
            continue;
        }
        const std::string field = Type().name + ".screwAnimObjs";
        // This lookup precedes the sounds and bookkeeping, so a failure would leave the slot
        // unscrewed and the count unchanged.
        GameObject* turning = tools::EntryAt(screwAnimObjs, static_cast<int>(i), field.c_str()).get();
        HitSounds(group);
        // The driver is put back at its start position while it is being hidden, so it reappears
        // there and not over the screw.
        ExtensionMethods::SetPosition(driver, startPos);
        driver->SetActive(false);
        screwed[i] = true;
        ++count;
        // Carries the slot index across the delay to ScrewDone, which uses it to hide the matching
        // animation.
        curI = static_cast<int>(i);
        if (turning) {
            turning->SetActive(true);
        }
        // The strings must match the method names registered in DescribeSlots.
        Invoke(group == 0 ? "HideScrewAnim" : "HideScrewAnim1", kScrewTime);
        return;
    }
    MissedDrop::GlideHome(driver, startPos);
}

void GroupedSlots::HideScrewAnim() {
    ScrewDone(0);
}

void GroupedSlots::HideScrewAnim1() {
    ScrewDone(1);
}

void GroupedSlots::ScrewDone(int group) {
    if (StopsSoundsAfterScrew()) {
        if (auto* sounds = tools::Sounds()) {
            sounds->StopSounds();
        }
    }
    if (curI >= 0 && static_cast<std::size_t>(curI) < screwAnimObjs.size()) {
        if (GameObject* turning = screwAnimObjs[static_cast<std::size_t>(curI)].get()) {
            turning->SetActive(false);
        }
    }
    // Whether the group is done is read from its own screwed flags: the running count also holds the other
    // group's screws once both are driven.
    const std::vector<bool>& screwed = isGroupObjPlaced[Index(group)];
    // Summing the bools with an int start value counts the screwed slots: flags 1, 0, 1 give 2,
    // which is short of 3, so the driver returns for another screw.
    const bool done = std::accumulate(screwed.begin(), screwed.end(), 0) >= static_cast<int>(Group(group).size());
    if (!done) {
        if (GameObject* driver = screwDriver.get()) {
            driver->SetActive(true);
        }
        return;
    }
    Fire(1);
}

// The field text is built from the concrete type's name and its EventsField, so the lookup is
// labelled with the list that the derived class really uses.
void GroupedSlots::Fire(int index) {
    const std::string field = Type().name + "." + EventsField();
    tools::EntryAt(Events(), index, field.c_str()).Invoke();
}

void GroupedSlots::LevelFinished1() {
    ShowFinishButtons(nextBtn, hAd, moreBtn);
}

} // namespace sudsy
