/*
 * Drives pop-up panels, the exit question and the store link in a small simulated world and checks
 * what a player would see and hear. Each test loads a scene built from JSON, calls a component or
 * injects a key, moves time on with Advance or Step, then reads transforms, alpha and active
 * flags. Clicks, banner calls and opened links come from recorders shared through static calls, so
 * they are cleared or switched on before the action that counts. The waits matter: a panel takes
 * about 0.4 s to open or close, and a close asked for during the opening is ignored.
 */
#include "flow/exit_panel.h"
#include "flow/panel_control.h"
#include "flow/panel_handler.h"
#include "flow/rate_us_control.h"

#include <gtest/gtest.h>

#include "flow_test_support.h"
#include "platform/ads/ads_service.h"
#include "platform/device/build_settings.h"
#include "platform/device/url_opener.h"
#include "platform/input/input.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"

namespace sudsy {
namespace {

using namespace flow_test;

// An inactive panel: a backdrop image with its content as first child.
Json Panel(const std::string& id, Json extra = Json::object()) {
    // Keys in extra replace whole entries rather than merging into them, so a caller that passes
    // its own components must list the Image again, because Alpha reads the fade from it.
    Json panel =
        Obj(id, {{"active", false}, {"components", {{{"type", "Image"}}}}, {"children", {Obj(id + "Content")}}});
    panel.update(extra);
    return panel;
}

int AdCalls(const std::string& call) {
    return static_cast<int>(AdsService::Current()->Recorder().Lines("admob call " + call).size());
}

// Reads the fade from the canvas renderer, not from the image's colour. The panel must carry an
// Image, as those built by Panel do; the pointer is used unchecked.
float Alpha(GameObject& panel) {
    return panel.GetComponent<Image>()->GetCanvasRenderer().GetAlpha();
}

// Puts PanelHandler and PanelControl on one object, wired to the same panels, so a test can ask
// either of them. The panels and the slider start inactive, which lets a test see an opening as a
// change of the active flag.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Json handler = {{"type", "PanelHandler"},
                        {"privacyPanel", RefTo("privacy")},
                        {"moregamePanel", RefTo("more")},
                        {"bigAdPanel", RefTo("big")},
                        {"learnMorePanel", RefTo("learn")}};
        // This one gets no learnMorePanel, which is why NamesChooseThePanels expects the name
        // "Learn" to open nothing through it.
        Json control = {{"type", "PanelControl"},
                        {"panelHndlr", RefTo("Handler")},
                        {"privacyPanel", RefTo("privacy")},
                        {"moregamePanel", RefTo("more")},
                        {"bigAdPanel", RefTo("big")}};
        ASSERT_TRUE(Load(
            w, Scene({Obj("Ads", {{"components", {{{"type", "AdMobManager"}}}}}),
                      Obj("Handler", {{"components", {handler, control}}}), Panel("privacy"), Panel("more"),
                      Panel("big"), Panel("learn"), Obj("slider", {{"active", false}, {"position", {1, 2, 0}}})})));
        // The sound facade finds its player 0.3 s after it starts.
        w.Advance(0.35);
        // The pointer belongs to the loaded scene and is good only while that scene stays. The
        // recorders are cleared after the wait, so whatever starting up recorded is not counted by
        // a test.
        handler_ = Find(w, "Handler")->GetComponent<PanelHandler>();
        AudioRecorder::Clear();
        AdsService::Current()->Recorder().Clear();
    }

    GameObject& Get(const std::string& name) { return *Find(w, name); }

    test::TestWorld w;
    PanelHandler* handler_ = nullptr;
};

