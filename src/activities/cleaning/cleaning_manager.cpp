/*
 * Runs the activity's two stages, with object names as the link to the drag handlers: Start and
 * startCleaningProcess write indices into names, which beginDragItems and BeginClean read back.
 * InitGame opens the first stage, checkDragItemEnd can lead on to startCleaningProcess, and
 * ProgressEndCheck calls checkCleaningEnd, which hands out the next tool or fires
 * onCompleteCleaning. The stages share curObj and Pos, the object in hand and its home, so a drag
 * has to run begin, move, end before another begins. While cleaning, curID picks the row in
 * onDrag, rub says which tools may work, and scaleVal holds the progress.
 */
#include "activities/cleaning/cleaning_manager.h"

#include <ctime>
#include <numeric>
#include <stdexcept>

#include "core/extension_methods.h"
#include "core/missed_drop.h"
#include "core/settings_manager.h"
#include "core/whole_number.h"
#include "platform/anim/particle_system.h"
#include "platform/log/log.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

// The limit is exclusive: an item let go 1.9 from its target can land, one at exactly 2.0 is a
// miss.
constexpr float kDropDistance = 2.0f;
// Compared with the mean over a whole group, so a tool can finish with traces left: four pieces at
// alpha 0, 0, 0 and 0.04 give 1 - 0.01 = 0.99, which is enough.
constexpr float kToolDone = 0.98f;
constexpr float kBarEmpty = 0.01f;

} // namespace

// Scene data reaches the fields and methods by these strings, odd spellings included, so renaming
// one here cuts off scenes that use the old name. The givesNames entries have to follow the names
// that Start and startCleaningProcess assign.
void CleaningManager::describe(TypeInfo<CleaningManager>& t) {
    t.field("CleanObjects", &CleaningManager::CleanObjects)
        .field("CleanHit", &CleaningManager::CleanHit)
        .field("DragObjects", &CleaningManager::DragObjects)
        .field("DragHit", &CleaningManager::DragHit)
        .field("DragEndObjs", &CleaningManager::DragEndObjs)
        .field("CleanPopup", &CleaningManager::CleanPopup)
        .field("cleanIconBtn", &CleaningManager::cleanIconBtn)
        .field("dust1", &CleaningManager::dust1)
        .field("dirtyMud", &CleaningManager::dirtyMud)
        .field("sprayWater", &CleaningManager::sprayWater)
        .field("floorWater", &CleaningManager::floorWater)
        .field("dummy", &CleaningManager::dummy)
        .field("loader", &CleaningManager::loader)
        .field("bar", &CleaningManager::bar)
        .field("handArrow", &CleaningManager::handArrow)
        .field("dragItemPopup", &CleaningManager::dragItemPopup)
        .field("cleanObjPanel", &CleaningManager::cleanObjPanel)
        .field("secondStick", &CleaningManager::secondStick)
        .field("HourStick", &CleaningManager::HourStick)
        .field("MinuteStick", &CleaningManager::MinuteStick)
        .field("popup", &CleaningManager::popup)
        .field("dragItemsSeperator", &CleaningManager::dragItemsSeperator)
        .field("showerMode", &CleaningManager::showerMode, 0)
        .field("soundStartIndex", &CleaningManager::soundStartIndex)
        .field("StarParticle", &CleaningManager::StarParticle)
        .field("CleanParticle", &CleaningManager::CleanParticle)
        .field("dragCountText", &CleaningManager::dragCountText)
        .field("rub", &CleaningManager::rub)
        .field("isDragObjAtStart", &CleaningManager::isDragObjAtStart, true)
        .field("isPopupAvailable", &CleaningManager::isPopupAvailable)
        .field("isSelfStart", &CleaningManager::isSelfStart, true)
        .field("proceedToClean", &CleaningManager::proceedToClean, true)
        .field("isIconClean", &CleaningManager::isIconClean)
        .field("onCompleteDragItem", &CleaningManager::onCompleteDragItem)
        .field("onCompleteCleaning", &CleaningManager::onCompleteCleaning)
        .field("cleaningOrder", &CleaningManager::cleaningOrder)
        .method("InitGame", &CleaningManager::InitGame)
        .method("beginDragItems", &CleaningManager::beginDragItems)
        .method("onDragItems", &CleaningManager::onDragItems)
        .method("EndDragItems", &CleaningManager::EndDragItems)
        .method("startCleaningProcess", &CleaningManager::startCleaningProcess)
        .method("EnableObj", &CleaningManager::EnableObj)
        .method("EnableBtn", &CleaningManager::EnableBtn)
        .method("BeginClean", &CleaningManager::BeginClean)
        .method("onDrag", &CleaningManager::onDrag)
        .method("EndClean", &CleaningManager::EndClean)
        .method("ErrorThrow", &CleaningManager::ErrorThrow)
        .method("GetDate", &CleaningManager::GetDate)
        .givesNames("DragObjects-GROUP-INDEX", "each of DragObjects: its target's group and its own index")
        .givesNames("INDEX", "each of DragHit, and each of CleanObjects when the cleaning stage begins")
        .findsObject("SettingPanel", "the scene's settings panel, whose SettingsManager plays the sounds");
}

