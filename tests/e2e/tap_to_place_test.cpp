#include <gtest/gtest.h>

#include <SDL.h>

#include "core/pref_keys.h"
#include "platform/input/app_focus.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

// The level scene "L1" of one card, played by taps: the setting is on in the store, as a parent left it.
class TapToPlaceTest : public ::testing::Test {
protected:
    void Open(int grade, double settle, bool tapToPlace = true) {
        Prefs::SetInt(PrefKeys::kGrade, grade);
        Prefs::SetInt(PrefKeys::kTapToPlace, tapToPlace ? 1 : 0);
        ASSERT_TRUE(w.LoadScene("L1"));
        w.Advance(settle);
    }
    // The first active object of this name, else the first one, active or not, of this name or path.
    GameObject* At(const std::string& name) {
        if (GameObject* active = GameObject::Find(name)) {
            return active;
        }
        GameObject* found = nullptr;
        w.world().ForEachObject([&](GameObject& object) {
            found = object.Path() == name || object.Name() == name ? &object : found;
            return found == nullptr;
        });
        return found;
    }
    static glm::vec2 Where(const GameObject& object) { return glm::vec2(object.GetTransform().Position()); }
    void TapAt(const GameObject& object) { w.Tap(Where(object)); }
    static GameObject* Picked() { return EventSystem::Current()->TapPicked(); }
    // Two taps, then time for the glide and what the activity does with the drop.
    void Place(const GameObject& item, const GameObject& place) {
        TapAt(item);
        TapAt(place);
        w.Advance(0.8);
    }

    TestWorld w;
};

struct Activity {
    const char* name;
    int grade;
    double settle;
    // A button pressed first (the dress-up's part), or nullptr.
    const char* before;
    const char* item;
    const char* place;
    // Shown once the item is in its place, or nullptr; then the store holds value under key.
    const char* shown;
    const char* key;
    int value;
};

class EachActivity : public TapToPlaceTest, public testing::WithParamInterface<Activity> {};