TEST_F(PanelTest, OpeningSpinsTheContentInAndFadesTheBackdropOnce) {
    GameObject& panel = Get("privacy");
    GameObject& content = Get("privacyContent");
    handler_->ShowPanel("Privacy");
    EXPECT_TRUE(panel.ActiveSelf());
    // The starting pose is set inside the call itself: no time has passed yet, so a panel that
    // waited for the next frame would flash at full size.
    EXPECT_EQ(content.GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_NEAR(content.GetTransform().EulerAngles().z, 180.0f, 1e-3f);
    EXPECT_EQ(Alpha(panel), 0.0f);
    EXPECT_EQ(Plays("btnClickSrc"), 1);
    EXPECT_EQ(AdCalls("RemoveBanner"), 1);

    // Half the size after 0.2 s means the opening runs for about 0.4 s; the next 0.25 s brings the
    // total to 0.45 s, just past the end.
    w.Advance(0.2);
    EXPECT_NEAR(content.GetTransform().LocalScale().x, 0.5f, 0.05f);
    w.Advance(0.25);
    EXPECT_EQ(content.GetTransform().LocalScale(), glm::vec3(1.0f));
    // The spin may end on a full turn instead of zero, so 360 degrees has to count as 0.
    EXPECT_NEAR(std::fmod(content.GetTransform().EulerAngles().z, 360.0f), 0.0f, 1e-3f);
    EXPECT_EQ(Alpha(panel), 1.0f);

    handler_->ShowPanel("Privacy");
    EXPECT_EQ(Plays("btnClickSrc"), 1) << "an open panel is not opened again";
    EXPECT_EQ(content.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(PanelTest, ClosingShrinksThePanelAwayButNotWhileItIsAnimating) {
    GameObject& panel = Get("privacy");
    GameObject& content = Get("privacyContent");
    handler_->ShowPanel("Privacy");
    w.Advance(0.2);
    // Asked for 0.2 s into the opening. The 0.3 s that follow would be enough for a close to
    // finish as well, so the panel still standing shows that the request was dropped, not queued.
    handler_->HidePanel("Privacy");
    EXPECT_EQ(AdCalls("ShowBannerRelative"), 1) << "the banner comes back even when the close is ignored";
    w.Advance(0.3);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(content.GetTransform().LocalScale(), glm::vec3(1.0f)) << "the opening ran to its end";

    handler_->HidePanel(&panel);
    w.Advance(0.2);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_LT(Alpha(panel), 1.0f);
    w.Advance(0.25);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(content.GetTransform().LocalScale(), glm::vec3(0.0f));

    handler_->HidePanel(&panel);
    w.Step();
    EXPECT_FALSE(panel.ActiveSelf()) << "closing a closed panel does not show it";
}

// The race pauses at time scale 0; the exit question opened over it must still grow in and go away, or it
// stands invisible over the screen and takes every touch.
TEST_F(PanelTest, PanelsOpenAndCloseWhileTheGameIsPaused) {
    GameObject& panel = Get("privacy");
    GameObject& content = Get("privacyContent");
    // Advance still moves the animations at scale 0, so they must run on unscaled time. The scale
    // is set through a static call and is put back at the end for whatever runs next.
    Time::SetTimeScale(0.0f);
    handler_->ShowPanel("Privacy");
    w.Advance(0.45);
    EXPECT_EQ(content.GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(Alpha(panel), 1.0f);
    handler_->HidePanel(&panel);
    w.Advance(0.45);
    EXPECT_FALSE(panel.ActiveSelf());
    Time::SetTimeScale(1.0f);
}

TEST_F(PanelTest, NamesChooseThePanels) {
    // A nullptr means that no panel may open. Names are matched by exact case, so "privacy" opens
    // nothing although an object has that very id.
    struct Case {
        const char* name;
        const char* byHandler;
        const char* byControl;
    };
    const Case cases[] = {{"Privacy", "privacy", "privacy"}, {"Moregame", "more", "more"},  {"BigAd", "big", "big"},
                          {"Learn", "learn", nullptr},       {"privacy", nullptr, nullptr}, {"", nullptr, nullptr}};
    const char* panels[] = {"privacy", "more", "big", "learn"};
    PanelControl* control = Get("Handler").GetComponent<PanelControl>();
    for (const Case& c : cases) {
        for (bool useControl : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (useControl ? " by PanelControl" : " by PanelHandler"));
            useControl ? control->ShowPanel(c.name) : handler_->ShowPanel(c.name);
            const char* expected = useControl ? c.byControl : c.byHandler;
            for (const char* panel : panels) {
                EXPECT_EQ(Get(panel).ActiveSelf(), expected != nullptr && std::string(expected) == panel) << panel;
                // Switching the panel off directly skips the closing animation, so the next name
                // starts from four closed panels without a wait.
                Get(panel).SetActive(false);
            }
        }
    }
}

TEST_F(PanelTest, ObjectsSlideInAndOutAlongOneAxis) {
    GameObject& slider = Get("slider");
    // Slides from 5 on the x axis to the authored x of 1 in one second, so halfway it stands at (5
    // + 1) / 2 = 3. The other axis keeps its authored value throughout.
    handler_->ShowObj(&slider, "x", 21, 5.0f, 1.0f);
    EXPECT_TRUE(slider.ActiveSelf());
    EXPECT_EQ(slider.GetTransform().Position(), glm::vec3(5, 2, 0));
    w.Advance(0.5);
    EXPECT_NEAR(slider.GetTransform().Position().x, 3.0f, 0.1f);
    EXPECT_EQ(slider.GetTransform().Position().y, 2.0f);
    w.Advance(0.55);
    EXPECT_EQ(slider.GetTransform().Position(), glm::vec3(1, 2, 0));

    // From y 2 to -4, so the halfway point is -1. Had the second call been taken, the object would
    // still be on its way to 10 and active at 1.05 s.
    handler_->HideObj(&slider, "y", 21, -4.0f, 1.0f);
    w.Advance(0.5);
    EXPECT_TRUE(slider.ActiveSelf());
    EXPECT_NEAR(slider.GetTransform().Position().y, -1.0f, 0.1f);
    handler_->HideObj(&slider, "y", 21, 10.0f, 1.0f);
    w.Advance(0.55);
    EXPECT_FALSE(slider.ActiveSelf()) << "the second slide-out, asked for mid-way, was ignored";
    EXPECT_EQ(slider.GetTransform().Position(), glm::vec3(1, 2, 0)) << "back where it started, for the next slide in";
}

// The exit question on an object tagged "GameController", with its panel handler on the same object or on an object
// of the scene beside it.
Json ExitScene(const std::string& marker, bool handlerBeside = false) {
    // The marker is an empty object whose name tells which scene is loaded. The question is a
    // child of the exit object, so it goes wherever that object goes.
    const std::string handler = handlerBeside ? "Handler" : "Exit";
    Json exit = {{"type", "ExitPanel"}, {"panelCtrl", RefTo(handler)}, {"panel", RefTo("question")}};
    Json components = {exit};
    std::vector<Json> objects{Obj(marker)};
    if (handlerBeside) {
        objects.push_back(Obj("Handler", {{"components", {{{"type", "PanelHandler"}}}}}));
    } else {
        components.push_back({{"type", "PanelHandler"}});
    }
    objects.push_back(
        Obj("Exit", {{"tag", "GameController"}, {"components", components}, {"children", {Panel("question")}}}));
    return Scene(objects);
}

class ExitPanelTest : public ::testing::Test {
protected:
    // Press and release each get a frame of their own, so the next call is seen as a fresh press
    // and not as a key still held.
    void PressBack() {
        Input::InjectKey(Key::Escape, true);
        w.Step();
        Input::InjectKey(Key::Escape, false);
        w.Step();
    }

    test::TestWorld w;
};

TEST_F(ExitPanelTest, BackOpensTheQuestionOnceUntilItIsClosed) {
    ASSERT_TRUE(Load(w, ExitScene("home")));
    w.Advance(0.35);
    ExitPanel* exit = Find(w, "Exit")->GetComponent<ExitPanel>();
    GameObject& question = *Find(w, "question");

    AudioRecorder::Clear();
    PressBack();
    EXPECT_TRUE(question.ActiveSelf());
    EXPECT_TRUE(exit->isPanelIn);
    EXPECT_EQ(Plays("btnClickSrc"), 1);
    w.Advance(0.5);
    PressBack();
    EXPECT_EQ(Plays("btnClickSrc"), 1) << "a second Back does nothing";

    // isPanelIn drops at once, but the panel itself needs the closing animation to end, hence the
    // wait before Back is tried again.
    exit->ClosePanel();
    EXPECT_FALSE(exit->isPanelIn);
    w.Advance(0.5);
    EXPECT_FALSE(question.ActiveSelf());
    PressBack();
    EXPECT_TRUE(question.ActiveSelf()) << "Back works again";
    EXPECT_EQ(Plays("btnClickSrc"), 2);
}

TEST(ExitPanelSurvivalTest, TheFirstSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    for (bool handlerBeside : {false, true}) {
        SCOPED_TRACE(handlerBeside ? "the handler lives in each scene" : "the handler goes with the exit panel");
        // Each pass needs its own world, or the exit panel that survived the first pass would be
        // counted in the second.
        test::TestWorld w;
        ASSERT_TRUE(Load(w, ExitScene("first", handlerBeside), "first"));
        w.Step();
        // Held as a Ref so that it can be tested after the second load: it turns false if the
        // object was destroyed, where a raw pointer would dangle.
        const Ref<ExitPanel> first = Find(w, "Exit")->GetComponent<ExitPanel>();
        ASSERT_TRUE(Load(w, ExitScene("second", handlerBeside), "second"));
        w.Step();
        EXPECT_EQ(Find(w, "first"), nullptr);
        ASSERT_TRUE(first);
        int exits = 0;
        w.world().ForEachObject([&](GameObject& object) {
            exits += object.GetComponent<ExitPanel>() != nullptr;
            return true;
        });
        EXPECT_EQ(exits, 1);

        // With the handler beside it, the one the panel was wired to went with the first scene, so
        // this opening has to go through the handler of the second.
        Input::InjectKey(Key::Escape, true);
        w.Step(2);
        EXPECT_TRUE(first->panel->ActiveSelf()) << "Back opens the question on the next screen too";
        Input::InjectKey(Key::Escape, false);
        w.Step();
    }
}

TEST_F(ExitPanelTest, ExitApplicationQuitsTheGame) {
    ASSERT_TRUE(Load(w, ExitScene("home")));
    w.Step();
    EXPECT_FALSE(w.engine().QuitRequested());
    Find(w, "Exit")->GetComponent<ExitPanel>()->ExitApplication();
    EXPECT_TRUE(w.engine().QuitRequested());
}

TEST(RateUsControlTest, OpensTheStorePageOfTheApplication) {
    struct Case {
        std::string bundleIdentifier;
        std::string url;
        bool error;
    };
    // An empty identifier falls back to this page silently. One containing "&", which would add a
    // parameter to the link, is replaced by it too but logs an error.
    const std::string ours = "market://details?id=" + BuildSettings::ApplicationId();
    const Case cases[] = {{"", ours, false},
                          {"com.example.kids_game", "market://details?id=com.example.kids_game", false},
                          {"com.x&referrer=evil", ours, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundleIdentifier);
        test::TestWorld w;
        UrlOpener::SetRecording(true);
        ASSERT_TRUE(Load(
            w, Scene({Obj("Rate",
                          {{"components", {{{"type", "RateUsControl"}, {"bundleIdentifier", c.bundleIdentifier}}}}})},
                     false)));
        w.Step();
        Find(w, "Rate")->GetComponent<RateUsControl>()->RateUs();
        const auto opened = UrlOpener::Recorded();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].url, c.url);
        EXPECT_TRUE(opened[0].opened);
        EXPECT_EQ(w.Errors().empty(), !c.error);
        UrlOpener::SetRecording(false);
    }
}

} // namespace
} // namespace sudsy
