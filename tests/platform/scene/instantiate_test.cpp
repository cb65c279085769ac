/*
 * Copies object trees and checks what a clone shares with its source. References that point into
 * the copied tree must move to the matching copies, while those that point outside keep their
 * target. The template is loaded inactive, so the probe's journal can show that cloning wakes
 * nobody, and the clone is switched on afterwards to use its components.
 */
#include <gtest/gtest.h>

#include "platform/scene/instantiate.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

TEST(InstantiateTest, CopiesFieldsAndPointsInnerReferencesAtTheCopies) {
    RegisterProbe();
    TestWorld w;
    ASSERT_TRUE(w.LoadSceneText(R"({"objects": [
        {"id": "outside", "name": "outside"},
        {"id": "tpl", "name": "Card", "active": false, "position": [1, 2, 0], "components": [
            {"type": "Probe", "count": 7, "label": "hi", "target": "#tip", "items": ["#tip", "#outside"],
             "partner": {"object": "#tip", "component": "Probe"},
             "onDone": [{"target": "#tip", "component": "Probe", "method": "Take", "arg": 5}]}],
         "children": [{"id": "tip", "name": "Tip", "components": [{"type": "Probe", "count": 1}]}]}]})"));
    GameObject* original = GameObject::Find("outside");
    ASSERT_NE(original, nullptr);
    GameObject* tpl = nullptr;
    // Walks the objects because a lookup by name passes over inactive ones, and the template is
    // inactive. Returning true keeps the walk going.
    w.world().ForEachObject([&](GameObject& o) {
        if (o.Name() == "Card") {
            tpl = &o;
        }
        return true;
    });
    ASSERT_NE(tpl, nullptr);
    // Drops what loading may have logged, so the emptiness check below concerns the cloning alone.
    Probe::Journal().clear();

    GameObject* copy = Instantiate(*tpl);
    EXPECT_EQ(copy->Name(), "Card(Clone)");
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(Probe::Journal().empty());  // inactive like its template: nobody wakes
    copy->SetActive(true);

    auto* probe = copy->GetComponent<Probe>();
    GameObject* tip = &copy->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_EQ(probe->count, 7);
    EXPECT_EQ(probe->label, "hi");
    // The tip here is the clone's own child, so a reference copied as it stands would still point
    // into the template and fail.
    EXPECT_EQ(probe->target.get(), tip);
    EXPECT_EQ(probe->partner.get(), tip->GetComponent<Probe>());
    EXPECT_EQ(probe->items[0].get(), tip);
    EXPECT_EQ(probe->items[1].get(), original);  // outside the tree: unchanged
    EXPECT_EQ(tip->GetComponent<Probe>()->count, 1);
    EXPECT_FLOAT_EQ(copy->GetTransform().Position().y, 2.0f);

    // The event has a target of its own that must be redirected too. The call has to reach the
    // clone's child with 5, while the template's child keeps its untouched -1.
    probe->onDone.Invoke();
    EXPECT_EQ(tip->GetComponent<Probe>()->received, 5);
    EXPECT_EQ(tpl->GetTransform().GetChild(0)->GetGameObject().GetComponent<Probe>()->received, -1);
}

TEST(InstantiateTest, UnderAParentKeepsLocalValues) {
    TestWorld w;
    GameObject* parent = w.Create("parent");
    parent->GetTransform().SetPosition({5, 0, 0});
    GameObject* original = w.Create("item");
    original->GetTransform().SetLocalPosition({1, 0, 0});
    GameObject* copy = Instantiate(*original, &parent->GetTransform());
    EXPECT_FLOAT_EQ(copy->GetTransform().LocalPosition().x, 1.0f);
    // The local offset of 1 is added to the parent's 5. Keeping the world place instead would have
    // given a local x of -4.
    EXPECT_FLOAT_EQ(copy->GetTransform().Position().x, 6.0f);
    EXPECT_TRUE(copy->ActiveInHierarchy());
}

} // namespace
} // namespace sudsy::test