// One activity of each kind: a part onto the car, a vegetable into the basin (a tool station), a bolt into its
// tray (grouped slots), a hat onto the hippo (the dress-up, through a floating copy).
TEST_P(EachActivity, TakesAnItemToItsPlaceByTwoTaps) {
    const Activity& a = GetParam();
    Open(a.grade, a.settle);
    if (a.before) {
        TapAt(*At(a.before));
        w.Advance(0.8);
    }
    GameObject* item = At(a.item);
    GameObject* place = At(a.place);
    ASSERT_TRUE(item && place);
    const glm::vec3 scale = item->GetTransform().LocalScale();

    TapAt(*item);
    w.Advance(0.2);
    EXPECT_EQ(Picked(), item);
    EXPECT_GT(item->GetTransform().LocalScale().x, scale.x * 1.05f) << "a picked item lifts";
    TapAt(*place);
    w.Advance(1.0);

    EXPECT_EQ(Picked(), nullptr);
    if (a.shown) {
        EXPECT_TRUE(At(a.shown)->ActiveInHierarchy());
    } else {
        EXPECT_EQ(Prefs::GetInt(a.key, -1), a.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EachActivity,
    testing::Values(Activity{"CarPart", 0, 2.5, nullptr, "DragObjects-0-0", "Canvas/CarWashCard/CarWash/CarDirty/0",
                             "car_door_placed", nullptr, 0},
                    Activity{"Vegetable", 1, 2.5, nullptr, "Canvas/Kitchen/WashStation/0", "WashSpot 0", "Washed 0",
                             nullptr, 0},
                    Activity{"Bolt", 2, 2.5, nullptr, "0-0", "BoltTray", "Canvas/Workshop/Trays/0-0", nullptr, 0},
                    Activity{"Hat", 3, 2.5, "PartButton 0", "1", "Hat", nullptr, "DecorPartsOutfit0", 1}),
    [](const testing::TestParamInfo<Activity>& info) { return std::string(info.param.name); });

// The car door tapped onto the rear wheel's place travels there, is refused, and glides home as a missed drag does.
TEST_F(TapToPlaceTest, AWrongPlaceSendsTheItemHome) {
    Open(0, 2.5);
    GameObject* door = At("DragObjects-0-0");
    GameObject* wheelPlace = At("Canvas/CarWashCard/CarWash/CarDirty/4");
    ASSERT_TRUE(door && wheelPlace);
    const glm::vec2 home = Where(*door);

    TapAt(*door);
    TapAt(*wheelPlace);
    w.Advance(0.15);
    EXPECT_GT(glm::distance(Where(*door), home), 0.5f) << "on its way";
    w.Advance(1.2);
    EXPECT_LT(glm::distance(Where(*door), home), 0.05f);
    EXPECT_FALSE(At("car_door_placed")->ActiveSelf());
    EXPECT_EQ(Picked(), nullptr);
}

struct PutDown {
    const char* name;
    // Where the second tap goes: the picked item, another item, or a spot with nothing but the backdrop.
    enum { Same, Other, Empty } second;
};

class PuttingDown : public TapToPlaceTest, public testing::WithParamInterface<PutDown> {};

// A picked item put down where it lies, exactly as it was, with no drop.
TEST_P(PuttingDown, LeavesTheItemAsItWas) {
    Open(0, 2.5);
    GameObject* door = At("DragObjects-0-0");
    GameObject* mirror = At("DragObjects-1-1");
    ASSERT_TRUE(door && mirror);
    const glm::vec3 position = door->GetTransform().Position();
    const glm::vec3 scale = door->GetTransform().LocalScale();
    const glm::vec3 euler = door->GetTransform().LocalEulerAngles();

    TapAt(*door);
    w.Advance(0.3);
    ASSERT_EQ(Picked(), door);
    switch (GetParam().second) {
    case PutDown::Same:
        TapAt(*door);
        break;
    case PutDown::Other:
        TapAt(*mirror);
        break;
    case PutDown::Empty:
        // The floor between the puddles: only the backdrop is drawn there.
        w.Tap({0.42f, -3.33f});
        break;
    }
    w.Advance(0.5);

    EXPECT_EQ(Picked(), GetParam().second == PutDown::Other ? mirror : nullptr);
    EXPECT_EQ(door->GetTransform().Position(), position);
    EXPECT_EQ(door->GetTransform().LocalScale(), scale);
    EXPECT_EQ(door->GetTransform().LocalEulerAngles(), euler);
    EXPECT_FALSE(At("car_door_placed")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Taps, PuttingDown,
                         testing::Values(PutDown{"OnItself", PutDown::Same}, PutDown{"OnAnother", PutDown::Other},
                                         PutDown{"OnNothing", PutDown::Empty}),
                         [](const testing::TestParamInfo<PutDown>& info) { return std::string(info.param.name); });

// The parent switches it on in the settings panel, the child places a part by taps; switched off mid-activity,
// the picked part is put down, taps pick nothing, and dragging goes on as ever.
TEST_F(TapToPlaceTest, TheSettingsPanelSwitchesItOnAndOffMidActivity) {
    Open(0, 2.5, false);
    GameObject* door = At("DragObjects-0-0");
    GameObject* mirror = At("DragObjects-1-1");
    GameObject* settings = At("SettingsButton");
    GameObject* button = At("TapPlaceButton");
    ASSERT_TRUE(door && mirror && settings && button);
    auto toggle = [&] {
        TapAt(*settings);
        w.Advance(1.0);
        TapAt(*button);
        TapAt(*settings);
        w.Advance(1.0);
    };

    TapAt(*door);
    EXPECT_EQ(Picked(), nullptr) << "off by default";
    toggle();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTapToPlace, 0), 1);
    Place(*door, *At("Canvas/CarWashCard/CarWash/CarDirty/0"));
    EXPECT_TRUE(At("car_door_placed")->ActiveSelf());

    const glm::vec3 scale = mirror->GetTransform().LocalScale();
    TapAt(*mirror);
    ASSERT_EQ(Picked(), mirror);
    toggle();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTapToPlace, 1), 0);
    EXPECT_EQ(Picked(), nullptr);
    EXPECT_EQ(mirror->GetTransform().LocalScale(), scale);
    TapAt(*mirror);
    EXPECT_EQ(Picked(), nullptr);
    w.DragObject(*mirror, *At("Canvas/CarWashCard/CarWash/CarDirty/1"));
    w.Advance(0.5);
    EXPECT_TRUE(At("car_mirror_placed")->ActiveSelf());
}

