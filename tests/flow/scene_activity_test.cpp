/*
 * Plays a level scene through SceneActivity and checks its steps, pop-ups, stored progress,
 * activity chain, closing doors and drag and drop. LevelScene builds the objects as JSON, and
 * LoadLevel loads them, waits for the sound and clears the recorders and logs, so a test sees just
 * what its own calls cause. Progress is read from Prefs, which therefore has to be filled before
 * the level is loaded. Activities are lists of method bindings; those with a movement start the
 * next one when it completes, and the Probe journal records the order in which the last ones fire.
 */
#include "flow/scene_activity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "flow_test_support.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "support/probe.h"

namespace sudsy {
namespace {

using namespace flow_test;
using test::Probe;

// Builds one binding to a method of the level's SceneActivity. An empty target leaves the argument
// out altogether, as GotoActivity needs; otherwise the named object is passed.
Json Call(const std::string& method, const std::string& target = "") {
    Json binding = {{"target", "#level"}, {"component", "SceneActivity"}, {"method", method}};
    if (!target.empty()) {
        binding["arg"] = {{"object", RefTo(target)}};
    }
    return binding;
}

// The probe writes each call to its journal, so Take(5) shows up there as "probe.Take(5)" and
// marks when its activity fired.
Json Take(int value) {
    return {{"target", "#probe"}, {"component", "Probe"}, {"method", "Take"}, {"arg", value}};
}

// Three steps in a row, an arrow, four pop-ups (active as authored), a background, two door leaves, a flyer at
// (0, 3) and a pop-up object of scale 2 for the activities, a drop target at (8, 0) and a drag parent.
Json LevelScene(bool isFinalLevel, Json activities = Json::array()) {
    std::vector<Json> objects;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(Obj("step" + std::to_string(i), {{"position", {2 * i, -1, 0}}}));
    }
    // Left active so that the tests can see the level hide those that do not belong to the stored
    // grade.
    for (int i = 0; i < 4; ++i) {
        objects.push_back(Obj("popup" + std::to_string(i)));
    }
    for (const char* name : {"arrow", "hand", "dragLayer"}) {
        objects.push_back(Obj(name));
    }
    objects.push_back(Obj("probe", {{"components", {{{"type", "Probe"}}}}}));
    objects.push_back(Obj("startPos", {{"position", {-10, 0, 0}}}));
    objects.push_back(Obj("dropHere", {{"position", {8, 0, 0}}}));
    // Both start hidden, so finding them active later proves that the level was finished.
    objects.push_back(Obj("next", {{"active", false}}));
    objects.push_back(Obj("win", {{"active", false}}));
    objects.push_back(Obj("bg", {{"components", {{{"type", "Image"}}}}}));
    objects.push_back(Obj("door0", {{"components", {{{"type", "Image"}}}}}));
    objects.push_back(Obj("door1", {{"components", {{{"type", "Image"}}}}}));
    objects.push_back(Obj("flyer", {{"position", {0, 3, 0}}}));
    objects.push_back(Obj("pop", {{"scale", 2}}));
    // The dragged object sits between two siblings, so a return to index 1 differs from being
    // appended at the end. Its world position is (-3, 0, 0) + (1, 1, 0) = (-2, 1, 0), and its 30
    // degree tilt gives the drag something to straighten.
    objects.push_back(Obj(
        "tray", {{"position", {-3, 0, 0}},
                 {"children",
                  {Obj("first"), Obj("dragged", {{"position", {1, 1, 0}}, {"rotation", {0, 0, 30}}}), Obj("last")}}}));
    objects.push_back(
        Obj("level",
            {{"components",
              {{{"type", "SceneActivity"},
                {"objs", Refs(Ids("step", 3))},
                {"arrow", RefTo("arrow")},
                {"hand", RefTo("hand")},
                {"popups", Refs(Ids("popup", 4))},
                {"nextBtn", RefTo("next")},
                {"winParticle", RefTo("win")},
                {"isFinalLevel", isFinalLevel},
                {"bg", RefTo("bg")},
                {"bgSprs",
                 {"art/ui_bg_carwash.svg", "art/ui_bg_kitchen.svg", "art/ui_bg_home.svg", "art/ui_bg_workshop.svg"}},
                {"startPos", RefTo("startPos")},
                {"moveTime", 0.5},
                {"activities", activities},
                {"Doors", Refs({"door0", "door1"})},
                {"dragEndObj", RefTo("dropHere")},
                {"hitValue", 1.0},
                {"dragParent", RefTo("dragLayer")}}}}}));
    return Scene(objects);
}

class SceneActivityTest : public ::testing::Test {
protected:
    void SetUp() override { test::RegisterProbe(); }