// Puts the scene into its idle state: drag items and tools are undraggable, and tools, end objects
// and popups are hidden. InitGame comes last because it makes the items draggable, and by then
// their names must be in the form beginDragItems parses.
void CleaningManager::Start() {
    if (GameObject* panel = GameObject::Find("SettingPanel")) {
        settingMngr = panel->GetComponent<SettingsManager>();
    }
    // The string is the name under which describe registers GetDate, so the two have to change
    // together.
    InvokeRepeating("GetDate", 0.0f, 1.0f);

    for (auto& item : DragObjects) {
        checkCanvasGroup(item.get());
        ExtensionMethods::EnableDrag(item.get(), false);
    }
    if (cleanObjPanel) {
        cleanObjPanel->SetActive(false);
    } else {
        ErrorThrow("Cleaning Object Panel not set");
    }
    for (auto& tool : CleanObjects) {
        checkCanvasGroup(tool.get());
        ExtensionMethods::EnableDrag(tool.get(), false);
        if (tool) {
            tool->SetActive(false);
        }
    }
    for (auto* list : {&DragEndObjs, &CleanPopup}) {
        for (auto& object : *list) {
            if (object) {
                object->SetActive(false);
            }
        }
    }

    tempArr.clear();
    // The sizes are configured as text and turned into numbers once, one for each target. Entries
    // beyond the last target are not read.
    for (std::size_t k = 0; k < DragHit.size(); ++k) {
        const auto target = static_cast<long long>(k);
        tempArr.push_back(
            ConfigInt(ConfigAt(dragItemsSeperator, target, "CleaningManager.DragHit", "target", "dragItemsSeperator"),
                      "CleaningManager.dragItemsSeperator[" + std::to_string(k) + "]"));
    }
    // Items are grouped by target in order; the group number and item index go into the name, which the drag
    // handlers read back.
    int group = 0;
    int before = 0;
    // With sizes 2 and 3 and five items, items 0 and 1 stay in group 0. Item 2 reaches 0 + 2 and
    // moves on to group 1, so it is named DragObjects-1-2. For items 3 and 4 the groups before add
    // up to 2, and both stay below 2 + 3.
    for (std::size_t i = 0; i < DragObjects.size(); ++i) {
        if (group >= 1) {
            before = std::accumulate(tempArr.begin(), tempArr.begin() + group, 0);
        }
        if (static_cast<int>(i) >=
            before + ConfigAt(tempArr, group, "CleaningManager.DragObjects", "group", "dragItemsSeperator")) {
            ++group;
        }
        if (DragObjects[i]) {
            DragObjects[i]->SetName("DragObjects-" + std::to_string(group) + "-" + std::to_string(i));
        }
    }
    // A target's name is its bare index, which EndDragItems compares with the group number taken
    // from the item's name.
    for (std::size_t k = 0; k < DragHit.size(); ++k) {
        if (DragHit[k]) {
            DragHit[k]->SetName(std::to_string(k));
        }
    }
    if (!DragObjects.empty()) {
        ShowDropCount();
    }
    // Without isSelfStart the items stay undraggable until a bound call runs InitGame.
    if (isSelfStart) {
        InitGame();
    }
}

// The counter counts out of the parts there are to place: a fixed total would read "6/15" when all six are on.
void CleaningManager::ShowDropCount() {
    if (dragCountText) {
        dragCountText->text = std::to_string(dragCount) + "/" + std::to_string(DragObjects.size());
    }
}

