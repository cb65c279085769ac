#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/render_test_support.h"
#include "platform/render/scene_test_support.h"

namespace sudsy {
namespace {

using test::Rgb;
using test::RgbNear;

constexpr float kUnitsPerCanvasPixel = 10.0f / 1080.0f;

struct ScreenCase {
    const char* name;
    glm::ivec2 screen;
    glm::vec2 canvas;
};

class CanvasScalingTest : public testing::TestWithParam<ScreenCase> {};

// The 1920 x 1080 reference fits inside every screen: the canvas is wider on a wide screen and taller on a narrow
// one, the camera sees the same 16:9 width at least, so a canvas pixel is the same in world units at every aspect
// and a UI object's world position is where it is drawn.
TEST_P(CanvasScalingTest, CanvasFillsTheCameraViewAndUiWorldPositionsAreWhereTheyAreDrawn) {
    const ScreenCase& c = GetParam();
    test::TestWorld w(SUDSY_TEST_ASSET_DIR, c.screen);
    Camera* camera = test::AddMainCamera(w);
    GameObject* canvasObject = test::AddCanvas(w);
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
    Image* middle = test::AddImage(w, canvasObject, "Middle", {540, 0}, {100, 100}, Color{1, 0, 0, 1});
    Image* corner = test::AddImage(w, canvasObject, "Corner", {0, 0}, {100, 100}, Color{0, 1, 0, 1});
    RectTransform& cornerRect = corner->GetRectTransform();
    cornerRect.SetAnchors(glm::vec2(1.0f), glm::vec2(1.0f));
    cornerRect.SetPivot(glm::vec2(1.0f));
    cornerRect.SetAnchoredPosition({0.0f, 0.0f});
    w.Step();

    const float halfWidth = c.canvas.x / 2.0f * kUnitsPerCanvasPixel;
    const float halfHeight = c.canvas.y / 2.0f * kUnitsPerCanvasPixel;
    const glm::vec3 top = camera->ScreenToWorldPoint(0.0f, static_cast<float>(c.screen.y), 0.0f);
    EXPECT_NEAR(top.y, halfHeight, 1e-4) << c.name;
    EXPECT_NEAR(top.x, -halfWidth, 1e-4) << c.name;
    EXPECT_NEAR(canvas->CanvasSize().x, c.canvas.x, 0.01f) << c.name;
    EXPECT_NEAR(canvas->CanvasSize().y, c.canvas.y, 0.01f) << c.name;
    EXPECT_NEAR(canvasObject->GetTransform().LossyScale().x, kUnitsPerCanvasPixel, 1e-7) << c.name;

    const glm::vec3 middleAt = middle->GetTransform().Position();
    EXPECT_NEAR(middleAt.x, 540.0f * kUnitsPerCanvasPixel, 1e-4) << c.name;
    EXPECT_NEAR(middleAt.y, 0.0f, 1e-4) << c.name;
    EXPECT_NEAR(middleAt.z, 90.0f, 1e-4) << c.name;
    // The pivot of the corner image is the screen's top-right corner.
    const glm::vec3 cornerAt = corner->GetTransform().Position();
    EXPECT_NEAR(cornerAt.x, halfWidth, 1e-3) << c.name;
    EXPECT_NEAR(cornerAt.y, halfHeight, 1e-3) << c.name;

    const Bitmap frame = w.render().Capture();
    const CameraView view = camera->View();
    EXPECT_THAT(test::PixelAtWorld(frame, view, middleAt), RgbNear(Rgb(255, 0, 0), 8)) << c.name;
    EXPECT_THAT(frame.At(c.screen.x - 3, 3), RgbNear(Rgb(0, 255, 0), 8)) << c.name;
    // The image is 100 canvas pixels wide: on screen that is 100 * screen height / canvas height pixels.
    const int cornerPixels = static_cast<int>(100.0f * static_cast<float>(c.screen.y) / c.canvas.y);
    EXPECT_THAT(frame.At(c.screen.x - cornerPixels + 2, 3), RgbNear(Rgb(0, 255, 0), 8)) << c.name;
    EXPECT_THAT(frame.At(c.screen.x - cornerPixels - 3, 3), RgbNear(Rgb(0, 0, 0), 8)) << c.name;
    // The same point hit-tests as inside the graphic.
    EXPECT_TRUE(middle->ContainsScreenPoint(glm::vec2(camera->WorldToScreenPoint(middleAt)))) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalingTest,
    testing::Values(ScreenCase{"16:9", {1280, 720}, {1920, 1080}}, ScreenCase{"20:9", {2400, 1080}, {2400, 1080}},
                    ScreenCase{"4:3", {1024, 768}, {1920, 1440}}, ScreenCase{"16:10", {1280, 800}, {1920, 1200}}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return "screen" + std::to_string(info.index); });

// A background of the reference size fills a 21:9 or a 4:3 screen with its own mirror image beyond its edges.
TEST(CanvasLayoutTest, MirroredEdgesFillTheScreenBeyondThePicture) {
    for (const glm::ivec2 screen : {glm::ivec2(2520, 1080), glm::ivec2(1024, 768)}) {
        test::TestWorld w(SUDSY_TEST_ASSET_DIR, screen);
        test::AddMainCamera(w);
        // Red on the left, green on the right, blue along the bottom.
        const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="192" height="108">)"
                                R"(<rect width="96" height="108" fill="#ff0000"/>)"
                                R"(<rect x="96" width="96" height="108" fill="#00ff00"/>)"
                                R"(<rect y="88" width="192" height="20" fill="#0000ff"/></svg>)";
        std::string error;
        Image* image = test::AddImage(w, test::AddCanvas(w), "Background", {0, 0}, {1920, 1080}, Color::White());
        image->sprite = w.render().Device().Assets().SpriteFromBytes(
            {reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()}, "background", error);
        ASSERT_NE(image->sprite, nullptr) << error;
        image->mirrorEdges = true;
        w.Step();
        const Bitmap frame = w.render().Capture();
        const int x = screen.x, y = screen.y;
        if (x * 9 > y * 16) {
            // 300 canvas pixels beyond each side: the outer columns come back mirrored.
            EXPECT_THAT(frame.At(3, y / 2), RgbNear(Rgb(255, 0, 0), 8)) << x;
            EXPECT_THAT(frame.At(x - 3, y / 2), RgbNear(Rgb(0, 255, 0), 8)) << x;
        } else {
            // Taller: the blue bottom band is mirrored below the picture, the red top above it.
            EXPECT_THAT(frame.At(3, y - 3), RgbNear(Rgb(0, 0, 255), 8)) << y;
            EXPECT_THAT(frame.At(3, 3), RgbNear(Rgb(255, 0, 0), 8)) << y;
        }
    }
}

TEST(CanvasLayoutTest, CanvasFollowsAMovingCamera) {
    test::TestWorld w;
    Camera* camera = test::AddMainCamera(w);
    GameObject* canvas = test::AddCanvas(w);
    Image* image = test::AddImage(w, canvas, "Image", {108, 0}, {10, 10}, Color::White());
    w.Step();
    camera->GetTransform().SetPosition({30.0f, -2.0f, -10.0f});
    w.Step();
    const glm::vec3 at = image->GetTransform().Position();
    EXPECT_NEAR(at.x, 31.0f, 1e-4);
    EXPECT_NEAR(at.y, -2.0f, 1e-4);
    EXPECT_NEAR(at.z, 90.0f, 1e-4);
}

TEST(RectTransformTest, AnchorsPivotAndStretchAgainstTheParentRectangle) {
    test::TestWorld w;
    GameObject* parentObject = w.Create("Panel");
    RectTransform* parent = parentObject->AddComponent<RectTransform>();
    parent->SetSize({400.0f, 200.0f});
    GameObject* childObject = w.Create("Child", parentObject);
    RectTransform* child = childObject->AddComponent<RectTransform>();
    child->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    child->SetSize({50.0f, 20.0f});
    child->SetAnchoredPosition({10.0f, 5.0f});
    // Bottom-left anchor of a 400 x 200 rectangle pivoted in its middle.
    EXPECT_EQ(childObject->GetTransform().LocalPosition(), glm::vec3(-190.0f, -95.0f, 0.0f));

    // The parent grows about its pivot: the child keeps its place relative to the parent's bottom-left.
    parent->SetSize({600.0f, 200.0f});
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(10.0f, 5.0f));
    EXPECT_EQ(childObject->GetTransform().LocalPosition(), glm::vec3(-290.0f, -95.0f, 0.0f));