    // Returns a pointer into the scene just loaded, which the next call replaces, so nothing from
    // an earlier level may be kept across it. A failed load is reported with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    SceneActivity* LoadLevel(bool isFinalLevel = false, Json activities = Json::array()) {
        EXPECT_TRUE(Load(w, LevelScene(isFinalLevel, std::move(activities)), "level"));
        w.Step();
        // The sound facade finds the player 0.3 s after it starts.
        w.Advance(0.35);
        AudioRecorder::Clear();
        Probe::Journal().clear();
        // Only what the steps log from here on counts.
        w.ClearLogs();
        return Find(w, "level")->GetComponent<SceneActivity>();
    }

    GameObject* At(const std::string& name) { return Find(w, name); }
    glm::vec3 Position(const std::string& name) { return At(name)->GetTransform().Position(); }

    // Declared before the world because the world is built from its path; members are initialised
    // in this order and destroyed in reverse, so the root also outlives it.
    SceneRoot root;
    test::TestWorld w{root.Path()};
};

TEST_F(SceneActivityTest, StepsMoveTheArrowAndTheLastOneFinishes) {
    SceneActivity* level = LoadLevel();
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(Position("arrow"), Position("step" + std::to_string(step)));
        EXPECT_TRUE(At("arrow")->ActiveSelf());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Touchable(*At("step" + std::to_string(i))), i == step) << "only the current step takes touches";
        }
        EXPECT_FALSE(At("next")->ActiveSelf());
        // The third call has no step left to go to and finishes the level instead, which the
        // checks after the loop look for.
        level->GotoNextstep();
    }
    EXPECT_TRUE(At("next")->ActiveSelf());
    EXPECT_TRUE(At("win")->ActiveSelf());
    EXPECT_EQ(Plays("levelFinishSrc"), 1);
}

TEST_F(SceneActivityTest, ShowPopupShowsTheStepsPopupAndFreezesTheSteps) {
    SceneActivity* level = LoadLevel();
    // Moving on first tells the two kinds of pop-up apart: with no grade stored the level itself
    // shows popup0, so popup1 can only come from the current step.
    level->GotoNextstep();
    level->ShowPopup();
    EXPECT_EQ(Plays("btnClickSrc"), 1);
    EXPECT_FALSE(At("arrow")->ActiveSelf());
    EXPECT_TRUE(At("popup1")->ActiveSelf());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Touchable(*At("step" + std::to_string(i)))) << i;
    }
}

// Each string holds one digit per card. A finish sets the digit at the grade in levelFin and the
// next one in level: grade 2 turns "1100" into "1110" and "1110" into "1111". Grade 3 is the last
// card, so level stays as it was. Absent strings start from "0000" and "1000", and a level that is
// not final writes neither.
TEST_F(SceneActivityTest, FinishingAFinalLevelRecordsTheGrade) {
    struct Case {
        bool isFinalLevel;
        int grade;
        const char* level; // nullptr: absent before and after
        const char* levelFin;
        const char* levelAfter;
        const char* levelFinAfter;
    };
    const Case cases[] = {
        {true, 0, nullptr, nullptr, "1100", "1000"},
        {true, 2, "1110", "1100", "1111", "1110"},
        {true, 3, "1111", "0110", "1111", "0111"},
        {false, 1, nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("grade " + std::to_string(c.grade) + (c.isFinalLevel ? " final" : " not final"));
        Prefs::DeleteAll();
        Prefs::SetInt("Grade", c.grade);
        if (c.level) {
            Prefs::SetString("level", c.level);
            Prefs::SetString("levelFin", c.levelFin);
        }
        LoadLevel(c.isFinalLevel)->LevelFinished1();
        EXPECT_EQ(Prefs::HasKey("level"), c.levelAfter != nullptr);
        EXPECT_EQ(Prefs::HasKey("levelFin"), c.levelFinAfter != nullptr);
        if (c.levelAfter) {
            EXPECT_EQ(Prefs::GetString("level"), c.levelAfter);
            EXPECT_EQ(Prefs::GetString("levelFin"), c.levelFinAfter);
        }
        EXPECT_TRUE(At("next")->ActiveSelf());
        EXPECT_EQ(Plays("levelFinishSrc"), 1);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
    }
}

// A grade no card has (an older version, a hand-edited store) reads as grade 0, said once by one line naming the
// key; the level still starts and a finish still records both strings.
TEST_F(SceneActivityTest, AStoredGradeOutsideTheCardsReadsAsGradeZero) {
    // One value below the range, the first one past it and one further out. LoadLevel is not used
    // here because it clears the logs after loading and would wipe the very error being checked.
    for (const int stored : {-1, 4, 7}) {
        SCOPED_TRACE("stored grade " + std::to_string(stored));
        Prefs::DeleteAll();
        Prefs::SetInt("Grade", stored);
        w.ClearLogs();
        EXPECT_TRUE(Load(w, LevelScene(true), "level"));
        w.Step();
        // Exactly one, although both the pop-up and the background depend on the grade.
        ASSERT_EQ(w.Errors().size(), 1u);
        EXPECT_NE(w.Errors()[0].find("\"Grade\""), std::string::npos) << w.Errors()[0];
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(At("popup" + std::to_string(i))->ActiveSelf(), i == 0) << "popup " << i;
        }
        const Image* bg = At("bg")->GetComponent<Image>();
        ASSERT_TRUE(bg->sprite);
        EXPECT_EQ(bg->sprite->Name(), "ui_bg_carwash");

        w.Advance(0.35);
        Find(w, "level")->GetComponent<SceneActivity>()->LevelFinished1();
        EXPECT_EQ(Prefs::GetString("levelFin"), "1000");
        EXPECT_EQ(Prefs::GetString("level"), "1100");
        EXPECT_TRUE(At("next")->ActiveSelf());
    }
}