// A full turn is 360 degrees, so a second or minute is 6 and an hour 30. The result holds seconds
// in x, minutes in y and hours in z: 15:20:45 gives -270, -120 and -450, the last being the same
// position as -90, or three o'clock. Minutes are not added to the hour hand, so it moves once an
// hour.
glm::vec3 CleaningManager::ClockAngles(int hours, int minutes, int seconds) {
    return {-6.0f * static_cast<float>(seconds), -6.0f * static_cast<float>(minutes),
            -30.0f * static_cast<float>(hours)};
}

void CleaningManager::GetDate() {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this local struct, not the static storage that localtime shares between
    // its callers.
    std::tm local{};
    localtime_r(&now, &local);
    hours = local.tm_hour;
    mins = local.tm_min;
    secs = local.tm_sec;
    const glm::vec3 angles = ClockAngles(hours, mins, secs);
    ExtensionMethods::SetRotation(secondStick.get(), 0.0f, 0.0f, angles.x);
    ExtensionMethods::SetRotation(MinuteStick.get(), 0.0f, 0.0f, angles.y);
    ExtensionMethods::SetRotation(HourStick.get(), 0.0f, 0.0f, angles.z);
}

// Opens either the drag stage or, without isDragObjAtStart, the cleaning stage directly. Missing
// popups, items or hand are logged and the rest of the setup still runs, because ErrorThrow does
// not throw.
void CleaningManager::InitGame() {
    ExtensionMethods::popUp(popup.get(), 0.0f, 1.0f, 2.0f);
    if (!isDragObjAtStart) {
        startCleaningProcess();
        return;
    }
    ErrorThrow("DRAG AND DROP STARTED");
    if (isPopupAvailable) {
        if (dragItemPopup) {
            dragItemPopup->SetActive(true);
        } else {
            ErrorThrow("Drag Item Popup Not Set");
        }
    }
    if (DragObjects.empty()) {
        ErrorThrow("Drag Objects Not Set");
    }
    for (auto& item : DragObjects) {
        ExtensionMethods::EnableDrag(item.get(), true);
    }
    if (!handArrow) {
        ErrorThrow("Arrow Hand Item Not Set");
    } else if (DragObjects.empty() || !DragObjects[0]) {
        ErrorThrow("Drag Objects Not Set");
    } else {
        ExtensionMethods::arrowhandAnim(handArrow.get(), DragObjects[0].get(),
                                        DragEndObjs.empty() ? nullptr : DragEndObjs[0].get(), 1.5f);
    }
}

// Takes the item in hand and splits its name at the two hyphens. In DragObjects-1-4 they stand at
// positions 11 and 13, so curDragID becomes 1, the target it belongs to, and curEndID becomes 4,
// its own index. A name without two hyphens throws before Pos is updated.
void CleaningManager::beginDragItems(GameObject* obj) {
    ExtensionMethods::HideHand(handArrow.get());
    if (DragObjects.empty() || !obj) {
        ErrorThrow("Drag Object Not Set");
        return;
    }
    curObj = obj;
    const std::string& name = obj->Name();
    const auto first = name.find('-');
    const auto second = first == std::string::npos ? first : name.find('-', first + 1);
    if (second == std::string::npos) {
        throw std::invalid_argument("the drag item's name \"" + name + "\" is not DragObjects-<group>-<index>");
    }
    curDragID = WholeNumber::Read(std::string_view(name).substr(first + 1, second - first - 1),
                                  "the group in the drag item's name \"" + name + "\":");
    curEndID = WholeNumber::Read(std::string_view(name).substr(second + 1),
                                 "the index in the drag item's name \"" + name + "\":");
    Pos = MissedDrop::DragStart(obj);
}

void CleaningManager::onDragItems() {
    if (!DragObjects.empty()) {
        ExtensionMethods::getMousePosition(curObj.get());
    }
}

