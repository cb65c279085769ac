#include <gtest/gtest.h>

#include "ads/ads_test_support.h"
#include "ads/ads_xml_loader.h"
#include "ads/xml_loader.h"
#include "flow/parental_gate.h"
#include "platform/device/build_settings.h"
#include "platform/device/url_opener.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

// Every way out of the shipped scenes waits behind its grown-up question; the opener records instead of launching.
class ParentalGateScenesTest : public ::testing::Test {
protected:
    void SetUp() override { UrlOpener::SetRecording(true); }
    void TearDown() override { UrlOpener::SetRecording(false); }

    void TapObject(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        w.Tap(glm::vec2(object->GetTransform().Position()));
        w.Step();
    }
    // Any object of that name, active or not.
    GameObject& Any(const std::string& name) {
        GameObject* object = nullptr;
        w.world().ForEachObject([&](GameObject& o) {
            object = o.Name() == name ? &o : nullptr;
            return object == nullptr;
        });
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    ParentalGate& Gate(const std::string& name) { return *Any(name).GetComponent<ParentalGate>(); }
    // Asks the gate through the way out's button and taps a wrong digit, then asks again and answers.
    void RefuseThenPass(const std::string& button, const std::string& gateName) {
        ParentalGate& gate = Gate(gateName);
        TapObject(button);
        ASSERT_TRUE(gate.IsOpen());
        // The backdrop takes every touch: the way out's own button under it does nothing.
        TapObject(button);
        EXPECT_TRUE(gate.IsOpen());
        TapObject(gateName + "Key " + std::to_string((gate.digits[0] + 1) % 10));
        EXPECT_FALSE(gate.IsOpen());
        EXPECT_TRUE(UrlOpener::Recorded().empty());

        TapObject(button);
        ASSERT_TRUE(gate.IsOpen());
        for (const int digit : gate.digits) {
            TapObject(gateName + "Key " + std::to_string(digit));
        }
        EXPECT_FALSE(gate.IsOpen());
    }
    void OpenMenu() {
        ASSERT_TRUE(w.LoadScene("menu"));
        w.Advance(2.0);
        // The notice for grown-ups, on the first run only.
        if (GameObject::Find("TermsOk") != nullptr) {
            TapObject("TermsOk");
        }
    }

    TestWorld w;
};

TEST_F(ParentalGateScenesTest, HomeScreenLinksOpenOnlyForTheRightAnswer) {
    struct Case {
        const char* before; // opens the panel that holds the way out
        const char* button;
        const char* gate;
        std::string url;
    };
    const Case cases[] = {
        {nullptr, "PrivacyButton", "PrivacyGate", BuildSettings::PrivacyPolicyUrl()},
        {nullptr, "RateButton", "RateGate", "market://details?id=" + BuildSettings::ApplicationId()},
        // The second game of the bundled feed (assets/feeds/more_games.xml): the gate hands the icon's number on.
        {"MoreGamesButton", "IconSlot 1", "MoreGamesGate",
         "https://play.google.com/store/apps/details?id=com.sudsy.duckbath"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        UrlOpener::SetRecording(true);
        OpenMenu();
        if (c.before) {
            TapObject(c.before);
            // The feed comes from the bundled file on a fetcher thread.
            const XMLLoader& feed = *Any("MoreGamesFeed").GetComponent<XMLLoader>();
            ASSERT_TRUE(ads_test::StepUntil(w, [&] { return !feed.moreGames1.empty(); }));
        }
        RefuseThenPass(c.button, c.gate);
        const auto opened = UrlOpener::Recorded();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].url, c.url);
    }
}

TEST_F(ParentalGateScenesTest, ProgressIsResetOnlyForTheRightAnswer) {
    OpenMenu();
    Prefs::SetInt("level", 3);
    ParentalGate& gate = Gate("ResetGate");
    TapObject("ResetButton");
    TapObject("ResetGateKey " + std::to_string((gate.digits[0] + 1) % 10));
    w.Advance(1.0);
    EXPECT_EQ(Prefs::GetInt("level"), 3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "menu");

    RefuseThenPass("ResetButton", "ResetGate");
    w.Advance(2.0);
    EXPECT_FALSE(Prefs::HasKey("level"));
}

TEST_F(ParentalGateScenesTest, ThePromotionPanelsLinkOpensOnlyForTheRightAnswer) {
    ASSERT_TRUE(w.LoadScene("HomeTitle"));
    w.Step(5);
    Any("PromotionPanel").SetActive(true);
    const AdsXMLLoader& feed = *Any("PromoFeed").GetComponent<AdsXMLLoader>();
    ASSERT_TRUE(ads_test::StepUntil(w, [&] { return !feed.moreGames.empty(); }));
    RefuseThenPass("GamePicture", "PromoGate");
    EXPECT_EQ(UrlOpener::Recorded().size(), 1u);
}

} // namespace
} // namespace sudsy::test