// A level string too short for the cards reads as its default, so a finish records both strings or neither.
TEST_F(SceneActivityTest, AShortStoredLevelStringReadsAsItsDefault) {
    Prefs::SetInt("Grade", 2);
    Prefs::SetString("level", "11");
    Prefs::SetString("levelFin", "1");
    SceneActivity* level = LoadLevel(true);
    level->LevelFinished1();
    // From the default "0000" the digit at 2 is set, and from "1000" the digit at 3. Had the short
    // strings been kept, neither would have had a digit at that place.
    EXPECT_EQ(Prefs::GetString("levelFin"), "0010");
    EXPECT_EQ(Prefs::GetString("level"), "1001");
    // One error for each string. LoadLevel cleared the logs, so both come from the finish and not
    // from the start.
    EXPECT_EQ(w.Errors().size(), 2u);
    EXPECT_TRUE(At("next")->ActiveSelf());
}

TEST_F(SceneActivityTest, PopupAndBackgroundFollowTheGrade) {
    struct Case {
        int grade; // -1: empty store
        int popup;
        const char* background;
    };
    // An empty store reads grade 0 for the pop-up as for everything else: the first card's instruction.
    const Case cases[] = {{-1, 0, "ui_bg_carwash"}, {1, 1, "ui_bg_kitchen"}, {3, 3, "ui_bg_workshop"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("grade " + std::to_string(c.grade));
        Prefs::DeleteAll();
        if (c.grade >= 0) {
            Prefs::SetInt("Grade", c.grade);
        }
        LoadLevel();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(At("popup" + std::to_string(i))->ActiveSelf(), i == c.popup) << "popup " << i;
        }
        const Image* bg = At("bg")->GetComponent<Image>();
        ASSERT_TRUE(bg->sprite);
        EXPECT_EQ(bg->sprite->Name(), c.background);
        EXPECT_TRUE(At("bg")->ActiveSelf());
    }
}

// Fly in, pop up, hide, pop up again, fly out: each completion starts the next activity. The sixth activity
// calls GotoActivity itself, which starts the seventh rather than firing itself again.
TEST_F(SceneActivityTest, ActivitiesChainThroughTheirCompletions) {
    // Each inner list is one activity, its bindings fired in order. In the sixth, GotoActivity
    // comes before Take(5), so the seventh runs to its end inside that call and its Take(6) is
    // journalled first.
    const Json activities = {{Call("MoveObjWithFun", "flyer")},
                             {Call("ShowObjWithFun", "pop")},
                             {Call("HideObjWithFun", "pop")},
                             {Call("ShowObjWithFun", "pop")},
                             {Call("MoveToObjWithFun", "flyer")},
                             {Call("GotoActivity"), Take(5)},
                             {Take(6)}};
    SceneActivity* level = LoadLevel(false, activities);
    level->GotoActivity();
    EXPECT_EQ(Position("flyer"), glm::vec3(-10, 0, 0)) << "the flight starts off stage";
    w.Advance(0.55);
    EXPECT_EQ(Position("flyer"), glm::vec3(0, 3, 0));
    EXPECT_TRUE(At("pop")->ActiveSelf());
    EXPECT_LT(At("pop")->GetTransform().LocalScale().x, 2.0f) << "the pop-up grows after the flight";
    // These two waits bracket the end of the chain: nothing is journalled 3.85 s after the start,
    // and everything is by 4.25 s. Changing the length of any animation moves that end and needs
    // new waits here.
    w.Advance(3.3);
    EXPECT_TRUE(Probe::Journal().empty()) << "the chain is still running";
    w.Advance(0.4);
    EXPECT_EQ(Probe::Journal(), (std::vector<std::string>{"probe.Take(6)", "probe.Take(5)"}));
    EXPECT_EQ(level->activityCount, 7);
    EXPECT_EQ(Position("flyer"), glm::vec3(-10, 0, 0));
    EXPECT_EQ(At("pop")->GetTransform().LocalScale(), glm::vec3(2.0f)) << "shown again after the hide";

    // The text is compared as a whole, so rewording the exception breaks this test. The count must
    // stay at 7 after the throw, or a repeated call would report a different activity.
    EXPECT_THAT([&] { level->GotoActivity(); }, ::testing::ThrowsMessage<std::out_of_range>(
                                                    "SceneActivity.activities: activity 7 is past the end (7 entries)"))
        << "beyond the last activity";
    EXPECT_EQ(level->activityCount, 7);
}

