/*
 * Checks what reaches the screen by building a world from scene text or from the test helpers,
 * capturing a frame and sampling pixels at places worked out by hand. A capture is what makes the
 * renderer turn pictures into textures, so the tests that watch texture memory read it around
 * captures and keep that order. Colours are compared with a tolerance of 8 per channel, and sample
 * points lie clear of edges so that smoothing does not decide a result. The last tests need no
 * picture: they follow a quit event into the engine and convert points through the camera.
 */
#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/scene_loader.h"
#include "platform/render/render_test_support.h"
#include "platform/render/scene_test_support.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

using test::Rgb;
using test::RgbNear;

// 1280 x 720: 72 screen pixels per world unit, 2/3 of a screen pixel per canvas pixel.
TEST(SceneRenderTest, DrawsImagesTextFillsAndTurnedSpritesWhereTheyAre) {
    test::TestWorld w;
    const auto dir = w.TempDir();
    // At 100 picture pixels per world unit, 200 x 50 becomes the 2 x 0.5 unit bar that the pixel
    // checks below count on.
    const std::string bar = test::SolidSvg(dir, "bar", 200, 50, "#0000ff");
    const std::string white = test::SolidSvg(dir, "white", 30, 30, "#ffffff");
    const std::string scene = R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1]}]},
      {"name": "Bar", "position": [-4, 0, 0], "rotation": [0, 0, 90],
       "components": [{"type": "SpriteRenderer", "sprite": ")" +
                              bar + R"("}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Red", "rect": {"size": [200, 200], "position": [-300, 300]},
         "components": [{"type": "Image", "color": [1, 0, 0, 1]}]},
        {"name": "Half", "rect": {"size": [300, 150], "position": [300, 300]},
         "components": [{"type": "Image", "sprite": ")" +
                              white + R"(", "color": [0, 1, 0, 1],
                         "fillMethod": 0, "fillOrigin": 0, "fillAmount": 0.5}]},
        {"name": "Label", "rect": {"size": [600, 200], "position": [0, -300]},
         "components": [{"type": "Text", "text": "Hello", "fontSize": 100, "alignment": 4}]}
      ]}
    ]})";
    std::vector<std::string> errors;
    ASSERT_TRUE(w.LoadSceneText(scene, "drawn", &errors)) << testing::PrintToString(errors);
    // Runs one ordinary frame first, so that the zero texture count below speaks for a world that
    // has really stepped and not for one that was merely loaded.
    w.Step();
    // Headless frames draw nothing, so nothing has been rasterised until a picture is asked for.
    EXPECT_EQ(w.render().Device().Assets().TextureBytes(), 0u);
    // An empty string means success; otherwise the returned text is the error and shows up in the
    // failure message.
    ASSERT_EQ(w.render().Screenshot((dir / "drawn.png").string()), "");
    const Bitmap frame = w.render().Capture();
    ASSERT_EQ(frame.width, 1280);

    // The 2 x 0.5 unit bar stands upright at x = -4 (screen x 352): drawn above its middle, not beside it.
    EXPECT_THAT(frame.At(352, 360 - 50), RgbNear(Rgb(0, 0, 255), 8));
    // Upright, the bar is 36 pixels wide and 144 tall, so 50 pixels up is within its half height
    // of 72 and 50 pixels aside is past its half width of 18. Without the turn both checks would
    // fail, because the two extents would swap.
    EXPECT_THAT(frame.At(352 + 50, 360), RgbNear(Rgb(0, 0, 0), 8));
    // Canvas (-300, 300) is screen (440, 160).
    EXPECT_THAT(frame.At(440, 160), RgbNear(Rgb(255, 0, 0), 8));
    // 200 canvas pixels are about 133 on screen, so the red square ends about 67 pixels from its
    // centre and 72 is just outside. A wrong canvas scale would colour this point.
    EXPECT_THAT(frame.At(440 + 72, 160), RgbNear(Rgb(0, 0, 0), 8));
    // The white sprite tinted green, left half shown: centre (840, 160), 200 x 100 screen pixels.
    EXPECT_THAT(frame.At(840 - 50, 160), RgbNear(Rgb(0, 255, 0), 8));
    // The full rectangle spans x 740 to 840 for the shown half and 840 to 940 for the hidden one.
    // The samples at 790 and 890 sit in the middle of each half, which also proves that the fill
    // starts from the left.
    EXPECT_THAT(frame.At(840 + 50, 160), RgbNear(Rgb(0, 0, 0), 8));
    // White ink of the label inside its box (centre (640, 560), 400 x 133), none far outside it.
    int inkInside = 0;
    // Counts stray ink in the margin scanned around the box, so text that is too large or wrongly
    // centred is noticed and not just text that is absent.
    int inkOutside = 0;
    for (int y = 440; y < 700; ++y) {
        for (int x = 300; x < 980; ++x) {
            // Asking for both red and blue above 200 accepts near-white pixels and passes over
            // pure red, green or blue ones. Faint glyph edges are left out as well.
            const bool ink = frame.At(x, y)[0] > 200 && frame.At(x, y)[2] > 200;
            // The box follows from 640 +/- 200 and 560 +/- 66.5, which gives x 440 to 840 and y
            // 493.5 to 626.5, rounded to whole rows with exclusive upper ends.
            const bool inside = x >= 440 && x < 840 && y >= 494 && y < 627;
            (inside ? inkInside : inkOutside) += ink;
        }
    }
    // A loose lower bound: it proves that glyphs were drawn without tying the test to the exact
    // shapes of the font.
    EXPECT_GT(inkInside, 500);
    EXPECT_EQ(inkOutside, 0);
}