// Decides whether the item in hand has landed. A landed item is hidden, its end object shown and
// the counter raised; a missed one goes back to Pos and stays available for another try.
void CleaningManager::EndDragItems() {
    GameObject* item = curObj.get();
    bool dropped = false;
    if (DragHit.empty()) {
        ErrorThrow("Drag Hit Object Not Set");
    } else if (item) {
        // Both tests have to pass: being near a target of another group is a miss. The loop stops
        // at the first match, so one release counts at most once.
        for (auto& target : DragHit) {
            if (!target || ExtensionMethods::getDistance(item, target.get()) >= kDropDistance ||
                target->Name() != std::to_string(curDragID)) {
                continue;
            }
            if (StarParticle) {
                ExtensionMethods::SetPosition(&StarParticle->GetGameObject(), item);
                StarParticle->Play();
            } else {
                ErrorThrow("Star Particle Not Set");
            }
            item->SetActive(false);
            dropped = true;
            // DragEndObjs runs parallel to DragObjects, not to DragHit, so it is indexed by the
            // item's own number. If the entry is missing, that is logged and the item still counts
            // as placed.
            if (curEndID >= 0 && static_cast<std::size_t>(curEndID) < DragEndObjs.size() && DragEndObjs[curEndID]) {
                DragEndObjs[curEndID]->SetActive(true);
            } else {
                ErrorThrow("Drag End Item Not Set");
            }
            // Has to grow before checkDragItemEnd below, or the last item would not end the stage.
            ++dragCount;
            ShowDropCount();
            if (auto* sounds = settingMngr.get()) {
                sounds->RevealSnd();
            }
            break;
        }
        checkDragItemEnd();
    }
    if (!DragObjects.empty() && item) {
        // A landed item is already inactive, so it is put home at once; only a missed one glides
        // there in view.
        if (dropped) {
            item->GetTransform().SetPosition(Pos);
        } else {
            MissedDrop::GlideHome(item, Pos);
        }
    }
}

// Ends the drag stage once as many drops have landed as DragObjects has entries. With no entries
// it returns, so an empty list does not count as a finished stage.
void CleaningManager::checkDragItemEnd() {
    if (DragObjects.empty() || dragCount < static_cast<int>(DragObjects.size())) {
        return;
    }
    ExtensionMethods::popUp(popup.get(), 1.0f, 0.0f, 2.0f);
    ErrorThrow("DRAG AND DROP FINISHED");
    if (onCompleteDragItem.listenerCount() > 0) {
        onCompleteDragItem.Invoke();
    }
    // The listeners above have run by now. Without proceedToClean, startCleaningProcess has to be
    // called from outside, for example by one of them.
    if (proceedToClean) {
        startCleaningProcess();
    }
}

// Prepares the tools and hands out the first. The names set here are the ids BeginClean reads, so
// no tool may be dragged before this has run. An order of 201 becomes the ids 2, 0 and 1; with one
// character for each id, only tools 0 to 9 can be listed.
void CleaningManager::startCleaningProcess() {
    ErrorThrow("CLEANING PROCESS STARTED");
    for (auto& icon : cleanIconBtn) {
        checkCanvasGroup(icon.get());
    }
    for (std::size_t i = 0; i < CleanObjects.size(); ++i) {
        if (CleanObjects[i]) {
            CleanObjects[i]->SetName(std::to_string(i));
        }
    }
    if (cleaningOrder.empty()) {
        // Nothing to hand out: the stage is done as soon as it begins.
        checkCleaningEnd();
        return;
    }
    tempArr2.clear();
    for (char digit : cleaningOrder) {
        // One tool id per character.
        tempArr2.push_back(
            WholeNumber::Read(std::string(1, digit), "the tool id in cleaningOrder \"" + cleaningOrder + "\":"));
    }
    // One flag per tool: the order may hand out fewer tools than there are, by any of their ids.
    rub.assign(CleanObjects.size(), false);
    // curBtn is the position in the order of the next tool to hand out, not a tool id. EnableBtn
    // advances it itself, while callers of EnableObj do so after the call.
    curID = tempArr2.at(static_cast<std::size_t>(curBtn));
    if (isIconClean) {
        EnableBtn();
        if (cleanObjPanel) {
            cleanObjPanel->SetActive(true);
        }
        for (auto& icon : cleanIconBtn) {
            ExtensionMethods::popUp(icon.get(), 0.0f, 1.0f, 1.0f);
        }
    } else {
        EnableObj(tempArr2.at(static_cast<std::size_t>(curBtn)));
        ++curBtn;
    }
}

// Leaves just the next tool's icon draggable. It does not set the tool's rub flag, so in icon mode
// EnableObj has to be called through a binding before that tool can clean.
void CleaningManager::EnableBtn() {
    const int next = tempArr2.at(static_cast<std::size_t>(curBtn));
    for (auto& icon : cleanIconBtn) {
        ExtensionMethods::EnableDrag(icon.get(), false);
    }
    ExtensionMethods::EnableDrag(
        ConfigAt(cleanIconBtn, next, "CleaningManager.cleaningOrder", "tool", "cleanIconBtn").get(), true);
    ++curBtn;
}