TEST_F(SceneActivityTest, DoorsCloseThenTheTitleSceneLoads) {
    SceneActivity* level = LoadLevel();
    level->opendoor();
    ASSERT_EQ(Plays("specialSrc1"), 1);
    const Image* left = At("door0")->GetComponent<Image>();
    const Image* right = At("door1")->GetComponent<Image>();
    // Half filled after 0.5 s means a full second to close. At 0.95 s the level must still be
    // there, and at 1.05 s the title has replaced it; the door images went with the level and may
    // not be read after that.
    w.Advance(0.5);
    EXPECT_NEAR(left->fillAmount, 0.5f, 0.05f);
    EXPECT_NEAR(right->fillAmount, 0.5f, 0.05f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "level");
    w.Advance(0.45);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "level");
    // Cleared just before the change of scene, so the one click counted below belongs to it and
    // not to the doors.
    AudioRecorder::Clear();
    w.Advance(0.1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "HomeTitle");
    EXPECT_EQ(Plays("btnClickSrc"), 1);
}

TEST_F(SceneActivityTest, ADraggedObjectStraightensAndLandsOrGoesBack) {
    struct Case {
        glm::vec3 dropAt;
        bool lands;
    };
    // The target is at (8, 0) and hitValue is 1. The first drop is 0.5 off on x and on y, about
    // 0.71 away, and lands; its z of 40 must not count. The second is 1.5 away and misses.
    for (const Case& c : {Case{{8.5f, 0.5f, 40.0f}, true}, Case{{6.5f, 0.0f, 0.0f}, false}}) {
        SCOPED_TRACE(c.lands ? "on the target" : "beside it");
        SceneActivity* level = LoadLevel();
        GameObject* dragged = At("dragged");
        const glm::vec3 start = dragged->GetTransform().Position();
        level->BeginDrag(dragged);
        EXPECT_FALSE(At("hand")->ActiveSelf());
        EXPECT_EQ(dragged->GetTransform().EulerAngles(), glm::vec3(0.0f));
        EXPECT_EQ(dragged->GetTransform().Parent(), &At("dragLayer")->GetTransform());
        dragged->GetTransform().SetPosition(c.dropAt);
        level->EndDrag();
        EXPECT_EQ(dragged->ActiveSelf(), !c.lands);
        EXPECT_EQ(Plays("dropSrc"), c.lands ? 1 : 0);
        EXPECT_EQ(Plays("specialSrc2"), c.lands ? 0 : 1) << "a soft try-again for a miss";
        // The drag moved the object to another parent, so both outcomes must restore the parent
        // and the place among the siblings.
        EXPECT_EQ(dragged->GetTransform().Parent(), &At("tray")->GetTransform());
        EXPECT_EQ(dragged->GetTransform().SiblingIndex(), 1);
        // The glide runs from x 6.5 to -2. After three frames it must have left the drop point by
        // more than 0.5 and still be more than 0.5 short of home, which rules out both a jump and
        // a standstill.
        if (!c.lands) {
            // A miss glides back rather than jumping.
            w.Step(3);
            const float x = dragged->GetTransform().Position().x;
            EXPECT_GT(x, start.x + 0.5f);
            EXPECT_LT(x, c.dropAt.x - 0.5f);
            w.Advance(0.4);
        }
        // Checked for a hit as well: the object is hidden then, but still goes home. The small
        // tolerance allows for rounding when the position passes through two parents. The rotation
        // stays at zero and does not return to the authored 30 degrees.
        const glm::vec3 back = dragged->GetTransform().Position();
        EXPECT_NEAR(back.x, start.x, 1e-5f);
        EXPECT_NEAR(back.y, start.y, 1e-5f);
        EXPECT_NEAR(back.z, start.z, 1e-5f);
        EXPECT_EQ(dragged->GetTransform().EulerAngles(), glm::vec3(0.0f));
    }
}

} // namespace
} // namespace sudsy