// A closed door (fill 0) and faded-out pictures show nothing, so a frame does not rasterise them; once one shows,
// it is drawn.
// Nor is a sprite more than a screen away from it, until it comes nearer.
TEST(SceneRenderTest, PicturesThatShowNothingOrAreFarOffScreenAreNotRasterised) {
    test::TestWorld w;
    const auto dir = w.TempDir();
    const std::string door = test::SolidSvg(dir, "door", 200, 200, "#ffc000");
    const std::string ghost = test::SolidSvg(dir, "ghost", 100, 100, "#ffffff");
    const std::string far = test::SolidSvg(dir, "far", 100, 100, "#00ff00");
    const std::string scene = R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1]}]},
      {"name": "Ghost", "components": [{"type": "SpriteRenderer", "sprite": ")" +
                              ghost + R"(", "color": [1, 1, 1, 0]}]},
      {"name": "Far", "position": [40, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": ")" +
                              far + R"("}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Door", "rect": {"size": [400, 400], "position": [0, 0]},
         "components": [{"type": "Image", "sprite": ")" +
                              door + R"(", "fillMethod": 0, "fillOrigin": 0, "fillAmount": 0.0}]},
        {"name": "Faded", "rect": {"size": [400, 400], "position": [0, 0]},
         "components": [{"type": "Image", "sprite": ")" +
                              ghost + R"(", "color": [1, 1, 1, 0]}]}
      ]}
    ]})";
    std::vector<std::string> errors;
    ASSERT_TRUE(w.LoadSceneText(scene, "hidden", &errors)) << testing::PrintToString(errors);
    // Held as a reference, so each later read shows the cache as it is after the latest capture.
    const AssetCache& assets = w.render().Device().Assets();
    EXPECT_THAT(w.render().Capture().At(640, 360), RgbNear(Rgb(0, 0, 0), 8));
    // The black pixel alone would not prove this, since a rasterised but fully transparent picture
    // looks the same. Zero bytes shows that none of the three pictures was turned into a texture.
    EXPECT_EQ(assets.TextureBytes(), 0u);

    // Changing the field is enough; the next capture reads it. The faded image is a later sibling
    // and lies over the door, but with alpha 0 it leaves the door's colour as it is.
    GameObject::Find("Door")->GetComponent<Image>()->fillAmount = 1.0f;
    EXPECT_THAT(w.render().Capture().At(640, 360), RgbNear(Rgb(255, 192, 0), 8));
    EXPECT_GT(assets.TextureBytes(), 0u);

    // 40 units right of a camera 17.8 units wide; then just past the screen's right edge.
    GameObject* farSprite = GameObject::Find("Far");
    const std::shared_ptr<SpriteArt>& farArt = farSprite->GetComponent<SpriteRenderer>()->sprite->Art();
    // Two captures have been made by now and the sprite at x = 40 still has no texture, as it lies
    // about 31 units past the right edge at 8.9.
    EXPECT_EQ(farArt->CurrentTexture(), nullptr);
    // One unit wide and centred at 12, the sprite begins at 11.5, about 2.6 units beyond the right
    // edge. It is still invisible but less than a screen width away, which is near enough to be
    // prepared.
    farSprite->GetTransform().SetPosition({12.0f, 0.0f, 0.0f});
    w.render().Capture();
    EXPECT_NE(farArt->CurrentTexture(), nullptr) << "asked for ahead, before it shows";
}