// Shows the tool and lets it be dragged. The rub flag set at the end is what makes onDrag accept
// it, so a tool that is merely activated elsewhere does not clean.
void CleaningManager::EnableObj(int n) {
    GameObject* tool = ConfigAt(CleanObjects, n, "CleaningManager.cleaningOrder", "tool", "CleanObjects").get();
    if (tool) {
        tool->SetActive(true);
    }
    ExtensionMethods::EnableDrag(tool, true);
    ExtensionMethods::popUp(tool, 0.0f, 1.0f, 0.7f);
    if (isPopupAvailable) {
        if (!CleanPopup.empty() && static_cast<std::size_t>(n) < CleanPopup.size() && CleanPopup[n]) {
            CleanPopup[n]->SetActive(true);
        } else {
            ErrorThrow("Clean Popup Not Set");
        }
    }
    rub.at(static_cast<std::size_t>(n)) = true;
}

void CleaningManager::BeginClean(GameObject* obj) {
    if (!obj) {
        return;
    }
    // No tool is in hand until its name reads: the drags of a tool that fails here rub nothing.
    curID = -1;
    // If this throws, curObj and Pos still belong together, as neither has been changed yet.
    curID = WholeNumber::Read(obj->Name(), "the tool's name");
    curObj = obj;
    Pos = obj->GetTransform().Position();
    if (loader) {
        loader->SetActive(true);
    } else {
        ErrorThrow("Progress Loader Not Set");
    }
    if (static_cast<std::size_t>(curID) < CleanParticle.size() && CleanParticle[curID]) {
        CleanParticle[curID]->GetGameObject().SetActive(true);
    }
    if (auto* sounds = settingMngr.get()) {
        // Tool sounds lie in one run starting at soundStartIndex: with a start of 4, tool 2 plays
        // sound 6.
        sounds->PlayParticleSnd(curID + soundStartIndex);
    }
    // Reach is measured from the tool's own CleanHit object where there is one, otherwise from the
    // tool itself.
    const bool ownHit = static_cast<std::size_t>(curID) < CleanHit.size() && CleanHit[curID];
    curCleanHit = ownHit ? CleanHit[curID].get() : obj;
}

GameObject* CleaningManager::HitPoint() const {
    return curCleanHit ? curCleanHit.get() : curObj.get();
}

void CleaningManager::SetProgress(float progress) {
    scaleVal = progress;
    if (bar) {
        bar->GetTransform().SetLocalScale({progress, 1.0f, 1.0f});
    }
}

void CleaningManager::Rub(std::vector<Ref<GameObject>>& group, std::vector<Ref<GameObject>>* paired, bool fadeIn,
                          float reach, float step, bool particle) {
    if (group.empty()) {
        return;
    }
    const auto count = static_cast<float>(group.size());
    for (std::size_t i = 0; i < group.size(); ++i) {
        GameObject* piece = group[i].get();
        const float alpha = ExtensionMethods::getAlpha(piece);
        // Pieces already at their goal are skipped before the end check as well, so a group that
        // starts out finished never completes its tool.
        if (fadeIn ? alpha >= 1.0f : alpha <= 0.0f) {
            continue;
        }
        if (ExtensionMethods::getDistance(HitPoint(), piece) < reach) {
            if (particle && static_cast<std::size_t>(curID) < CleanParticle.size() && CleanParticle[curID]) {
                CleanParticle[curID]->Emit(1);
            }
            ExtensionMethods::setAlpha(piece, std::clamp(alpha + step, 0.0f, 1.0f));
            if (paired) {
                // The partner is looked up by the same index, and at() throws if the paired list
                // is shorter. Its alpha does not enter the progress.
                GameObject* partner = paired->at(i).get();
                ExtensionMethods::setAlpha(partner, std::clamp(ExtensionMethods::getAlpha(partner) + step, 0.0f, 1.0f));
            }
            float sum = 0.0f;
            for (auto& each : group) {
                sum += ExtensionMethods::getAlpha(each.get());
            }
            // Mean alpha is the progress when fading in, its complement when fading out: two
            // pieces at 0.5 and 0.1 have a mean of 0.3, so the bar shows 0.3 or 0.7.
            SetProgress(fadeIn ? sum / count : 1.0f - sum / count);
        }
        ProgressEndCheck();
        // A finished tool is back home and put away: the rest of this stroke must not count for it (measured from
        // home, the pieces left could finish it, and the whole activity, a second time).
        if (!rub.at(static_cast<std::size_t>(curID))) {
            return;
        }
    }
}

