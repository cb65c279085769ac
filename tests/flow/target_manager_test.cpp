/*
 * Takes a TargetManager panel of six locks and six buttons through one level end and checks that
 * the stored string, the locks and the panel's visibility each change at the right moment.
 * LoadPanel builds the scene and keeps the component in panel, while OpenTargets and PanelAlpha
 * read the outcome back from the game objects. The store has to be filled before LoadPanel,
 * because the panel is compared with it straight after loading.
 */
#include "flow/target_manager.h"

#include <gtest/gtest.h>

#include "flow_test_support.h"
#include "platform/prefs/prefs.h"

namespace sudsy {
namespace {

using namespace flow_test;

class TargetManagerTest : public ::testing::Test {
protected:
    void LoadPanel() {
        std::vector<Json> objects;
        const auto locks = Ids("lock", 6);
        const auto btns = Ids("btn", 6);
        for (int i = 0; i < 6; ++i) {
            objects.push_back(Obj(locks[i]));
            objects.push_back(Obj(btns[i]));
        }
        objects.push_back(Obj("more"));
        objects.push_back(Obj("done", {{"active", false}}));
        objects.push_back(Obj("Targets", {{"components",
                                           {{{"type", "TargetManager"},
                                             {"levelMode", "Stars"},
                                             {"locks", Refs(locks)},
                                             {"btns", Refs(btns)},
                                             {"texts", Refs({"more", "done"})}}}}}));
        ASSERT_TRUE(Load(w, Scene(objects, false)));
        w.Step();
        panel = Find(w, "Targets")->GetComponent<TargetManager>();
    }

    // '1' for every target shown open: lock hidden, button touchable.
    std::string OpenTargets() {
        std::string open;
        for (int i = 0; i < 6; ++i) {
            const bool unlocked = !Find(w, "lock" + std::to_string(i))->ActiveSelf();
            // Lock and button must agree, so a hidden lock over a dead button fails here even when
            // the string matches.
            EXPECT_EQ(unlocked, Touchable(*Find(w, "btn" + std::to_string(i)))) << "target " << i;
            open += unlocked ? '1' : '0';
        }
        return open;
    }

    float PanelAlpha() {
        const CanvasGroup* group = Find(w, "Targets")->GetComponent<CanvasGroup>();
        // Without a CanvasGroup nothing dims the panel, so a missing one counts as fully opaque.
        return group ? group->alpha : 1.0f;
    }

    test::TestWorld w;
    TargetManager* panel = nullptr;
};

TEST_F(TargetManagerTest, LevelEndCheckOpensTheNextTargetThenTheLocksFollow) {
    struct Case {
        const char* stored; // nullptr: a fresh store
        const char* before;
        const char* after;
    };
    // A fresh store opens the first target only. The check then turns the first 0 into a 1, as
    // 111000 becomes 111100, and a full 111111 stays at six digits.
    const Case cases[] = {
        {nullptr, "100000", "110000"},
        {"111000", "111000", "111100"},
        {"111111", "111111", "111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "fresh store");
        // The store outlives a case and the fresh-store case sets nothing itself, so leftovers
        // must go before the panel loads.
        Prefs::DeleteAll();
        if (c.stored) {
            Prefs::SetString("Stars", c.stored);
        }
        LoadPanel();
        EXPECT_EQ(Prefs::GetString("Stars"), c.before);
        EXPECT_EQ(OpenTargets(), c.before);
        EXPECT_TRUE(Find(w, "more")->ActiveSelf());
        EXPECT_FALSE(Find(w, "done")->ActiveSelf());

        panel->HidePop();
        EXPECT_EQ(PanelAlpha(), 0.0f);
        EXPECT_FALSE(Touchable(*Find(w, "Targets")));

        panel->LevelEndCheck();
        EXPECT_EQ(Prefs::GetString("Stars"), c.after);
        EXPECT_FALSE(Find(w, "more")->ActiveSelf());
        EXPECT_TRUE(Find(w, "done")->ActiveSelf());
        EXPECT_EQ(PanelAlpha(), 1.0f);
        EXPECT_TRUE(Touchable(*Find(w, "Targets")));
        // 0.25 s falls short of the delay and another 0.1 s makes 0.35 s, so the two checks
        // bracket the moment the locks change.
        w.Advance(0.25);
        EXPECT_EQ(OpenTargets(), c.before) << "the locks follow 0.3 s later";
        w.Advance(0.1);
        EXPECT_EQ(OpenTargets(), c.after);
    }
}

} // namespace
} // namespace sudsy