// One row of the draw order table. The arrays run in step: index i gives the layer and the order
// of the sprite created as number i.
struct OrderCase {
    const char* name;
    // Three overlapping world sprites in hierarchy order: layer and order of each.
    std::array<const char*, 3> layers;
    std::array<int, 3> orders;
    // Index of the sprite expected on top, used to look up its colour.
    int visible;
};

class DrawOrderTest : public testing::TestWithParam<OrderCase> {};

// Stacks three equally large sprites of different colours at the origin, so the pixel at the
// screen centre shows whichever was drawn last.
TEST_P(DrawOrderTest, LayerThenOrderThenHierarchy) {
    const OrderCase& c = GetParam();
    test::TestWorld w;
    test::AddMainCamera(w);
    const std::array<std::string, 3> fills = {"#ff0000", "#00ff00", "#0000ff"};
    const std::array<std::array<std::uint8_t, 4>, 3> colours = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)};
    // Creation order is hierarchy order here, so it must follow the index for the tie case to mean
    // anything.
    for (int i = 0; i < 3; ++i) {
        auto* renderer = w.Create("S" + std::to_string(i))->AddComponent<SpriteRenderer>();
        renderer->sprite =
            test::LoadSprite(w, test::SolidSvg(w.TempDir(), "s" + std::to_string(i), 100, 100, fills[i]));
        renderer->sortingLayerName = c.layers[i];
        renderer->sortingOrder = c.orders[i];
    }
    const Bitmap frame = w.render().Capture();
    EXPECT_THAT(frame.At(640, 360), RgbNear(colours[c.visible], 8)) << c.name;
}

// Together the rows fix the layer sequence Background, Default, Foreground, Particle. Order counts
// within a layer: Foreground with order 0 beats Default with 100, and Background with 9 stays
// under Default with 0. The tests are named by index because the descriptions hold spaces and
// colons, which are not valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrderTest,
    testing::Values(
        OrderCase{"same layer and order: last in the hierarchy", {"Default", "Default", "Default"}, {0, 0, 0}, 2},
        OrderCase{"higher order wins", {"Default", "Default", "Default"}, {5, 0, 0}, 0},
        OrderCase{"later layer wins over order", {"Foreground", "Default", "Default"}, {0, 100, 0}, 0},
        OrderCase{"background is below default", {"Default", "Background", "Background"}, {0, 9, 9}, 0},
        OrderCase{"particles above foreground", {"Particle", "Foreground", "Default"}, {0, 0, 0}, 0},
        OrderCase{"unknown layer draws as default", {"Nope", "Default", "Background"}, {1, 0, 0}, 0}),
    [](const testing::TestParamInfo<OrderCase>& info) { return "case" + std::to_string(info.index); });

