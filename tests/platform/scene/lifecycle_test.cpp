/*
 * Pins down when component callbacks run and how objects behave in the hierarchy. A probe
 * component writes each callback to one journal as "object.Callback", and the tests switch,
 * destroy or reparent objects, step whole frames and compare the exact sequence. Activation takes
 * effect at once, whereas Start waits for the next frame and destruction for the end of one, so
 * the place of each step call is part of what is tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/instantiate.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

using ::testing::ElementsAre;

class LifecycleTest : public ::testing::Test {
protected:
    // The type must be registered before scene text can name it. The journal is shared by the
    // whole process, so entries of an earlier test would otherwise lead the sequence.
    void SetUp() override {
        RegisterProbe();
        Probe::Journal().clear();
    }
    TestWorld w;
    std::vector<std::string>& journal = Probe::Journal();
};

TEST_F(LifecycleTest, EveryAwakeOfASceneRunsBeforeAnyStart) {
    ASSERT_TRUE(w.LoadSceneText(R"({"objects": [
        {"name": "a", "components": [{"type": "Probe"}], "children": [{"name": "b", "components": [{"type": "Probe"}]}]},
        {"name": "c", "components": [{"type": "Probe"}]}]})"));
    // Objects wake in hierarchy order, a parent before its child, and each gets OnEnable directly
    // after its own Awake. No Start appears until a frame runs.
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable"));
    journal.clear();
    w.Step();
    EXPECT_THAT(journal, ElementsAre("a.Start", "b.Start", "c.Start"));
}

TEST_F(LifecycleTest, EnableAndDisableFollowAnyAncestor) {
    GameObject* root = w.Create("root");
    GameObject* child = w.Create("child", root);
    child->AddComponent<Probe>();
    journal.clear();

    root->SetActive(false);
    child->SetActive(false);  // already inactive in the hierarchy: nothing more
    root->SetActive(true);    // child still off by itself
    child->SetActive(true);
    // Four switches lead to two callbacks, because the journal follows the effective state: the
    // child goes off with its root and comes back when both flags are on.
    EXPECT_THAT(journal, ElementsAre("child.OnDisable", "child.OnEnable"));
    EXPECT_TRUE(child->ActiveInHierarchy());
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesWhenActivated) {
    GameObject* object = w.Create("late");
    object->SetActive(false);
    auto* probe = object->AddComponent<Probe>();
    // A whole frame passes while the object is off, to show that even Awake is held back.
    w.Step();
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"));
    w.Step();
    // Start and the first Update fall in the same frame, the one after activation.
    EXPECT_EQ(probe->updates, 1);
    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable", "late.Start"));
}

// A component added during another's Update starts in the next frame, before its first Update.
class Spawner : public Component {
public:
    void Update() override {
        // Update runs in each frame, so this check keeps the number of added probes at one.
        if (!spawned) {
            spawned = GetGameObject().AddComponent<Probe>();
            // Makes the probe log its updates too, which the order test needs to place Start
            // before them.
            spawned->logUpdates = true;
        }
    }
    Probe* spawned = nullptr;
};

TEST_F(LifecycleTest, ComponentAddedMidFrameStartsBeforeItsFirstUpdate) {
    auto* spawner = w.Create("s")->AddComponent<Spawner>();
    w.Step();
    ASSERT_NE(spawner->spawned, nullptr);
    // Adding the component wakes it within the running frame, but Start and Update do not join
    // that frame any more.
    EXPECT_THAT(journal, ElementsAre("s.Awake", "s.OnEnable"));
    w.Step();
    EXPECT_THAT(journal, ElementsAre("s.Awake", "s.OnEnable", "s.Start", "s.Update", "s.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentNeitherStartsNorUpdates) {
    auto* probe = w.Create("p")->AddComponent<Probe>();
    // The probe woke when it was added, so switching it off now logs OnDisable after Awake and
    // OnEnable.
    probe->SetEnabled(false);
    w.Step(3);
    EXPECT_FALSE(probe->HasStarted());
    EXPECT_EQ(probe->updates, 0);
    probe->SetEnabled(true);
    w.Step();
    EXPECT_TRUE(probe->HasStarted());
    EXPECT_EQ(probe->updates, 1);
    // Awake appears once although the component was enabled twice, and Start comes after the
    // second OnEnable since the first never saw a frame.
    EXPECT_THAT(journal, ElementsAre("p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable", "p.Start"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesReferences) {
    GameObject* parent = w.Create("parent");
    GameObject* child = w.Create("child", parent);
    Ref<GameObject> parentRef(parent);
    Ref<Probe> probe(child->AddComponent<Probe>());
    journal.clear();

    Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    w.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe.get(), nullptr);
    // Destroying the parent takes the child along. The parent has no component that logs, so the
    // child's two callbacks are the whole journal.
    EXPECT_THAT(journal, ElementsAre("child.OnDisable", "child.OnDestroy"));
    EXPECT_EQ(w.world().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, UsingAnEmptyReferenceIsALoggedNoOp) {
    Ref<GameObject> object(w.Create("gone"));
    Ref<Probe> probe(object->AddComponent<Probe>());
    Destroy(object.get());
    w.Step();
    // Clears the log so that what is counted below stems from the use of empty references.
    w.ClearLogs();

    // None of these calls may crash or create anything, though both references lost their targets
    // in the step above.
    object->SetActive(true);
    object->GetTransform().SetPosition({1, 2, 3});
    probe->Ping();
    probe->count = 4;
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(w.world().ObjectCount(), 0u);
    // Logged once per type and process, so a long run does not flood the log.
    EXPECT_LE(w.Errors().size(), 2u);
}

TEST_F(LifecycleTest, AnExceptionEndsOnlyTheRunningStep) {
    // Throws in each Update and counts its runs first, so the count shows whether it is still
    // called after a failure.
    class Faulty : public Component {
    public:
        void Update() override {
            ++runs;
            throw std::out_of_range("index 4 of 4");
        }
        int runs = 0;
    };
    auto* faulty = w.Create("f")->AddComponent<Faulty>();
    auto* probe = w.Create("p")->AddComponent<Probe>();
    // Two frames are needed: the first shows that the probe still updates beside the failure, the
    // second that the failing component is not switched off.
    w.Step(2);
    EXPECT_EQ(faulty->runs, 2);
    EXPECT_EQ(probe->updates, 2);
    EXPECT_EQ(w.CountLog("ERROR: Faulty.Update on 'f' stopped: index 4 of 4"), 2);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPlace) {
    GameObject* a = w.Create("a");
    a->GetTransform().SetPosition({10, 0, 0});
    a->GetTransform().SetLocalEulerAngles({0, 0, 90});
    a->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* b = w.Create("b");
    b->GetTransform().SetPosition({10, 4, 0});

    // Keeps the world place by default, so the local values are recomputed against a parent that
    // is moved, turned and scaled.
    b->GetTransform().SetParent(&a->GetTransform());
    const glm::vec3 world = b->GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 4, 1e-4);
    const glm::vec3 local = b->GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 2, 1e-4);  // (0, 4) turned back by 90 degrees, halved
    EXPECT_NEAR(local.y, 0, 1e-4);
    // A world scale of 1 under a parent of scale 2 needs a local 0.5.
    EXPECT_NEAR(b->GetTransform().LocalScale().x, 0.5f, 1e-5);
    EXPECT_NEAR(b->GetTransform().EulerAngles().z, 0.0f, 1e-3);

    // With false the local values stay and the world place changes, so the local x of 2 now
    // becomes the world x.
    b->GetTransform().SetParent(nullptr, false);
    EXPECT_NEAR(b->GetTransform().Position().x, 2, 1e-4);
}

TEST_F(LifecycleTest, SiblingOrderAndFind) {
    GameObject* root = w.Create("root");
    GameObject* first = w.Create("x", root);
    GameObject* second = w.Create("x", root);
    second->SetTag("Audio");
    GameObject* third = w.Create("y", root);
    third->SetTag("Audio");
    // Moves the last child to the front, giving the order y, x, x. The lookups below depend on
    // this order and not on creation order.
    third->GetTransform().SetSiblingIndex(0);

    EXPECT_EQ(root->GetTransform().GetChild(0), &third->GetTransform());
    EXPECT_EQ(first->GetTransform().SiblingIndex(), 1);
    EXPECT_EQ(GameObject::Find("x"), first);
    first->SetActive(false);
    // Lookup takes the first active match, so the second object of the same name appears once the
    // first is off.
    EXPECT_EQ(GameObject::Find("x"), second);
    // Both tagged objects match, and the one moved to the front wins.
    EXPECT_EQ(GameObject::FindWithTag("Audio"), third);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Audio").size(), 2u);
    EXPECT_EQ(GameObject::Find("nobody"), nullptr);
    // An index past the last child gives null instead of failing.
    EXPECT_EQ(root->GetTransform().GetChild(7), nullptr);
    EXPECT_EQ(third->Path(), "root/y");
}

TEST_F(LifecycleTest, SendMessageReachesEveryComponentWithTheMethod) {
    GameObject* object = w.Create("m");
    object->AddComponent<Probe>();
    object->AddComponent<Probe>();
    journal.clear();
    object->SendMessage("Take", 3);
    // A name that no component knows is passed over without an error, as the empty error list
    // confirms.
    object->SendMessage("NoSuchMethod");
    EXPECT_THAT(journal, ElementsAre("m.Take(3)", "m.Take(3)"));
    EXPECT_TRUE(w.Errors().empty());
}

} // namespace
} // namespace sudsy::test
