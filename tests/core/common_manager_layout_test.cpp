/*
 * Checks how CommonManager sizes rectangles from sprites, stacks and shrinks a column of buttons,
 * clones templates, splits an amount into money objects, switches animator states and fills random
 * permutations. The objects live in a TestWorld owned by the fixture. The column tests pass their
 * input through CommonManager's static fields: Column fills panel3, resize, Btns and parentStartY,
 * then checkHeight works on them and leaves its results in btnHeight, btnSpace, pos and the
 * objects' own transforms. Statics outlive a test, so the fixture resets those inputs after each
 * one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include "behaviours/obj_manager.h"
#include "core/common_manager.h"
#include "platform/anim/animator.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/util/random.h"
#include "support/test_world.h"

namespace sudsy {
namespace {

// A sprite of `pixels` at `pixelsPerUnit`, without a texture: only its bounds matter here.
std::shared_ptr<Sprite> SpriteOf(glm::vec2 pixels, float pixelsPerUnit = 100.0f, const char* path = "art/x.svg") {
    return std::make_shared<Sprite>(nullptr, RectF{0.0f, 0.0f, pixels.x, pixels.y}, path, pixelsPerUnit);
}

class CommonManagerLayoutTest : public ::testing::Test {
protected:
    // Runs before the member w is destroyed, so the statics let go of the world's objects first.
    // btnHeight, btnSpace and pos are not reset here: read them only after a checkHeight call in
    // the same test.
    void TearDown() override {
        CommonManager::panel3 = nullptr;
        CommonManager::resize = nullptr;
        CommonManager::Btns.clear();
        CommonManager::parentStartY = 0.0f;
    }

    GameObject* UiObject(const std::string& name, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject* obj = w.Create(name, parent);
        obj->AddComponent<RectTransform>()->SetSize(size);
        return obj;
    }

    glm::vec2 SizeOf(GameObject* obj) { return obj->GetComponent<RectTransform>()->Size(); }

    // A panel of `panelHeight` with a container at parentStartY and buttons of the given sizes in it.
    void Column(float panelHeight, const std::vector<glm::vec2>& buttons, float parentStartY = 40.0f) {
        CommonManager::panel3 = UiObject("panel3", {300.0f, panelHeight});
        // The container has no size of its own. The buttons become its children, so their local
        // positions count from the container and moving it moves the whole column.
        GameObject* container = UiObject("resize", {0.0f, 0.0f}, CommonManager::panel3.get());
        container->GetTransform().SetLocalPosition({0.0f, parentStartY, 0.0f});
        CommonManager::resize = container;
        CommonManager::parentStartY = parentStartY;
        CommonManager::Btns.clear();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            CommonManager::Btns.emplace_back(UiObject("btn" + std::to_string(i), buttons[i], container));
        }
    }

    // Adds up the heights the rectangles really have, independently of btnHeight, so the tests can
    // hold one against the other.
    float SumOfHeights() {
        float sum = 0.0f;
        for (const auto& b : CommonManager::Btns) {
            sum += SizeOf(b.get()).y;
        }
        return sum;
    }

    test::TestWorld w;
};

TEST_F(CommonManagerLayoutTest, SpriteSizesFollowTheBoundsAndTheRatio) {
    struct Case {
        glm::vec2 pixels;
        float pixelsPerUnit, ratio;
        glm::vec2 expected;
    };
    GameObject* obj = w.Create("obj");
    obj->AddComponent<Image>();
    obj->SetActive(false);
    // The expected size is pixels / pixelsPerUnit * ratio. For 150 x 80 at 50 pixels per unit and
    // ratio 100 that is 3 x 1.6 units, then 300 x 160; at 100 pixels per unit and ratio 50 it is
    // 75 x 40.
    for (const Case& c : {Case{{150, 80}, 100, 100, {150, 80}}, Case{{150, 80}, 50, 100, {300, 160}},
                          Case{{150, 80}, 100, 50, {75, 40}}}) {
        auto sprite = SpriteOf(c.pixels, c.pixelsPerUnit);
        EXPECT_EQ(CommonManager::SetSprite(obj, sprite, c.ratio), obj);
        EXPECT_EQ(obj->GetComponent<Image>()->sprite, sprite);
        EXPECT_EQ(SizeOf(obj), c.expected);
    }
    EXPECT_FALSE(obj->ActiveSelf()) << "the active flag is left alone";

    struct FitCase {
        glm::vec2 pixels;
        float height;
    };
    // SetSpriteG fixes the width at 130 and takes the height from the sprite's aspect, dropping
    // the fraction: 130 * 100 / 200 = 65, and 130 * 200 / 300 = 86.67 becomes 86.
    for (const FitCase& c : {FitCase{{200, 100}, 65}, FitCase{{300, 200}, 86}, FitCase{{130, 100}, 100}}) {
        CommonManager::SetSpriteG(obj, SpriteOf(c.pixels), nullptr, nullptr, {});
        EXPECT_EQ(SizeOf(obj), glm::vec2(130, c.height)) << c.pixels.x << "x" << c.pixels.y;
    }

    // One pass takes a unit off the width and derives the height from the aspect of the rectangle
    // passed in: 99 * 50 / 100 = 49.5, rounded down to 49. The object's own size, 130 x 100 at
    // this point, plays no part.
    CommonManager::resizeButtons(obj, {{0, 0}, {100, 50}});
    EXPECT_EQ(SizeOf(obj), glm::vec2(99, 49));
    CommonManager::resizeButtons(obj, {{0, 0}, {0, 50}});
    EXPECT_EQ(SizeOf(obj), glm::vec2(99, 49)) << "no width, no aspect: unchanged";

    CommonManager::SetSprite(obj, nullptr, 100);
    EXPECT_FALSE(obj->GetComponent<Image>()->sprite);
    EXPECT_EQ(SizeOf(obj), glm::vec2(99, 49)) << "no sprite: the rectangle stays";

    // Without an Image the object comes back as it was, and no RectTransform is added to it.
    GameObject* bare = w.Create("bare");
    EXPECT_EQ(CommonManager::SetSprite(bare, SpriteOf({10, 10}), 100), bare);
    EXPECT_EQ(CommonManager::SetSprite(nullptr, SpriteOf({10, 10}), 100), nullptr);
    EXPECT_FALSE(bare->GetComponent<RectTransform>());
}

TEST_F(CommonManagerLayoutTest, AColumnThatFitsIsStackedWithEvenGaps) {
    Column(600.0f, {{200, 100}, {200, 100}, {200, 100}, {200, 100}});
    CommonManager::checkHeight();

    EXPECT_FLOAT_EQ(CommonManager::btnHeight, 400.0f);
    // The panel height less 77 and the buttons is shared among five gaps, one more than there are
    // buttons: (600 - 77 - 400) / 5 = 24.6.
    EXPECT_FLOAT_EQ(CommonManager::btnSpace, 24.6f);
    // The stored rectangle is centred on the button's origin, so its corner lies at minus half the
    // size: (-100, -50) for 200 x 100.
    EXPECT_EQ(CommonManager::pos[3], (CommonManager::UiRect{{-100, -50}, {200, 100}}));
    EXPECT_EQ(SumOfHeights(), 400.0f) << "nothing shrunk";
    for (int i = 0; i < 4; ++i) {
        // The first centre is half a button below the container's origin, and each next one is a
        // height plus a gap lower: -50, -174.6, -299.2, -423.8.
        EXPECT_NEAR(CommonManager::Btns[i]->GetTransform().LocalPosition().y, -50.0f - i * 124.6f, 1e-3f) << i;
    }
    EXPECT_NEAR(CommonManager::resize->GetTransform().LocalPosition().y, 40.0f - 24.6f, 1e-3f);
}

TEST_F(CommonManagerLayoutTest, ATallColumnShrinksUntilItsGapsReachThreeUnits) {
    Column(500.0f, {{260, 130}, {260, 130}, {195, 130}, {260, 130}});
    CommonManager::checkHeight();

    // The heights start at 520 and must come down to 408: 500 less 77, less five gaps of three
    // units.
    const float limit = 500.0f - 77.0f - 15.0f;
    const float sum = SumOfHeights();
    EXPECT_LE(sum, limit);
    // Each pass takes at most a unit or two of height per button: it stopped at the first pass that fitted.
    EXPECT_GT(sum, limit - 8.0f);
    EXPECT_FLOAT_EQ(CommonManager::btnHeight, sum);
    for (const auto& b : CommonManager::Btns) {
        const glm::vec2 size = SizeOf(b.get());
        // The third button starts at 195 x 130 and the others at 260 x 130, so a shared aspect
        // would fail one of the two groups.
        const float startAspect = b == CommonManager::Btns[2] ? 130.0f / 195.0f : 0.5f;
        EXPECT_LT(size.x, b == CommonManager::Btns[2] ? 195.0f : 260.0f);
        // Whole units, and each pass rounds the height down from the aspect of the pass before.
        EXPECT_EQ(size.y, std::floor(size.y));
        EXPECT_LE(size.y, size.x * startAspect);
        // Rounding down on every pass lets the aspect sink a little each time; this bounds the
        // total drift to a fifth.
        EXPECT_GT(size.y, size.x * startAspect * 0.8f);
    }
    const float gap = CommonManager::btnSpace;
    // Follows from the limit: with a sum of at most 408, (423 - sum) / 5 is at least 3. A sum of
    // 403 would give a gap of 4.
    EXPECT_GE(gap, 3.0f);
    // One gap above the first button and one below the last: the container sits one gap under its start.
    EXPECT_NEAR(CommonManager::resize->GetTransform().LocalPosition().y, 40.0f - gap, 1e-3f);
    const auto& last = CommonManager::Btns[3];
    // Four buttons have three gaps between them, so the last one's lower edge lies at the sum of
    // heights plus three gaps below the container's origin.
    EXPECT_NEAR(last->GetTransform().LocalPosition().y - SizeOf(last.get()).y / 2.0f, -(sum + 3.0f * gap), 1e-2f);
}

TEST_F(CommonManagerLayoutTest, APanelTooShortForAnyShrinkingStillEnds) {
    // 80 less 77 leaves 3 units, too little for the gaps alone. No button height can satisfy the
    // limit, so the shrinking has to end when the heights reach zero.
    Column(80.0f, {{50, 40}, {50, 40}});
    CommonManager::checkHeight();
    EXPECT_EQ(SumOfHeights(), 0.0f);
    EXPECT_EQ(w.Errors().size(), 1u);
    CommonManager::checkHeight();
    EXPECT_EQ(w.Errors().size(), 1u) << "said once";

    // The null entry must be reported even though the too-short panel has already been logged and
    // is not repeated.
    CommonManager::Btns.emplace_back(nullptr);
    CommonManager::checkHeight();
    EXPECT_EQ(w.Errors().size(), 2u) << "a missing button stops the pass before anything moves";
}

TEST_F(CommonManagerLayoutTest, ClonesGetTheirNamesRecordsAndSprites) {
    GameObject* parent = w.Create("tray");
    // An offset and scaled parent tells world values from local ones: the clones must land at
    // world (3, 4, 0), which is local (-3.5, 2, 0), yet keep the template's local scale
    // uncorrected for the parent's 2.
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* templ = w.Create("Template");
    templ->AddComponent<Image>();
    templ->AddComponent<ObjManager>();
    templ->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    templ->SetActive(false);
    auto sprite = SpriteOf({120, 60});

    // The arguments after the parent are the ID, the size ratio and the group. The overload
    // without ID and group keeps the "(Clone)" name and an ID of 0, and the one without a sprite
    // leaves the Image empty.
    GameObject* full = CommonManager::CreateSceneObject(templ, sprite, {3, 4, 0}, parent, 7, 100.0f, 2);
    GameObject* plain = CommonManager::CreateSceneObject(templ, sprite, {3, 4, 0}, parent, 50.0f);
    GameObject* bare = CommonManager::CreateSceneObject(templ, {3, 4, 0}, parent, 100.0f);
    for (GameObject* clone : {full, plain, bare}) {
        ASSERT_TRUE(clone);
        EXPECT_TRUE(clone->ActiveSelf());
        EXPECT_EQ(clone->GetTransform().Parent(), &parent->GetTransform());
        EXPECT_EQ(clone->GetTransform().Position(), glm::vec3(3, 4, 0));
        EXPECT_EQ(clone->GetTransform().LocalScale(), glm::vec3(0.5f, 0.5f, 1.0f));
    }
    EXPECT_EQ(full->Name(), "7");
    EXPECT_EQ(full->GetComponent<ObjManager>()->myID, 7);
    EXPECT_EQ(full->GetComponent<ObjManager>()->myGroup, 2);
    EXPECT_NEAR(SizeOf(full).x, 120.0f, 1e-3f);
    EXPECT_NEAR(SizeOf(full).y, 60.0f, 1e-3f);
    EXPECT_EQ(plain->Name(), "Template(Clone)");
    EXPECT_EQ(plain->GetComponent<ObjManager>()->myID, 0);
    EXPECT_NEAR(SizeOf(plain).x, 60.0f, 1e-3f);
    EXPECT_NEAR(SizeOf(plain).y, 30.0f, 1e-3f);
    EXPECT_FALSE(bare->GetComponent<Image>()->sprite);
    // myStartPos is compared after a step of the world, and with the local position rather than
    // the world position handed in.
    w.Step();
    EXPECT_EQ(full->GetComponent<ObjManager>()->myStartPos, full->GetTransform().LocalPosition());
    EXPECT_FALSE(templ->ActiveSelf());
    EXPECT_EQ(templ->Name(), "Template");

    EXPECT_EQ(CommonManager::CreateSceneObject(nullptr, sprite, {0, 0, 0}, parent, 1, 100.0f, 0), nullptr);
}

TEST_F(CommonManagerLayoutTest, MoneyIsBrokenIntoDenominationsLargestFirst) {
    GameObject* parent = w.Create("wallet");
    parent->GetTransform().SetPosition({5, 5, 0});
    GameObject* templ = w.Create("coin");
    templ->AddComponent<Image>();
    templ->AddComponent<ObjManager>();
    templ->SetActive(false);
    const std::vector<int> values = {1, 5, 10, 20};
    const std::vector<std::shared_ptr<Sprite>> sprites = {SpriteOf({10, 10}), SpriteOf({20, 20}), SpriteOf({30, 30}),
                                                          SpriteOf({40, 40})};

    // The amount runs 37, 17, 7, 2, 1, 0 as 20, 10, 5, 1 and 1 are taken. values is in ascending
    // order, so the largest is found at the end; each object's name is its value and its myGroup
    // the index into both values and sprites.
    const auto money = CommonManager::GenerateMoney(37, templ, sprites, values, parent, 100.0f);
    std::vector<std::string> names;
    std::vector<int> groups;
    for (GameObject* m : money) {
        names.push_back(m->Name());
        groups.push_back(m->GetComponent<ObjManager>()->myGroup);
        EXPECT_EQ(m->GetComponent<Image>()->sprite, sprites.at(static_cast<std::size_t>(groups.back())));
        const glm::vec3 offset = m->GetTransform().Position() - glm::vec3(5, 5, 0);
        // Each object may be shifted from the parent by exactly 0 or -1 on either axis. These
        // small whole numbers are exact in a float, so plain equality works.
        EXPECT_TRUE(offset.x == 0.0f || offset.x == -1.0f) << offset.x;
        EXPECT_TRUE(offset.y == 0.0f || offset.y == -1.0f) << offset.y;
    }
    EXPECT_THAT(names, ::testing::ElementsAre("20", "10", "5", "1", "1"));
    EXPECT_THAT(groups, ::testing::ElementsAre(3, 2, 1, 0, 0));

    EXPECT_TRUE(CommonManager::GenerateMoney(0, templ, sprites, values, parent, 100.0f).empty());
    EXPECT_EQ(CommonManager::GenerateMoney(3, templ, sprites, {0, 1}, parent, 100.0f).size(), 3u)
        << "a zero denomination is skipped instead of looping forever";
}

TEST_F(CommonManagerLayoutTest, EyeControlSwitchesOnlyToAnotherState) {
    std::ofstream(w.TempDir() / "eyes.json")
        << R"({"default": "Open", "states": [{"name": "Open", "length": 1}, {"name": "Shut", "length": 1}]})";
    const std::string scene = R"({"objects": [{"name": "eyes", "components": [{"type": "Animator", "controller": ")" +
                              (w.TempDir() / "eyes.json").string() + R"("}]}]})";
    ASSERT_TRUE(w.LoadSceneText(scene));
    Animator* eyes = GameObject::Find("eyes")->GetComponent<Animator>();
    // The clock has to be away from zero first, or a wrongly restarted "Open" would look the same
    // as one left running.
    w.Advance(0.5);
    const float before = eyes->NormalizedTime();
    ASSERT_GT(before, 0.2f);

    EXPECT_EQ(CommonManager::EyeControl(eyes, "Open"), eyes);
    EXPECT_FLOAT_EQ(eyes->NormalizedTime(), before) << "already there: not restarted";
    CommonManager::EyeControl(eyes, "Shut");
    EXPECT_TRUE(eyes->IsInState("Shut"));
    EXPECT_FLOAT_EQ(eyes->NormalizedTime(), 0.0f);
    EXPECT_EQ(CommonManager::EyeControl(nullptr, "Shut"), nullptr);
}

TEST_F(CommonManagerLayoutTest, RandArrayIsAPermutationOfTheFirstEntries) {
    Random::Seed(7);
    // -1 cannot be drawn, so it marks the entries that were not written: with a count of 4 the
    // last two must keep it.
    std::vector<int> array(6, -1);
    CommonManager::GenerateRandArray1(array, 4);
    std::vector<int> head(array.begin(), array.begin() + 4);
    std::sort(head.begin(), head.end());
    EXPECT_THAT(head, ::testing::ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(array[4], -1);
    EXPECT_EQ(array[5], -1);

    std::vector<int> tooShort(2, -1);
    // The count exceeds the array, so the two entries that exist are written before the exception.
    // A caller that catches it holds a partly filled array.
    EXPECT_THROW(CommonManager::GenerateRandArray1(tooShort, 3), std::out_of_range);
    EXPECT_NE(tooShort[0], -1) << "filled as far as it goes";
    EXPECT_NE(tooShort[1], -1);
}

} // namespace
} // namespace sudsy