TEST(SceneRenderTest, CanvasesDrawAboveTheWorldChildrenAboveParentsLaterCanvasesByOrder) {
    test::TestWorld w;
    test::AddMainCamera(w);
    auto* sprite = w.Create("World")->AddComponent<SpriteRenderer>();
    // 2000 pixels are 20 units or 1440 screen pixels, so the white sprite fills the whole frame
    // and shows wherever no canvas picture covers it.
    sprite->sprite = test::LoadSprite(w, test::SolidSvg(w.TempDir(), "big", 2000, 2000, "#ffffff"));
    sprite->sortingLayerName = "UI";
    // A high order in the UI layer gives the sprite its best chance to come out on top, so the
    // canvas must win by being a canvas.
    sprite->sortingOrder = 1000;

    GameObject* high = test::AddCanvas(w, "High");
    // This canvas is created before the other one, so without the sorting order its picture would
    // end up underneath.
    high->GetComponent<Canvas>()->sortingOrder = 1;
    test::AddImage(w, high, "Top", {300, 0}, {200, 200}, Color{1, 1, 0, 1});
    GameObject* low = test::AddCanvas(w, "Low");
    // 800 canvas pixels are about 533 on screen, covering x 373 to 907. The child at x 440 and the
    // pictures at x 840 therefore both lie over it, while the sample at (20, 20) stays clear.
    Image* parent = test::AddImage(w, low, "Parent", {0, 0}, {800, 800}, Color{1, 0, 0, 1});
    test::AddImage(w, &parent->GetGameObject(), "Child", {-300, 0}, {200, 200}, Color{0, 0, 1, 1});
    test::AddImage(w, low, "Sibling", {300, 0}, {200, 200}, Color{0, 1, 0, 1});

    const Bitmap frame = w.render().Capture();
    EXPECT_THAT(frame.At(640, 360), RgbNear(Rgb(255, 0, 0), 8));         // canvas over a "UI" layer sprite
    EXPECT_THAT(frame.At(640 - 200, 360), RgbNear(Rgb(0, 0, 255), 8));   // child over parent
    EXPECT_THAT(frame.At(640 + 200, 360), RgbNear(Rgb(255, 255, 0), 8)); // sorting order 1 over the later canvas
    EXPECT_THAT(frame.At(20, 20), RgbNear(Rgb(255, 255, 255), 8));       // the world sprite where no UI is
}

TEST(SceneRenderTest, MissingSpriteRefusesTheSceneNamingThePath) {
    test::TestWorld w;
    const std::string scene = R"({"objects": [{"name": "Car", "components": [
        {"type": "SpriteRenderer", "sprite": "art/no_such_car.svg"}]}]})";
    std::vector<std::string> errors;
    EXPECT_FALSE(w.LoadSceneText(scene, "missing", &errors));
    // The count is asserted before the element is read, because indexing an empty vector is
    // undefined.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("Car: SpriteRenderer.sprite: cannot load sprite 'art/no_such_car.svg'"));

    // The load above wrote its text into the temporary directory under the name it was given, so
    // it has to come before this check.
    const auto file = w.TempDir() / "missing.json";
    // Validation reports the same missing picture without loading a world. The callback answers
    // true to whatever it is asked, so it adds no problem of its own.
    const auto problems = SceneLoader::Validate(file, SUDSY_TEST_ASSET_DIR, [](const std::string&) { return true; });
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], testing::HasSubstr("'art/no_such_car.svg'"));

    const std::string wrongType = R"({"objects": [{"name": "Car", "components": [
        {"type": "Image", "sprite": 3}]}]})";
    // Emptied so that the text matched below can come from this load alone.
    errors.clear();
    EXPECT_FALSE(w.LoadSceneText(wrongType, "wrong", &errors));
    EXPECT_THAT(testing::PrintToString(errors), testing::HasSubstr("asset path of a sprite"));
}

