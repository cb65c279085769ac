// The parts of the race's screens that the shipped scenes leave unused: the scroll stops and the settings loader.
#include <string>

#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "platform/ui/scroll_rect.h"
#include "race/selection/selection.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

// Two scroll views whose content is three times their width.
constexpr const char* kScrollers = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "bikes", "name": "Bikes", "rect": {"size": [600, 300]},
     "components": [{"type": "ScrollRect", "content": "#bikeCards", "vertical": false, "inertia": false}],
     "children": [{"id": "bikeCards", "name": "BikeCards", "rect": {"size": [1800, 300]}}]},
    {"id": "tracks", "name": "Tracks", "rect": {"size": [600, 300]},
     "components": [{"type": "ScrollRect", "content": "#trackCards", "vertical": false, "inertia": false}],
     "children": [{"id": "trackCards", "name": "TrackCards", "rect": {"size": [1800, 300]}}]}]},
  {"name": "Screen", "components": [{"type": "Selection",
    "CarScroller": {"object": "#bikes", "component": "ScrollRect"},
    "LevelScroller": {"object": "#tracks", "component": "ScrollRect"}}]}
]})";

// Each case puts the track view at a start position, presses one arrow and expects both views at
// the same place. The stops are 0.098, 0.55 and 1.0. The left stop is not 0, so a left press from
// 0.0 still moves the view, to 0.098, while a right press from 1.0 leaves it where it is.
TEST(SelectionScrollTest, TheArrowsMoveBothViewsBetweenThreeStops) {
    struct Case {
        float from;
        bool right;
        float to;
    };
    const Case cases[] = {{0.0f, true, 0.55f},  {0.55f, true, 1.0f},    {1.0f, true, 1.0f},
                          {1.0f, false, 0.55f}, {0.55f, false, 0.098f}, {0.0f, false, 0.098f}};
    test::TestWorld w;
    ASSERT_TRUE(w.LoadSceneText(kScrollers));
    w.Step();
    Selection* screen = GameObject::Find("Screen")->GetComponent<Selection>();
    ScrollRect* bikes = GameObject::Find("Bikes")->GetComponent<ScrollRect>();
    ScrollRect* tracks = GameObject::Find("Tracks")->GetComponent<ScrollRect>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.right ? " right" : " left"));
        tracks->SetHorizontalNormalizedPosition(c.from);
        // The bikes start from 0.3 whatever the case. A right press must take them to 0.55 when
        // the tracks stand at 0.0 but to 1.0 when the tracks stand at 0.55, so the track view's
        // position has to pick the stop for both.
        bikes->SetHorizontalNormalizedPosition(0.3f);
        // No frame runs between the press and the checks, so the views have to reach the stop
        // within the call itself; a glide over several frames would fail here.
        c.right ? screen->SrollRight() : screen->SrollLeft();
        EXPECT_NEAR(tracks->HorizontalNormalizedPosition(), c.to, 1e-3f);
        EXPECT_NEAR(bikes->HorizontalNormalizedPosition(), c.to, 1e-3f);
    }
}

// A race scene's stored settings: a coin sound, a bike's engine and a music template.
constexpr const char* kRace = R"({"objects": [
  {"name": "Loader", "components": [{"type": "SettingsLoader", "distanceSlider": "#slider",
    "coinAudio": {"object": "#coin", "component": "AudioSource"}, "musicPrefab": "#music"}]},
  {"id": "slider", "name": "DistanceSlider"},
  {"id": "coin", "name": "CoinSound", "components": [{"type": "AudioSource", "volume": 0.7, "playOnAwake": false}]},
  {"id": "music", "name": "LevelMusic", "active": false,
   "components": [{"type": "AudioSource", "volume": 0.9, "playOnAwake": false}]},
  {"id": "bike", "name": "Bike", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
    {"type": "CarController", "isMobile": true, "EngineSoundS": {"object": "#bike", "component": "AudioSource"}},
    {"type": "AudioSource", "volume": 0.5, "playOnAwake": false}]}
]})";

// Active or not.
GameObject* FindAny(test::TestWorld& w, const std::string& name) {
    // The callback returns true to go on and false to end the walk. Each object that does not
    // match sets found back to null, so the result depends on stopping at the first match.
    GameObject* found = nullptr;
    w.world().ForEachObject([&](GameObject& object) {
        found = object.Name() == name ? &object : nullptr;
        return found == nullptr;
    });
    return found;
}

// The object must be there to be found and must carry an AudioSource, since neither result is
// checked. The test therefore asserts that the music copy exists before it asks for its volume.
float Volume(const char* name) {
    return GameObject::Find(name)->GetComponent<AudioSource>()->Volume();
}

// Each case stores its settings, loads the scene, runs three frames and compares the result with
// the row. With nothing stored the volumes stay at the scene's 0.7, 0.5 and 0.9, but the slider
// object, active in the scene, is expected to be switched off.
TEST(SettingsLoaderTest, StoredSettingsApplyAndAbsentOnesLeaveTheScene) {
    struct Case {
        const char* name;
        // In these rows 3 shows the slider and sets the coin sound to 1.0, while a stored 0 hides
        // the slider and a stored 1 silences the coins.
        int showDistance, coinAudio;
        float engine, music;
        bool slider;
        float coinVolume, engineVolume, musicVolume;
    };
    // -1: not stored.
    const Case cases[] = {{"nothing stored", -1, -1, -1.0f, -1.0f, false, 0.7f, 0.5f, 0.9f},
                          {"all on", 3, 3, 0.25f, 0.4f, true, 1.0f, 0.25f, 0.4f},
                          {"coins off", 0, 1, 0.0f, 0.0f, false, 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world per case brings a new in-memory preferences store, so the values of one row
        // cannot reach the next.
        test::TestWorld w;
        // showDistance alone decides whether all four settings are stored, so a row is either
        // fully stored or fully absent. They are written before the load, so they are in place
        // however early the loader reads them.
        if (c.showDistance >= 0) {
            Prefs::SetInt(PrefKeys::kShowDistance, c.showDistance);
            Prefs::SetInt(PrefKeys::kCoinAudio, c.coinAudio);
            Prefs::SetFloat(PrefKeys::kEngineVolume, c.engine);
            Prefs::SetFloat(PrefKeys::kMusicVolume, c.music);
        }
        ASSERT_TRUE(w.LoadSceneText(kRace));
        w.Step(3);
        // Two of the three cases expect the slider to be inactive, hence the search that covers
        // inactive objects too.
        GameObject* slider = FindAny(w, "DistanceSlider");
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->ActiveSelf(), c.slider);
        EXPECT_FLOAT_EQ(Volume("CoinSound"), c.coinVolume);
        EXPECT_FLOAT_EQ(Volume("Bike"), c.engineVolume);
        // The template in the scene is inactive and keeps its own name; the object under test is
        // the copy made from it, which has the suffix.
        GameObject* music = GameObject::Find("LevelMusic(Clone)");
        ASSERT_NE(music, nullptr);
        EXPECT_FLOAT_EQ(Volume("LevelMusic(Clone)"), c.musicVolume);

        // It lasts over the next load, and no second copy is made.
        ASSERT_TRUE(w.LoadSceneText(kRace));
        w.Step(3);
        int copies = 0;
        // Walks all objects instead of stopping at a match, because a second copy is just what
        // must be noticed. The comparison adds 1 or 0.
        w.world().ForEachObject([&copies](GameObject& object) {
            copies += object.Name() == "LevelMusic(Clone)";
            return true;
        });
        EXPECT_EQ(copies, 1);
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
    }
}

} // namespace
} // namespace sudsy
