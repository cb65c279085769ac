#include <gtest/gtest.h>

#include <algorithm>

#include "core/audio_manager.h"
#include "core/pref_keys.h"
#include "flow/scene_activity.h"
#include "platform/audio/audio_clip.h"
#include "platform/device/build_settings.h"
#include "platform/prefs/prefs.h"
#include "platform/render/bitmap.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

// The game's own scenes, from a fresh store.
class GameScenesTest : public ::testing::Test {
protected:
    void Open(const std::string& scene) {
        ASSERT_TRUE(w.LoadScene(scene));
        w.Step();
    }
    void TapObject(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        w.Tap(glm::vec2(object->GetTransform().Position()));
    }

    TestWorld w;
};

TEST_F(GameScenesTest, ALockedCardRefusesATapWhileTheCardsFlyIn) {
    Open("menu");
    w.Advance(0.8);
    TapObject("Card 1");
    w.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "menu");
    EXPECT_FALSE(Prefs::HasKey(PrefKeys::kGrade));
}

// Opened straight on a fresh store, every part of the level scene reads the same grade: the car wash with its own
// instruction.
TEST_F(GameScenesTest, TheLevelSceneOnAFreshStoreIsTheCarWashThroughout) {
    Open("L1");
    const Text* bubble = nullptr;
    for (int g = 0; g < 4; ++g) {
        GameObject* popup = GameObject::Find("Popup " + std::to_string(g));
        EXPECT_EQ(popup != nullptr, g == 0) << "popup " << g;
        if (popup) {
            bubble = GameObject::Find("PopupText " + std::to_string(g))->GetComponent<Text>();
        }
    }
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->text, "Let's wash the car!");
}

// The sound player survives from the splash with the home tune; every scene switches to its own.
TEST_F(GameScenesTest, EachScenePlaysItsOwnTune) {
    Open("splash");
    w.Advance(2.5);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "menu");
    struct Case {
        const char* scene;
        const char* tune;
    };
    for (const Case& c : {Case{"menu", "bgm_home"}, Case{"L1", "bgm_level"}, Case{"HomeTitle", "bgm_home"},
                          Case{"L1", "bgm_level"}, Case{"menu", "bgm_home"}}) {
        SCOPED_TRACE(c.scene);
        Open(c.scene);
        w.Advance(0.5);
        const AudioSource* music = GameObject::FindWithTag("Audio")->GetComponent<AudioManager>()->bgmSrc.get();
        ASSERT_NE(music, nullptr);
        ASSERT_NE(music->Clip(), nullptr);
        EXPECT_EQ(music->Clip()->Name(), c.tune);
        EXPECT_TRUE(music->IsPlaying());
    }
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

// The first run's notice for grown-ups takes every touch until it is answered: the cards beside it stay shut.
TEST_F(GameScenesTest, TheNoticeForGrownUpsTakesEveryTouchUntilAnswered) {
    Open("menu");
    w.Advance(2.0);
    ASSERT_NE(GameObject::Find("TermsPanel"), nullptr);
    TapObject("Card 0");
    w.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "menu");
    EXPECT_FALSE(Prefs::HasKey(PrefKeys::kGrade));
    EXPECT_NE(GameObject::Find("TermsPanel"), nullptr);

    TapObject("TermsOk");
    EXPECT_EQ(GameObject::Find("TermsPanel"), nullptr);
    TapObject("Card 0");
    w.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "L1");
}

// While its picture has not come, the promotion panel's text must still stand out from what is behind it.
TEST_F(GameScenesTest, ThePromotionPanelIsReadableBeforeItsPictureComes) {
    BuildSettings settings = BuildSettings::Get();
    settings.promotionFeedUrl = "file://feeds/no_such_feed.xml";
    BuildSettings::Override(settings);
    Open("HomeTitle");
    w.Step(5);
    GameObject* panel = nullptr;
    w.world().ForEachObject([&](GameObject& object) {
        panel = object.Name() == "PromotionPanel" ? &object : nullptr;
        return panel == nullptr;
    });
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    w.Step();
    GameObject* text = GameObject::Find("PromoLoading");
    ASSERT_NE(text, nullptr);
    const Bitmap shot = w.render().Capture();
    BuildSettings::ClearOverride();
    // The brightest and the darkest pixel across the middle of the line of text.
    const glm::vec2 centre = TestWorld::WorldToScreen(glm::vec2(text->GetTransform().Position()));
    int darkest = 255 * 3;
    int brightest = 0;
    for (int x = static_cast<int>(centre.x) - 250; x <= static_cast<int>(centre.x) + 250; ++x) {
        for (int y = static_cast<int>(centre.y) - 15; y <= static_cast<int>(centre.y) + 15; ++y) {
            const auto pixel = shot.At(x, y);
            const int sum = pixel[0] + pixel[1] + pixel[2];
            darkest = std::min(darkest, sum);
            brightest = std::max(brightest, sum);
        }
    }
    EXPECT_GT(brightest - darkest, 3 * 120) << "the text does not stand out from its background";
}

// After a finish the hippo's bubble praises, over the place where it gave the instruction.
TEST_F(GameScenesTest, AFinishedLevelPraisesInTheSpeechBubble) {
    Open("L1");
    w.Advance(0.5);
    EXPECT_EQ(GameObject::Find("PraiseText"), nullptr) << "no praise before the finish";
    GameObject::Find("LevelFlow")->GetComponent<SceneActivity>()->LevelFinished1();
    w.Step();
    GameObject* praise = GameObject::Find("PraiseBubble");
    ASSERT_NE(praise, nullptr);
    EXPECT_EQ(GameObject::Find("PraiseText")->GetComponent<Text>()->text, "Well done!");
    EXPECT_EQ(praise->GetTransform().Position(), GameObject::Find("Popup 0")->GetTransform().Position());
}

// Leaving a level unfinished through its doors leads to a title screen that praises nothing.
TEST_F(GameScenesTest, LeavingALevelUnfinishedIsNotPraised) {
    Open("L1");
    w.Advance(0.5);
    TapObject("DoorsButton");
    w.Advance(1.5);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "HomeTitle");
    w.world().ForEachObject([](GameObject& object) {
        if (const Text* text = object.GetComponent<Text>(); text && object.ActiveInHierarchy()) {
            EXPECT_EQ(text->text.find("Well done"), std::string::npos) << object.Name();
        }
        return true;
    });
}

} // namespace
} // namespace sudsy::test
