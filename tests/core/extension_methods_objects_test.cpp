/*
 * Exercises the ExtensionMethods helpers, called through the alias EM, on live objects: dragging
 * and visibility through CanvasGroup, transforms, rectangles, images, pointer placement, child
 * lists, random arrays, range mapping, tweens and animators. A helper is called and its effect is
 * then read back from the component it should have changed, or through the matching getter.
 * Several helpers have a form for one object and one for an array, and null objects or missing
 * components are passed in to show that they are skipped. In tests such as TransformMembers and
 * SpritesColourAndFill each call starts from the state the one before it left, so their steps
 * cannot be reordered.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "core/extension_methods.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/util/random.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using EM = ExtensionMethods;

class ExtensionMethodsTest : public ::testing::Test {
protected:
    // Creates a root object, so the position given is both its world and its local position.
    GameObject* At(const std::string& name, glm::vec3 position) {
        GameObject* object = w.Create(name);
        object->GetTransform().SetPosition(position);
        return object;
    }

    TestWorld w;
};

TEST_F(ExtensionMethodsTest, EnableDragAddsAnOpaqueGroupOnceAndBlocksTouches) {
    GameObject* obj = w.Create("Item");
    EM::EnableDrag(obj, false);
    auto* group = obj->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    // An alpha other than 1 shows whether the second call reuses the group as it stands: a new or
    // reset group would read 1 again.
    group->alpha = 0.4f;
    EM::EnableDrag(obj, true);
    EXPECT_EQ(obj->GetComponents<CanvasGroup>().size(), 1u);
    EXPECT_EQ(obj->GetComponent<CanvasGroup>(), group);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_EQ(group->alpha, 0.4f);
}

TEST_F(ExtensionMethodsTest, VisibleObjSingleAndArray) {
    GameObject* parent = w.Create("Panel");
    GameObject* child = w.Create("Child", parent);
    child->AddComponent<Image>();
    EM::VisibleObj(parent, false);
    auto* group = parent->GetComponent<CanvasGroup>();
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->ignoreParentGroups);
    // The child has no group of its own, so whatever EffectOn reports comes from the parent's.
    // Hiding a panel therefore also hides its children and stops their input.
    const GroupEffect hidden = CanvasGroup::EffectOn(*child);
    EXPECT_EQ(hidden.alpha, 0.0f);
    EXPECT_FALSE(hidden.interactable);
    EXPECT_FALSE(hidden.blocksRaycasts);
    EM::VisibleObj(parent, true);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable && group->blocksRaycasts && group->ignoreParentGroups);

    // The array form leaves ignoreParentGroups alone.
    EM::VisibleObj(std::vector<Ref<GameObject>>{parent, nullptr}, false);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(group->ignoreParentGroups);
}

TEST_F(ExtensionMethodsTest, AlphaNeedsAGroupAndSumsOverArrays) {
    GameObject* a = w.Create("A");
    GameObject* b = w.Create("B");
    GameObject* bare = w.Create("Bare");
    a->AddComponent<CanvasGroup>()->alpha = 0.25f;
    b->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // The object without a group adds 0 to the sum: 0.25 + 0.5 + 0 = 0.75.
    EXPECT_FLOAT_EQ(EM::getAlpha(std::vector<Ref<GameObject>>{a, b, bare}), 0.75f);
    EXPECT_FLOAT_EQ(EM::getAlpha(std::vector<Ref<GameObject>>{}), 0.0f);
    // Unlike EnableDrag, setAlpha does not add a missing group; the call has no effect.
    EM::setAlpha(bare, 0.3f);
    EXPECT_EQ(bare->GetComponent<CanvasGroup>(), nullptr);
    EM::setAlpha(std::vector<Ref<GameObject>>{a, b}, 0.1f);
    EXPECT_FLOAT_EQ(EM::getAlpha(a) + EM::getAlpha(b), 0.2f);
}

TEST_F(ExtensionMethodsTest, DistancesIgnoreZAndHitsAreStrict) {
    GameObject* a = At("A", {0, 0, 0});
    // The offset (3, 4) gives a distance of 5. If z = -50 counted, it would be about 50.2.
    GameObject* b = At("B", {3, 4, -50});
    EXPECT_FLOAT_EQ(EM::getDistance(a, b), 5.0f);
    EXPECT_FLOAT_EQ(EM::getDistance(a, nullptr), 0.0f);
    struct Case {
        float maxX;
        float maxY;
        bool hit;
    };
    // Both axis distances, 3 and 4, must be strictly below their limits. The first case fails on x
    // being equal, the second on y being equal, and the third clears both by 0.01.
    for (const Case& c : {Case{3.0f, 5.0f, false}, Case{3.01f, 4.0f, false}, Case{3.01f, 4.01f, true}}) {
        EXPECT_EQ(EM::CheckHit(a, b, c.maxX, c.maxY), c.hit) << c.maxX << " " << c.maxY;
    }
}

TEST_F(ExtensionMethodsTest, TransformMembers) {
    GameObject* parent = At("Parent", {10, 0, 0});
    GameObject* obj = w.Create("Obj", parent);
    GameObject* target = At("Target", {1, 2, 3});
    target->GetTransform().SetLocalScale({2, 3, 4});
    target->GetTransform().SetEulerAngles({0, 0, 90});

    EM::SetPosition(obj, target);
    EXPECT_EQ(EM::GetPosition(obj), glm::vec3(1, 2, 3));
    // The parent stands at x = 10, so world x 1 is local x -9.
    EXPECT_EQ(EM::GetLocalPosition(obj), glm::vec3(-9, 2, 3));
    EM::SetLocalPosition(obj, target); // the value, not the place
    // The target's local (1, 2, 3) was copied as it is, and under the parent at x = 10 that
    // becomes world x 11.
    EXPECT_EQ(EM::GetPosition(obj), glm::vec3(11, 2, 3));
    EM::ObjectOffset(obj, 1, -1);
    EXPECT_EQ(EM::GetPosition(obj), glm::vec3(12, 1, 3));
    EM::SetScale(obj, target);
    EXPECT_EQ(EM::GetScale(obj), glm::vec3(2, 3, 4));
    EM::SetScale(obj, 0.5f);
    // The array form adds the scales up by component: 0.5 + 2, 0.5 + 3, 0.5 + 4.
    EXPECT_EQ(EM::GetScale(std::vector<Ref<GameObject>>{obj, target}), glm::vec3(2.5f, 3.5f, 4.5f));
    EM::SetRotation(obj, target);
    EXPECT_NEAR(obj->GetTransform().EulerAngles().z, 90.0f, 1e-3f);

    obj->SetActive(false);
    EM::SetPositionAndVisible(obj, target, true);
    EXPECT_TRUE(obj->ActiveSelf());
    EXPECT_EQ(EM::GetPosition(obj), glm::vec3(1, 2, 3));
    // The call affects both objects: obj is moved and activated, while the target ends up with an
    // interactable CanvasGroup.
    EXPECT_TRUE(target->GetComponent<CanvasGroup>()->interactable);

    // Missing objects change nothing.
    EM::SetPosition(obj, nullptr);
    EM::SetPosition(nullptr, target);
    EXPECT_EQ(EM::GetPosition(obj), glm::vec3(1, 2, 3));
    EXPECT_EQ(EM::GetPosition(nullptr), glm::vec3(0.0f));
}

TEST_F(ExtensionMethodsTest, RectangleMembers) {
    GameObject* parent = w.Create("Panel");
    parent->AddComponent<RectTransform>()->SetSize({400, 400});
    GameObject* ad = w.Create("HAd", parent);
    ad->AddComponent<RectTransform>();
    GameObject* model = w.Create("Model");
    model->AddComponent<RectTransform>()->SetPivot({0, 1});
    EM::SetPivot(ad, model);
    EXPECT_EQ(ad->GetComponent<RectTransform>()->Pivot(), glm::vec2(0, 1));
    EM::HAdHideAndSetDefaultPos(ad);
    EXPECT_EQ(ad->GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(-370, -180));
    EXPECT_FALSE(ad->ActiveSelf());
    // Activated again so that the next call has to hide the object itself.
    ad->SetActive(true);
    EM::HAdHideAndSetPos(ad, {5, 6});
    EXPECT_EQ(ad->GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(5, 6));
    EXPECT_FALSE(ad->ActiveSelf());
}

TEST_F(ExtensionMethodsTest, SpritesColourAndFill) {
    // A 250 x 100 picture at 100 pixels per unit: 2.5 x 1 units.
    auto sprite = std::make_shared<Sprite>(nullptr, RectF{0, 0, 250, 100}, "art/test.png");
    GameObject* obj = w.Create("Icon");
    obj->AddComponent<Image>();
    // The size is the sprite's units times the ratio: 2.5 x 1 at 100 gives 250 x 100. The last
    // argument becomes the active flag, so false hides the object, whereas
    // CommonManager::SetSprite leaves that flag alone.
    EXPECT_EQ(EM::SetSprite(obj, sprite, 100.0f, false), obj);
    EXPECT_EQ(EM::GetSprite(obj), sprite);
    EXPECT_EQ(obj->GetComponent<RectTransform>()->Size(), glm::vec2(250, 100));
    EXPECT_FALSE(obj->ActiveSelf());

    EM::SetSprite(obj, sprite, 50.0f, true);
    EXPECT_EQ(obj->GetComponent<RectTransform>()->Size(), glm::vec2(125, 50));
    EXPECT_TRUE(obj->ActiveSelf());
    obj->SetActive(false);
    // ChangSprite takes no ratio and sizes as with 100, which turns 125 x 50 back into 250 x 100.
    // It leaves the inactive object inactive.
    EM::ChangSprite(obj, sprite);
    EXPECT_EQ(obj->GetComponent<RectTransform>()->Size(), glm::vec2(250, 100));
    EXPECT_FALSE(obj->ActiveSelf());

    EM::SetColor(obj, Color{0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(EM::GetColor(obj), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    // The render alpha lives in the canvas renderer, apart from the image's colour, so the colour
    // keeps its own alpha of 0.4.
    EM::SetRenderAlpha(obj, 0.25f);
    EXPECT_EQ(obj->GetComponent<Image>()->GetCanvasRenderer().GetAlpha(), 0.25f);
    EXPECT_EQ(EM::GetColor(obj).a, 0.4f);
    EM::FillValue(obj, 0.3f);
    EXPECT_FLOAT_EQ(EM::GetFill(obj), 0.3f);
    EM::SetFill(obj, 0.6f);
    EXPECT_FLOAT_EQ(obj->GetComponent<Image>()->fillAmount, 0.6f);

    // Objects without an image: nothing happens, getters read empty.
    GameObject* bare = w.Create("Bare");
    // With no Image the whole call is skipped, including the false that would have hidden the
    // object.
    EXPECT_EQ(EM::SetSprite(bare, sprite, 100.0f, false), bare);
    EXPECT_TRUE(bare->ActiveSelf());
    EXPECT_EQ(EM::GetSprite(bare), nullptr);
    EXPECT_EQ(EM::GetFill(bare), 0.0f);
}

TEST_F(ExtensionMethodsTest, GetMousePositionPutsTheObjectUnderThePointerInFrontOfTheCamera) {
    GameObject* camera = At("Main Camera", {0, 0, -10});
    camera->AddComponent<Camera>();
    GameObject* obj = At("Sponge", {7, 7, 5});
    // Screen centre of the 1280 x 720 test screen, then a quarter height up (2.5 units).
    Input::InjectPointerDown({640, 540});
    // The step lets the input system take in the injected pointer before the helper reads it.
    w.Step();
    EM::getMousePosition(obj);
    const glm::vec3 at = obj->GetTransform().Position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    // The pointer is 540 - 360 = 180 pixels above the centre, a quarter of 720. A quarter is 2.5
    // units, so the view is 10 units high.
    EXPECT_NEAR(at.y, 2.5f, 1e-4f);
    // The object goes 100 units in front of the camera, -10 + 100 = 90, and its earlier z of 5 is
    // dropped.
    EXPECT_NEAR(at.z, 90.0f, 1e-4f);

    // Without a "Main Camera" nothing moves.
    camera->SetName("Other");
    obj->GetTransform().SetPosition({1, 1, 1});
    EM::getMousePosition(obj);
    EXPECT_EQ(obj->GetTransform().Position(), glm::vec3(1, 1, 1));
}

TEST_F(ExtensionMethodsTest, HierarchyAndArrays) {
    GameObject* group = w.Create("Group");
    GameObject* c0 = w.Create("0", group);
    GameObject* c1 = w.Create("1", group);
    GameObject* c2 = w.Create("2", group);
    EXPECT_EQ(EM::Length(group), 3);
    EXPECT_EQ(EM::Length(nullptr), 0);

    // One slot more than there are children: they fill it in hierarchy order and the last slot
    // stays null.
    std::vector<Ref<GameObject>> all(4);
    EM::getObjectsFromGroup(all, group);
    EXPECT_THAT(all, ElementsAre(c0, c1, c2, nullptr));
    std::vector<Ref<GameObject>> shortArray(2);
    // The overload with the group first behaves the same on a short array: it fills both slots,
    // then throws at the third child.
    EXPECT_THROW(EM::getObjectsFromGroup(group, shortArray), std::out_of_range);
    EXPECT_THAT(shortArray, ElementsAre(c0, c1));

    EM::Active(std::vector<Ref<GameObject>>{c0, nullptr, c2}, false);
    EXPECT_FALSE(c0->ActiveSelf());
    EXPECT_TRUE(c1->ActiveSelf());
    EXPECT_FALSE(c2->ActiveSelf());
}

TEST_F(ExtensionMethodsTest, RandomArrays) {
    Random::Seed(7);
    std::vector<int> all = {9, 9, 9, 9};
    // A count of 0 means the whole array, here a permutation of 0 to 3.
    EM::GenerateRandArray(all, 0);
    EXPECT_THAT(all, UnorderedElementsAre(0, 1, 2, 3));

    std::vector<int> two = {9, 9, 9, 9};
    // A positive count writes only that many entries from the front, and the drawn values are 0 to
    // count - 1.
    EM::GenerateRandArray(two, 2);
    EXPECT_THAT(std::vector<int>(two.begin(), two.begin() + 2), UnorderedElementsAre(0, 1));
    EXPECT_EQ(two[2], 9);
    EXPECT_EQ(two[3], 9);

    std::vector<int> same = {4, 5};
    // A negative count leaves the array as it was.
    EM::GenerateRandArray(same, -1);
    EXPECT_THAT(same, ElementsAre(4, 5));

    std::vector<int> tooShort = {9, 9};
    // Values are drawn for a count of 3, so the two entries that fit are distinct numbers from 0
    // to 2. They are written before the exception.
    EXPECT_THROW(EM::GenerateRandArray(tooShort, 3), std::out_of_range);
    EXPECT_THAT(tooShort, ::testing::Each(::testing::AllOf(::testing::Ge(0), ::testing::Le(2))));
    EXPECT_NE(tooShort[0], tooShort[1]);

    std::vector<int> values = {10, 20, 20, 30};
    EM::ShuffleArray(values);
    EXPECT_THAT(values, UnorderedElementsAre(10, 20, 20, 30));
    std::vector<int> empty;
    EXPECT_TRUE(EM::ShuffleArray(empty).empty());

    // Every order of three turns up: the draw is uniform, not a rotation.
    std::vector<std::vector<int>> seen;
    // Three entries have 3! = 6 orders, while rotations alone would give 3. With uniform draws,
    // missing one of the six in 200 tries is practically impossible, and the fixed seed keeps the
    // run repeatable.
    for (int i = 0; i < 200; ++i) {
        std::vector<int> order(3);
        EM::GenerateRandArray(order, 0);
        if (std::find(seen.begin(), seen.end(), order) == seen.end()) {
            seen.push_back(order);
        }
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(ExtensionMethodsTest, SetRange) {
    // No object is needed for the calculation. Without an output range the result is the share of
    // the input range, (5 - 0) / (10 - 0) = 0.5.
    EXPECT_FLOAT_EQ(EM::SetRange(nullptr, 5, 0, 10), 0.5f);
    // The same share is mapped onto the output range: 100 + 0.5 * (200 - 100) = 150.
    EXPECT_FLOAT_EQ(EM::SetRange(nullptr, 5, 0, 10, 100, 200), 150.0f);
    // The input range may run downwards: (2 - 4) / (0 - 4) = 0.5.
    EXPECT_FLOAT_EQ(EM::SetRange(nullptr, 2, 4, 0, 0, 1), 0.5f);
}

TEST_F(ExtensionMethodsTest, HideHandStopsItsTweensAndHidesIt) {
    GameObject* hand = w.Create("Hand");
    GameObject* other = w.Create("Other");
    Tween::MoveTo(hand, {5, 0, 0}, {.time = 1.0f});
    Tween::MoveTo(other, {5, 0, 0}, {.time = 1.0f});
    // A few steps put both one-second tweens under way, so the counts below tell a stopped tween
    // from one that is still running.
    w.Step(3);
    EM::HideHand(hand);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_EQ(Tween::Count(hand), 0);
    EXPECT_EQ(Tween::Count(other), 1);
    EM::HideHand(nullptr);
}

TEST_F(ExtensionMethodsTest, AnimatorsPlayFromTheStartAndFreeze) {
    ASSERT_TRUE(w.LoadSceneText(R"({"objects": [
      {"name": "Panel", "active": false,
       "components": [{"type": "CanvasGroup"}, {"type": "Animator", "controller": "anim/panel_slide.json"}]},
      {"name": "Tool", "components": [{"type": "Animator", "controller": "anim/tool_wiggle.json", "enabled": false}]},
      {"name": "Reward Particle", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
      {"name": "Star", "position": [2, 3, 4]}
    ]})"));
    GameObject* panel = GameObject::Find("Panel");
    EXPECT_EQ(panel, nullptr); // inactive objects are not found by name
    GameObject* tool = GameObject::Find("Tool");
    // Find skips inactive objects, so the panel is picked out by walking all the objects of the
    // world.
    w.world().ForEachObject([&](GameObject& o) {
        if (o.Name() == "Panel") {
            panel = &o;
        }
        return true;
    });
    ASSERT_NE(panel, nullptr);

    // The panel starts out inactive, so this also covers Play waking the object before the state
    // is read.
    EM::Play(panel, "In", true);
    EXPECT_TRUE(panel->ActiveSelf());
    auto* animator = panel->GetComponent<Animator>();
    EXPECT_TRUE(animator->Enabled());
    EXPECT_EQ(animator->CurrentStateName(), "In");
    EXPECT_EQ(animator->NormalizedTime(), 0.0f);
    // Moves the clock on so that the second Play of the same state has something to reset. Play
    // restarts a state that is already running, which CommonManager::EyeControl does not.
    w.Step(5);
    EM::Play(panel, "In", true);
    EXPECT_EQ(animator->NormalizedTime(), 0.0f);

    EM::EnableAnimation(std::vector<Ref<GameObject>>{tool, nullptr, panel}, true);
    EXPECT_TRUE(tool->GetComponent<Animator>()->Enabled());
    EM::EnableAnimation(tool, false);
    EXPECT_FALSE(tool->GetComponent<Animator>()->Enabled());
    EM::Play(GameObject::Find("Star"), "In", false); // no animator: nothing, not even the active flag
    EXPECT_TRUE(GameObject::Find("Star")->ActiveSelf());

    // The particle object is found by its name, moved to the star's position and started. Its
    // playOnAwake is false, so IsPlaying can be true only because of this call.
    EM::PlayRewardParticle(GameObject::Find("Star"));
    GameObject* reward = GameObject::Find("Reward Particle");
    EXPECT_EQ(reward->GetTransform().Position(), glm::vec3(2, 3, 4));
    EXPECT_TRUE(reward->GetComponent<ParticleSystem>()->IsPlaying());
    // After the rename the lookup finds nothing, and the call must pass without logging an error.
    reward->SetName("Something Else");
    EM::PlayRewardParticle(GameObject::Find("Star"));
    EXPECT_THAT(w.Errors(), ::testing::IsEmpty());
}

} // namespace
} // namespace sudsy::test