    // Moving the transform moves the anchored position with it.
    childObject->GetTransform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(300.0f, 100.0f));

    // Stretch across the parent's width with 20 pixel margins.
    child->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    child->SetSizeDelta({-40.0f, 20.0f});
    child->SetAnchoredPosition({0.0f, 0.0f});
    EXPECT_EQ(child->Size(), glm::vec2(560.0f, 20.0f));
    parent->SetSize({300.0f, 200.0f});
    EXPECT_EQ(child->Size(), glm::vec2(260.0f, 20.0f));
    child->SetSize({100.0f, 20.0f});
    EXPECT_EQ(child->SizeDelta(), glm::vec2(-200.0f, 20.0f));

    // A pivot change keeps the anchored position: the rectangle moves about the pivot.
    child->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    child->SetSize({100.0f, 20.0f});
    child->SetAnchoredPosition({0.0f, 0.0f});
    child->SetPivot({0.0f, 0.0f});
    EXPECT_EQ(child->AnchoredPosition(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(child->WorldCorners()[0], glm::vec3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(child->WorldCorners()[2], glm::vec3(100.0f, 20.0f, 3.0f));
}

TEST(RectTransformTest, ReparentingKeepsTheWorldPlaceAndReadsTheAnchoredPositionAfresh) {
    test::TestWorld w;
    GameObject* a = w.Create("A");
    a->AddComponent<RectTransform>()->SetSize({100.0f, 100.0f});
    GameObject* b = w.Create("B");
    b->AddComponent<RectTransform>()->SetSize({300.0f, 300.0f});
    b->GetTransform().SetPosition({1000.0f, 0.0f, 0.0f});
    GameObject* item = w.Create("Item", a);
    RectTransform* rect = item->AddComponent<RectTransform>();
    rect->SetAnchors(glm::vec2(1.0f), glm::vec2(1.0f));
    rect->SetAnchoredPosition({0.0f, 0.0f});
    EXPECT_EQ(item->GetTransform().Position(), glm::vec3(50.0f, 50.0f, 0.0f));

    item->GetTransform().SetParent(&b->GetTransform(), true);
    EXPECT_EQ(item->GetTransform().Position(), glm::vec3(50.0f, 50.0f, 0.0f));
    // Against B's top-right corner (1150, 150).
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(-1100.0f, -100.0f));
    b->GetComponent<RectTransform>()->SetSize({500.0f, 300.0f});
    EXPECT_EQ(item->GetTransform().Position(), glm::vec3(150.0f, 50.0f, 0.0f));
}

TEST(RectTransformTest, HitTestsFollowRotationAndScale) {
    test::TestWorld w;
    test::AddMainCamera(w);
    GameObject* canvas = test::AddCanvas(w);
    Image* image = test::AddImage(w, canvas, "Diamond", {0, 0}, {300, 300}, Color::White());
    image->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    w.Step();
    // Screen centre (640, 360); the square is 200 screen pixels wide, turned into a diamond reaching 141 px out.
    const struct {
        glm::vec2 screen;
        bool inside;
    } cases[] = {{{640, 360}, true},
                 {{640 + 130, 360}, true},
                 {{640, 360 - 130}, true},
                 {{640 + 90, 360 + 90}, false},
                 {{640 + 150, 360}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(image->ContainsScreenPoint(c.screen), c.inside) << c.screen.x << "," << c.screen.y;
    }
    image->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    image->GetTransform().SetLocalScale({2.0f, 0.5f, 1.0f});
    EXPECT_TRUE(image->ContainsScreenPoint({640 + 190, 360}));
    EXPECT_FALSE(image->ContainsScreenPoint({640, 360 + 60}));

    glm::vec2 local;
    ASSERT_TRUE(image->GetRectTransform().ScreenToLocalPoint({640 + 100, 360 + 25}, local));
    EXPECT_NEAR(local.x, 75.0f, 1e-3);
    EXPECT_NEAR(local.y, 75.0f, 1e-3);
}

TEST(RectTransformTest, RectKeyOfSceneFiles) {
    test::TestWorld w;
    const std::string scene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "position": [0, 0, 7],
         "rect": {"size": [200, 40], "pivot": [0, 0.5], "anchor": [0, 1], "position": [30, -60]},
         "components": [{"type": "Image"}]},
        {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}}
    ]}]})";
    std::vector<std::string> errors;
    ASSERT_TRUE(w.LoadSceneText(scene, "rects", &errors)) << testing::PrintToString(errors);
    GameObject* bar = GameObject::Find("Bar");
    ASSERT_NE(bar, nullptr);
    auto* rect = bar->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(bar->GetComponents<RectTransform>().size(), 1u);
    EXPECT_EQ(rect->Size(), glm::vec2(200.0f, 40.0f));
    EXPECT_EQ(rect->Pivot(), glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(30.0f, -60.0f));
    EXPECT_EQ(bar->GetTransform().LocalPosition(), glm::vec3(-960.0f + 30.0f, 540.0f - 60.0f, 7.0f));
    EXPECT_EQ(GameObject::Find("Fill")->GetComponent<RectTransform>()->Size(), glm::vec2(1920.0f, 1080.0f));

    const std::string bad = R"({"objects": [{"name": "X", "rect": {"size": [1, 2], "width": 3}},
                                            {"name": "Y", "rect": {"size": "big"}}]})";
    errors.clear();
    EXPECT_FALSE(w.LoadSceneText(bad, "bad", &errors));
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("X: rect: unknown rect key 'width'")));
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("Y: rect.size: expected an array of 2 numbers")));
}

} // namespace
} // namespace sudsy