void Leave(bool away) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = away ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

class GoingAway : public TapToPlaceTest, public testing::WithParamInterface<bool> {};

// Picked, or on its way to its place with the finger held there, when the game goes away: the part is put down at
// home, not on the car, and play goes on by taps afterwards.
TEST_P(GoingAway, PutsThePickedItemDownAtHome) {
    const bool carrying = GetParam();
    Open(0, 2.5);
    GameObject* door = At("DragObjects-0-0");
    GameObject* place = At("Canvas/CarWashCard/CarWash/CarDirty/0");
    ASSERT_TRUE(door && place);
    const glm::vec2 home = Where(*door);
    const glm::vec3 scale = door->GetTransform().LocalScale();

    TapAt(*door);
    if (carrying) {
        Input::InjectPointerDown(TestWorld::WorldToScreen(Where(*place)));
        w.Step(10);
        ASSERT_GT(glm::distance(Where(*door), home), 0.5f);
    }
    Leave(true);
    w.Step(3);
    Input::InjectPointerUp(TestWorld::WorldToScreen(Where(*place)));
    w.Advance(1.0);
    EXPECT_EQ(Picked(), nullptr);
    EXPECT_LT(glm::distance(Where(*door), home), 0.05f);
    EXPECT_EQ(door->GetTransform().LocalScale(), scale);
    EXPECT_FALSE(At("car_door_placed")->ActiveSelf());

    Leave(false);
    w.Step();
    Place(*door, *place);
    EXPECT_TRUE(At("car_door_placed")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Moments, GoingAway, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "OnItsWay" : "Picked");
});

float Alpha(GameObject* object) {
    return object->GetComponent<CanvasGroup>()->alpha;
}

// Every part onto the car by taps; then the shower, picked once, washes where the finger is held, one spot after
// another, and is put down by a tap on itself.
TEST_F(TapToPlaceTest, AToolRubsWhereTheFingerIsHeldAndStaysInHand) {
    Open(0, 2.5);
    int i = 0;
    for (const char* part :
         {"car_door", "car_mirror", "car_headlight", "car_bumper", "car_wheel_rear", "car_wheel_front"}) {
        const std::string n = std::to_string(i++);
        Place(*At("DragObjects-" + n + "-" + n), *At("Canvas/CarWashCard/CarWash/CarDirty/" + n));
        ASSERT_TRUE(At(std::string(part) + "_placed")->ActiveSelf()) << part;
    }
    w.Advance(2.0);
    // The cleaning manager names its tools by their index.
    GameObject* tool = At("Canvas/CarWashCard/CarWash/0");
    GameObject* tip = At("ToolTip 0");
    ASSERT_TRUE(tool && tip && tool->ActiveInHierarchy());
    const glm::vec2 grip = Where(*tool) - Where(*tip);

    TapAt(*tool);
    ASSERT_EQ(Picked(), tool);
    for (const char* spot : {"Dust 0", "Dust 2"}) {
        GameObject* dust = At(spot);
        Input::InjectPointerDown(TestWorld::WorldToScreen(Where(*dust) + grip));
        w.Advance(1.5);
        Input::InjectPointerUp();
        w.Advance(0.5);
        EXPECT_LT(Alpha(dust), 0.8f) << spot;
        EXPECT_EQ(Picked(), tool) << spot;
    }
    TapAt(*tool);
    EXPECT_EQ(Picked(), nullptr);
}

} // namespace
} // namespace sudsy::test
