#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include "core/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/input/app_focus.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

struct Leaving {
    const char* name;
    Uint32 leave;
    Uint32 back;
    bool windowEvent;
};

GameObject* AtPath(TestWorld& w, const std::string& path) {
    GameObject* found = nullptr;
    w.world().ForEachObject([&](GameObject& object) {
        found = object.Path() == path ? &object : found;
        return found == nullptr;
    });
    return found;
}

class BackgroundTest : public testing::TestWithParam<Leaving> {};

void Push(Uint32 type, bool windowEvent) {
    SDL_Event event{};
    if (windowEvent) {
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(type);
    } else {
        event.type = type;
    }
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// The car wash, a part held over its place on the car when the game goes away: the part goes home instead of onto
// the car, music and time stop; coming back the music goes on, time runs, and the part can be put on the car.
TEST_P(BackgroundTest, GoingAwayMidDragSendsThePartHomeAndPausesUntilTheGameComesBack) {
    const Leaving& c = GetParam();
    TestWorld w;
    Prefs::SetInt(PrefKeys::kGrade, 0);
    ASSERT_TRUE(w.LoadScene("L1"));
    w.Advance(2.5);
    GameObject* part = GameObject::Find("DragObjects-0-0");
    GameObject* placed = AtPath(w, "Canvas/CarWashCard/CarWash/CarDirty/car_door_placed");
    // The cleaning manager names the places by their index.
    GameObject* slot = AtPath(w, "Canvas/CarWashCard/CarWash/CarDirty/0");
    const auto* music = GameObject::Find("Music")->GetComponent<AudioSource>();
    ASSERT_TRUE(part && placed && slot && music);
    ASSERT_TRUE(music->IsPlaying());
    const glm::vec3 home = part->GetTransform().Position();

    Input::InjectPointerDown(TestWorld::WorldToScreen(home));
    w.Step();
    for (int i = 1; i <= 10; ++i) {
        const glm::vec2 at = glm::mix(glm::vec2(home), glm::vec2(slot->GetTransform().Position()), i / 10.0f);
        Input::InjectPointerMove(TestWorld::WorldToScreen(at));
        w.Step();
    }
    ASSERT_LT(glm::distance(glm::vec2(part->GetTransform().Position()), glm::vec2(slot->GetTransform().Position())),
              0.1f);

    Push(c.leave, c.windowEvent);
    w.Step(3);
    EXPECT_TRUE(AppFocus::Away()) << c.name;
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f) << c.name;
    EXPECT_TRUE(music->IsPaused()) << c.name;
    EXPECT_LT(glm::distance(glm::vec2(part->GetTransform().Position()), glm::vec2(home)), 0.05f) << c.name;
    EXPECT_FALSE(placed->ActiveSelf()) << c.name;
    // The release that the lost focus brings is no drop either.
    Input::InjectPointerUp(TestWorld::WorldToScreen(slot->GetTransform().Position()));
    w.Step(2);
    EXPECT_FALSE(placed->ActiveSelf()) << c.name;

    Push(c.back, c.windowEvent);
    w.Step();
    EXPECT_FALSE(AppFocus::Away()) << c.name;
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << c.name;
    EXPECT_TRUE(music->IsPlaying()) << c.name;
    EXPECT_FALSE(music->IsPaused()) << c.name;
    w.Advance(0.5);
    w.DragObject(*part, *slot);
    w.Step(2);
    EXPECT_TRUE(placed->ActiveSelf()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Leavings, BackgroundTest,
    testing::Values(Leaving{"focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, true},
                    Leaving{"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, true},
                    Leaving{"background", SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND, false}),
    [](const testing::TestParamInfo<Leaving>& info) { return std::string(info.param.name); });

} // namespace
} // namespace sudsy::test