// Runs on each drag move. A tool whose rub flag is off does not even follow the finger, which
// keeps one that finished in mid-stroke at home.
void CleaningManager::onDrag() {
    if (curID < 0 || static_cast<std::size_t>(curID) >= rub.size() || !rub[static_cast<std::size_t>(curID)]) {
        return;
    }
    ExtensionMethods::getMousePosition(curObj.get());
    switch (curID) {
    // Tool 0 rubs only while showerMode is 0, and ProgressEndCheck raises it when the tool
    // finishes.
    case 0:
        if (showerMode == 0) {
            Rub(dust1, nullptr, false, 1.5f, -0.005f, true);
        }
        break;
    case 1:
        Rub(sprayWater, nullptr, true, 1.5f, 0.2f, true);
        break;
    case 2:
        // These are the pieces tool 1 fades in, now faded out together with dirtyMud. If they
        // start clear, tool 1 has to come earlier in cleaningOrder, or there is nothing here to
        // rub.
        Rub(sprayWater, &dirtyMud, false, 1.5f, -0.005f, true);
        break;
    case 3:
        Rub(floorWater, nullptr, false, 3.0f, -0.005f, true);
        break;
    case 6:
    case 8:
    case 9:
        Rub(dummy, nullptr, true, 3.5f, 0.005f, false);
        break;
    default:
        // Tools without a row follow the finger and never fill the bar.
        break;
    }
}

// Finishes the tool in hand once the bar is full enough: it goes home and is hidden, and its
// particles and sound stop. checkCleaningEnd comes last, because it may show the next tool or tell
// listeners that all is done.
void CleaningManager::ProgressEndCheck() {
    if (scaleVal < kToolDone) {
        return;
    }
    if (curID == 0) {
        ++showerMode;
    }
    if (static_cast<std::size_t>(curID) < CleanParticle.size() && CleanParticle[curID]) {
        CleanParticle[curID]->GetGameObject().SetActive(false);
    }
    // Rub calls this check even for pieces out of reach, so a value left at 0.98 would finish the
    // next tool on its first move.
    scaleVal = 0.0f;
    rub.at(static_cast<std::size_t>(curID)) = false;
    if (loader) {
        loader->SetActive(false);
    }
    if (auto* sounds = settingMngr.get()) {
        sounds->StopSounds();
    }
    if (bar) {
        bar->GetTransform().SetLocalScale({kBarEmpty, 1.0f, 1.0f});
    }
    if (GameObject* tool = curObj.get()) {
        tool->GetTransform().SetPosition(Pos);
        tool->SetActive(false);
    }
    checkCleaningEnd();
}

// For an order of 20, curBtn is 1 when tool 2 finishes, so tool 0 is handed out and curBtn becomes
// 2. When tool 0 finishes, 2 is no longer below the length and onCompleteCleaning fires.
void CleaningManager::checkCleaningEnd() {
    if (static_cast<std::size_t>(curBtn) < tempArr2.size()) {
        if (isIconClean) {
            EnableBtn();
        } else {
            EnableObj(tempArr2.at(static_cast<std::size_t>(curBtn)));
            ++curBtn;
        }
        return;
    }
    ErrorThrow("CLEANING LEVEL FINSIHED");
    if (onCompleteCleaning.listenerCount() > 0) {
        onCompleteCleaning.Invoke();
    }
}

// Ends a stroke, not the tool's work: scaleVal, the loader and the rub flag are left alone, so the
// next stroke continues from the same progress.
void CleaningManager::EndClean() {
    if (auto* sounds = settingMngr.get()) {
        sounds->StopSounds();
    }
    if (GameObject* tool = curObj.get()) {
        tool->GetTransform().SetPosition(Pos);
    }
    // After a failed BeginClean curID is -1, which the cast turns into the largest size_t, so the
    // bounds test rejects it.
    if (static_cast<std::size_t>(curID) < CleanParticle.size() && CleanParticle[curID]) {
        CleanParticle[curID]->GetGameObject().SetActive(false);
    }
}

// Logs at info level and returns, so callers carry on after it. It also reports normal stage
// changes, not just missing setup.
void CleaningManager::ErrorThrow(std::string str) {
    Log::Info(str);
}

// Adds the component only where it is missing, so running it again on the same object adds no
// second one. Null is ignored.
void CleaningManager::checkCanvasGroup(GameObject* obj) {
    if (obj && !obj->GetComponent<CanvasGroup>()) {
        obj->AddComponent<CanvasGroup>();
    }
}

} // namespace sudsy