TEST(SceneRenderTest, SpritesFromDownloadedBytesShowOnImages) {
    test::TestWorld w;
    test::AddMainCamera(w);
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                            R"(<rect width="40" height="20" fill="#ff8000"/></svg>)";
    std::string error;
    // The bytes are passed as a view into the string, so the string has to stay alive at least for
    // the duration of the call.
    auto sprite = w.render().Device().Assets().SpriteFromBytes(
        {reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()}, "icon", error);
    ASSERT_NE(sprite, nullptr) << error;
    Image* image = test::AddImage(w, test::AddCanvas(w), "Icon", {0, 0}, {10, 10}, Color::White());
    image->sprite = sprite;
    // Replaces the 10 x 10 size given above with the picture's own 40 x 20, which makes the size
    // check sensitive to this call.
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform().Size(), glm::vec2(40.0f, 20.0f));
    const Bitmap frame = w.render().Capture();
    EXPECT_THAT(frame.At(640, 360), RgbNear(Rgb(255, 128, 0), 8));
    // The icon is 40 canvas pixels or about 27 screen pixels wide, so it ends about 13 pixels from
    // the centre and 20 is outside.
    EXPECT_THAT(frame.At(640 + 20, 360), RgbNear(Rgb(0, 0, 0), 8));
}

TEST(RenderServiceTest, AClosedWindowEndsTheRun) {
    test::TestWorld w;
    // A frame without the event comes first, to show that stepping alone does not ask for an end.
    w.Step();
    EXPECT_FALSE(w.engine().QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative value on
    // error.
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    // The queue is emptied by hand here, and the request is looked at after one more frame.
    w.render().Device().PollEvents(nullptr);
    w.Step();
    EXPECT_TRUE(w.engine().QuitRequested());
}

TEST(CameraTest, ScreenAndWorldPointsAndTheMainCamera) {
    test::TestWorld w;
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* named = w.Create("Main Camera");
    Camera* camera = named->AddComponent<Camera>();
    named->GetTransform().SetPosition({2.0f, 1.0f, -10.0f});
    // A camera on an object without the tag serves as long as no active tagged one exists.
    EXPECT_EQ(Camera::Main(), camera);
    GameObject* tagged = w.Create("Other");
    tagged->SetTag("MainCamera");
    Camera* preferred = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), preferred);
    // Deactivating the tagged object must bring back the earlier camera, so the lookup cannot hold
    // on to its previous answer.
    tagged->SetActive(false);
    EXPECT_EQ(Camera::Main(), camera);

    // Bottom-left screen origin; 72 pixels per unit on 1280 x 720.
    const glm::vec3 topRight = camera->ScreenToWorldPoint(1280, 720, 100);
    // Half the height is 5 units, so half the width is 5 * 16 / 9 = 8.89, measured from the
    // camera's own x of 2.
    EXPECT_NEAR(topRight.x, 2.0f + 5.0f * 16.0f / 9.0f, 1e-4);
    EXPECT_NEAR(topRight.y, 6.0f, 1e-4);
    // The third argument is a distance in front of the camera: -10 + 100 = 90.
    EXPECT_NEAR(topRight.z, 90.0f, 1e-4);
    const glm::vec3 back = camera->WorldToScreenPoint({3.0f, 0.5f, 0.0f});
    // The point is 1 unit right of the camera and 0.5 below it, giving 72 pixels right and 36 down
    // from the centre. Screen y grows upwards, so down means a smaller value, and z returns the
    // distance of 10.
    EXPECT_NEAR(back.x, 640.0f + 72.0f, 1e-3);
    EXPECT_NEAR(back.y, 360.0f - 36.0f, 1e-3);
    EXPECT_NEAR(back.z, 10.0f, 1e-4);
}

} // namespace
} // namespace sudsy
