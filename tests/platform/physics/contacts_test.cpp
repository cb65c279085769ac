/*
 * Steps small physics worlds and checks which contact callbacks objects receive, in what order and
 * with what data. Most tests build a FallScene, whose ContactJournal components write each
 * callback as a line such as "Coin.TriggerEnter(Player)", then step the world and read the lines
 * back. The journal's list is shared by all scenes, so it must be cleared before each run. Several
 * tests also change the world from inside a callback, to show that the step and the later contacts
 * survive it.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics_service.h"
#include "platform/physics/physics_test_support.h"
#include "platform/scene/world.h"

namespace sudsy {
namespace {

using test::AddBox;
using test::ContactJournal;
using test::MakeBody;
using test::StepPhysics;
using ::testing::ElementsAre;

// A box falling through two stacked trigger strips, "coin" above "flag", onto a "Ground" line.
struct FallScene {
    test::TestWorld w;
    GameObject* faller = nullptr;
    GameObject* coin = nullptr;
    GameObject* flag = nullptr;

    // Positions decide the order of events. Boxes are centred on their objects, so the coin strip
    // covers y 3.7 to 4.3 and the flag strip 1.7 to 2.3. The gap of 1.4 is larger than the
    // faller's height of 0.5, so it has left the coin before it touches the flag.
    FallScene() {
        // Lines from an earlier scene in the same process would otherwise be counted here.
        ContactJournal::Lines().clear();
        faller = MakeBody(w, "Faller", {0.0f, 6.0f});
        // The journal names the other side by its tag, so the strips report "Player" and not
        // "Faller".
        faller->SetTag("Player");
        AddBox(faller, {0.5f, 0.5f});
        faller->AddComponent<ContactJournal>();
        coin = Strip("Coin", "coin", 4.0f);
        flag = Strip("Flag", "flag", 2.0f);
        test::MakeGround(w, 0.0f);
    }

    // Makes a trigger without a body of its own; it stays in place and the faller passes through.
    GameObject* Strip(const std::string& name, const std::string& tag, float y) {
        GameObject* strip = w.Create(name);
        strip->SetTag(tag);
        strip->GetTransform().SetLocalPosition({0.0f, y, 0.0f});
        AddBox(strip, {4.0f, 0.6f}, true);
        strip->AddComponent<ContactJournal>();
        return strip;
    }
};

// The lines of one object, in order (the two sides of one contact are told one after the other, in no set order).
std::vector<std::string> LinesOf(const std::string& name, const std::string& about = "") {
    std::vector<std::string> lines;
    for (const auto& line : ContactJournal::Lines()) {
        // The dot after the name keeps an object from matching another whose name merely begins
        // the same way. An empty about is found in every line, so it filters nothing.
        if (line.rfind(name + ".", 0) == 0 && line.find(about) != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The expected lists are complete, so an extra or repeated line fails as well. The 150 steps are
// enough for the faller to pass both strips and land.
TEST(ContactsTest, TriggersEnterAndLeaveInOrderWithTheOtherTag) {
    FallScene s;
    StepPhysics(s.w, 150);
    EXPECT_THAT(LinesOf("Faller"),
                ElementsAre("Faller.TriggerEnter(coin)", "Faller.TriggerExit(coin)", "Faller.TriggerEnter(flag)",
                            "Faller.TriggerExit(flag)", "Faller.CollisionEnter(Ground)"));
    EXPECT_THAT(LinesOf("Coin"), ElementsAre("Coin.TriggerEnter(Player)", "Coin.TriggerExit(Player)"));
    EXPECT_THAT(LinesOf("Flag"), ElementsAre("Flag.TriggerEnter(Player)", "Flag.TriggerExit(Player)"));
}

TEST(ContactsTest, StayComesEveryStepBetweenEnterAndExit) {
    FallScene s;
    // Stay lines are off unless asked for, which keeps the lists of the other tests short.
    s.faller->GetComponent<ContactJournal>()->logStay = true;
    StepPhysics(s.w, 150);
    const auto lines = LinesOf("Faller");
    const auto enter = std::find(lines.begin(), lines.end(), "Faller.TriggerEnter(coin)");
    const auto exit = std::find(lines.begin(), lines.end(), "Faller.TriggerExit(coin)");
    // A missing enter line gives end(), which is not before anything, so the check fails before
    // the range is used.
    ASSERT_TRUE(enter < exit);
    EXPECT_GT(std::count(enter, exit, "Faller.TriggerStay(coin)"), 3);
    // exit - enter - 1 is the number of lines between the two. If all of them are stays, the
    // counts are equal.
    EXPECT_EQ(std::count(enter, exit, "Faller.TriggerStay(coin)"), exit - enter - 1) << "nothing else between";
    EXPECT_GT(std::count(lines.begin(), lines.end(), "Faller.CollisionStay(Ground)"), 10) << "resting keeps it";
}

TEST(ContactsTest, ACallbackMayDestroyDisableOrReparentTheOtherSide) {
    struct Case {
        const char* name;
        std::function<void(Collider2D* other)> act;
        // The faller's lines about the coin; empty: not checked.
        std::vector<std::string> coinLines;
    };
    // The cases differ in the exit: a destroyed coin sends none, while one that is disabled or
    // deactivated while overlapping does. For the re-parented coin only the flag is checked.
    const Case cases[] = {
        {"destroy",
         [](Collider2D* other) { World::Current()->Destroy(other->GetGameObject()); },
         {"Faller.TriggerEnter(coin)"}},
        {"disable collider",
         [](Collider2D* other) { other->SetEnabled(false); },
         {"Faller.TriggerEnter(coin)", "Faller.TriggerExit(coin)"}},
        {"deactivate",
         [](Collider2D* other) { other->GetGameObject().SetActive(false); },
         {"Faller.TriggerEnter(coin)", "Faller.TriggerExit(coin)"}},
        {"re-parent under the faller",
         [](Collider2D* other) { other->GetTransform().SetParent(&GameObject::Find("Faller")->GetTransform()); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FallScene s;
        bool acted = false;
        s.faller->GetComponent<ContactJournal>()->onEnter = [&](Component&, Collider2D* other) {
            // The action runs once only. The handler is also called for the flag, and it may be
            // called without a 2D collider, so null is ruled out before the tag is read.
            if (!acted && other != nullptr && other->CompareTag("coin")) {
                acted = true;
                c.act(other);
            }
        };
        StepPhysics(s.w, 150);
        ASSERT_TRUE(acted);
        if (!c.coinLines.empty()) {
            EXPECT_EQ(LinesOf("Faller", "(coin)"), c.coinLines);
        }
        if (std::string(c.name) == "disable collider") {
            // The faller's callback disabled the coin's collider, yet the coin must still be told
            // of the enter that belongs to the same step.
            EXPECT_EQ(ContactJournal::Count("Coin.TriggerEnter(Player)"), 1) << "both sides hear of the step's enter";
        }
        // The flag is still met and left (the re-parented coin, now part of the faller, meets it too).
        const auto flagLines = LinesOf("Faller", "(flag)");
        ASSERT_FALSE(flagLines.empty());
        EXPECT_EQ(flagLines.front(), "Faller.TriggerEnter(flag)");
        // Counts are compared, not fixed at one, because the coin under the faller can add a
        // second enter and exit for the flag.
        EXPECT_EQ(std::count(flagLines.begin(), flagLines.end(), "Faller.TriggerEnter(flag)"),
                  std::count(flagLines.begin(), flagLines.end(), "Faller.TriggerExit(flag)"));
        EXPECT_TRUE(s.w.Errors().empty());
    }
}

TEST(ContactsTest, CollisionsReportWhereAndHowFastTheyTouch) {
    test::TestWorld w;
    ContactJournal::Lines().clear();
    test::MakeGround(w, 0.0f);
    GameObject* box = MakeBody(w, "Box", {0.0f, 2.0f});
    AddBox(box, {1.0f, 1.0f});
    Collision2D seen;
    // Copies the whole collision, so it can be examined after the callback and the step are over.
    // A later enter would overwrite it.
    struct Catcher : Component {
        Collision2D* out = nullptr;
        void OnCollisionEnter2D(const Collision2D& c) override { *out = c; }
    };
    box->AddComponent<Catcher>()->out = &seen;
    // Enough steps for the box to land, after which seen holds the contact.
    StepPhysics(w, 60);
    ASSERT_NE(seen.otherCollider, nullptr);
    EXPECT_EQ(seen.otherCollider->Tag(), "Ground");
    EXPECT_EQ(seen.rigidbody, nullptr) << "the ground has no body";
    EXPECT_EQ(&seen.collider->GetGameObject(), box);
    ASSERT_FALSE(seen.contacts.empty());
    EXPECT_NEAR(seen.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_NEAR(seen.contacts[0].normal.y, 1.0f, 1e-3f) << "from the ground towards the box";
    // Falling 1.5 units: sqrt(2 g h).
    EXPECT_NEAR(seen.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 1.5f), 0.3f);
}

// The handler triples the strip's height while the faller is inside: the coin grows from 0.6 to
// 1.8 units and then covers 3.1 to 4.9. The overlap never ends, so replacing the collider must not
// count as a new exit and enter. The negative x scale makes it mirrored as well.
TEST(ContactsTest, ATriggerRebuiltInPlaceDoesNotEnterAgain) {
    FallScene s;
    s.faller->GetComponent<ContactJournal>()->onEnter = [](Component&, Collider2D* other) {
        // The finish flag grows when it is reached; its collider grows with it.
        other->GetTransform().SetLocalScale({-3.0f, 3.0f, 3.0f});
    };
    StepPhysics(s.w, 150);
    EXPECT_EQ(ContactJournal::Count("Faller.TriggerEnter(coin)"), 1);
    EXPECT_EQ(ContactJournal::Count("Faller.TriggerExit(coin)"), 1);
}

TEST(ContactsTest, BodiesMadeInACallbackJoinAfterTheStep) {
    FallScene s;
    GameObject* made = nullptr;
    s.faller->GetComponent<ContactJournal>()->onEnter = [&](Component&, Collider2D* other) {
        // The null check limits this to one stone, and the tag keeps the flag from making another.
        if (other->CompareTag("coin") && made == nullptr) {
            made = MakeBody(s.w, "Stone", {10.0f, 5.0f});
            AddBox(made, {1.0f, 1.0f});
            // The stone first rises a little, about 0.05 units, so ending below 5 needs it to be
            // simulated for some time and not just created. It is placed 10 units to the side,
            // clear of the faller and the strips.
            made->GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 1.0f});
        }
    };
    StepPhysics(s.w, 60);
    ASSERT_NE(made, nullptr);
    EXPECT_LT(made->GetTransform().Position().y, 5.0f) << "it fell";
    EXPECT_TRUE(s.w.Errors().empty());
}

// Uses BoxCollider in place of the 2D boxes. The journal records these contacts as Enter3D, and
// the exact lists below show one enter per side for a whole pass.
TEST(ContactsTest, ABoxTriggerReportsThe3dEnterOncePerOverlap) {
    test::TestWorld w;
    ContactJournal::Lines().clear();
    GameObject* finish = w.Create("Finish");
    finish->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    auto* box = finish->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({1.0f, 4.0f, 4.0f});
    finish->AddComponent<ContactJournal>();
    GameObject* bike = MakeBody(w, "Bike", {0.0f, 0.0f});
    bike->SetTag("Player");
    bike->AddComponent<BoxCollider>();
    // Without gravity the bike keeps its height and speed, so it goes straight through the box
    // centred at x = 10.
    bike->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    bike->GetComponent<Rigidbody2D>()->SetVelocity({10.0f, 0.0f});
    bike->AddComponent<ContactJournal>();
    StepPhysics(w, 100);
    EXPECT_THAT(LinesOf("Finish"), ElementsAre("Finish.Enter3D(Player)"));
    // The finish was given no tag, so it reports the default "Untagged".
    EXPECT_THAT(LinesOf("Bike"), ElementsAre("Bike.Enter3D(Untagged)"));
    // Back through it: another enter.
    bike->GetComponent<Rigidbody2D>()->SetVelocity({-10.0f, 0.0f});
    StepPhysics(w, 100);
    // The lines were not cleared in between, so 2 is the first pass plus the way back.
    EXPECT_EQ(ContactJournal::Count("Finish.Enter3D(Player)"), 2);
}

} // namespace
} // namespace sudsy
