#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "platform/anim/animator.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

struct Screen {
    const char* name;
    glm::ivec2 size;
    SafeInsets insets{};
};

// The reference shape first, then from 4:3 to 21:9, and the smallest window the game supports.
const Screen kScreens[] = {
    {"16:9", {1280, 720}}, {"4:3", {1024, 768}}, {"16:10", {1280, 800}}, {"21:9", {2520, 1080}}, {"5:3", {800, 480}}};

struct ShippedScene {
    const char* scene;
    int grade;
    // Long enough for the intro animations; the loading stop moves on after a second.
    double settle;
};

const ShippedScene kScenes[] = {{"splash", 0, 1.0}, {"menu", 0, 3.0}, {"L1", 0, 2.5},    {"L1", 1, 2.5},
                                {"L1", 2, 2.5},     {"L1", 3, 2.5},   {"Home", 0, 1.0},  {"HomeTitle", 0, 1.0},
                                {"Shop", 0, 1.0},   {"Load", 0, 0.5}, {"Level1", 0, 1.0}};

// Panels that wait hidden; the test opens them to check their buttons too.
const char* const kPanels[] = {
    "TermsPanel",          "MoreGamesPanel",    "ExitBackdrop",      "PromotionPanel",        "SettingsMask",
    "PrivacyGateBackdrop", "ResetGateBackdrop", "RateGateBackdrop",  "MoreGamesGateBackdrop", "PromoGateBackdrop",
    "PausePanel",          "GameOverPanel",     "LevelCompletePanel"};

// Corner buttons, measured from their corner of the screen in canvas pixels: the same at every aspect.
struct CornerButton {
    const char* name;
    glm::vec2 corner; // (0, 0) bottom-left .. (1, 1) top-right
};
const CornerButton kCornerButtons[] = {
    {"SettingsButton", {1, 1}}, {"MoreGamesButton", {0, 0}}, {"PrivacyButton", {0, 0}}, {"ResetButton", {1, 0}},
    {"DoorsButton", {0, 0}},    {"PauseButton", {0, 1}},     {"BrakePedal", {0, 0}},    {"GasPedal", {1, 0}}};

struct ScreenRect {
    glm::vec2 min;
    glm::vec2 max;
};

ScreenRect OnScreen(const RectTransform& rect) {
    const CameraView view = rect.View();
    ScreenRect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const glm::vec3& corner : rect.WorldCorners()) {
        const glm::vec2 screen(view.WorldToScreen(corner));
        box.min = glm::min(box.min, screen);
        box.max = glm::max(box.max, screen);
    }
    return box;
}

std::string Describe(const ScreenRect& r) {
    return "(" + std::to_string(int(r.min.x)) + ", " + std::to_string(int(r.min.y)) + ") - (" +
           std::to_string(int(r.max.x)) + ", " + std::to_string(int(r.max.y)) + ")";
}

bool TakesTouches(const GameObject& object) {
    if (!object.ActiveInHierarchy() || object.GetComponent<RectTransform>() == nullptr) {
        return false;
    }
    bool handles = false;
    for (const auto& component : object.Components()) {
        handles = handles || (dynamic_cast<const PointerHandler*>(component.get()) != nullptr && component->Enabled());
    }
    const GroupEffect effect = CanvasGroup::EffectOn(object);
    return handles && effect.alpha > 0.0f && effect.interactable && effect.blocksRaycasts;
}

// A finger 48 dp wide finds the object: a touch at any point of the 48 x 48 dp square about its middle reaches it
// (or the parent that handles it), unless something else that takes touches lies on top there.
bool FindsFinger(const GameObject& object, const ScreenRect& box) {
    EventSystem* events = EventSystem::Current();
    const glm::vec2 middle = (box.min + box.max) * 0.5f;
    const float reach = EventSystem::MinTouchPixels() * 0.5f - 1.0f;
    const std::initializer_list<PointerEventType> touches = {
        PointerEventType::PointerDown, PointerEventType::PointerClick, PointerEventType::BeginDrag};
    const GameObject* handler = EventSystem::FindHandler(const_cast<GameObject*>(&object), touches);
    for (const glm::vec2 offset :
         {glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 1), glm::vec2(-1, -1), glm::vec2(1, 1)}) {
        const EventSystem::Hit hit = events->Raycast(middle + offset * reach);
        const GameObject* found =
            hit.graphic != nullptr ? EventSystem::FindHandler(&hit.graphic->GetGameObject(), touches) : nullptr;
        if (found == nullptr) {
            return false;
        }
        // Another target drawn on top of this one takes the touch there: that is its own square's business.
        if (found != handler && !TakesTouches(*found)) {
            return false;
        }
    }
    return true;
}

struct Layout {
    // Everything that takes touches and lies (partly) off the screen.
    std::vector<std::string> offScreen;
    std::vector<std::string> backgroundsShort;
    // Width / height of every picture with a point anchor (stretching ones are meant to stretch), in hierarchy order.
    std::map<std::string, float> shapes;
    std::map<std::string, glm::vec2> cornerOffsets;
    // Touch targets narrower or lower than a finger.
    std::vector<std::string> smallTargets;
};

Layout Measure(const ShippedScene& shipped, const Screen& shape) {
    const glm::ivec2 screenSize = shape.size;
    TestWorld w(SUDSY_TEST_ASSET_DIR, screenSize);
    w.render().SetSafeInsets(shape.insets);
    Prefs::SetInt(PrefKeys::kGrade, shipped.grade);
    EXPECT_TRUE(w.LoadScene(shipped.scene)) << shipped.scene;
    w.Advance(shipped.settle, 1.0 / 20.0);
    Layout layout;
    auto setPanel = [&w](const char* panel, bool active) {
        w.world().ForEachObject([panel, active](GameObject& object) {
            if (object.Name() == panel) {
                object.SetActive(active);
            }
            // The settings row unfolds as the settings button opens it, every button in its place.
            if (active && object.Name() == "SettingsRow" && object.ActiveInHierarchy()) {
                if (auto* animator = object.GetComponent<Animator>()) {
                    animator->Play("Open");
                }
            }
            return true;
        });
    };
    // Fingers first, on the screen as it is and then on each panel by itself (a panel covers what lies below).
    auto checkFingers = [&](const std::string& under) {
        w.world().ForEachObject([&](GameObject& object) {
            const auto* rect = object.GetComponent<RectTransform>();
            // Ads keep their touches to what they draw: they are not the game's targets.
            const auto* graphic = object.GetComponent<Graphic>();
            const bool game = graphic == nullptr || graphic->fingerSized;
            if (rect != nullptr && game && TakesTouches(object) && object.Path().find(under) != std::string::npos) {
                const ScreenRect box = OnScreen(*rect);
                // A folded row of buttons (scaled to nothing) takes no touch until it unfolds.
                const bool folded = box.max.x - box.min.x < 1.0f || box.max.y - box.min.y < 1.0f;
                if (!folded && box.max.x > 0.0f && box.min.x < float(screenSize.x) && !FindsFinger(object, box)) {
                    layout.smallTargets.push_back(object.Path() + " at " + Describe(box));
                }
            }
            return true;
        });
    };
    for (const char* panel : kPanels) {
        setPanel(panel, false);
    }
    w.Step(2);
    checkFingers("");
    for (const char* panel : kPanels) {
        setPanel(panel, true);
        w.Step(2);
        checkFingers(std::string("/") + panel + "/");
        setPanel(panel, false);
    }
    for (const char* panel : kPanels) {
        setPanel(panel, true);
    }
    w.Step(2);

    const glm::vec2 screen(screenSize);
    const float scale = std::min(screen.x / Canvas::kReferenceWidth, screen.y / Canvas::kReferenceHeight);
    w.world().ForEachObject([&](GameObject& object) {
        const auto* rect = object.GetComponent<RectTransform>();
        if (rect == nullptr || !object.ActiveInHierarchy()) {
            return true;
        }
        const ScreenRect box = OnScreen(*rect);
        const std::string where = object.Path() + " at " + Describe(box);
        const bool whole =
            box.min.x >= -0.5f && box.min.y >= -0.5f && box.max.x <= screen.x + 0.5f && box.max.y <= screen.y + 0.5f;
        // The more-games page not shown waits beside the window, wholly off screen, until it slides in.
        const bool waiting =
            object.Path().find("/MoreGamesStrip/") != std::string::npos && (box.min.x >= screen.x || box.max.x <= 0.0f);
        if (TakesTouches(object) && !whole && !waiting) {
            layout.offScreen.push_back(where);
        }
        const auto* image = object.GetComponent<Image>();
        const bool background =
            object.Name() == "Background" || object.Name().ends_with("Dim") || object.Name().ends_with("Backdrop");
        // A picture that mirrors its edges covers one more picture's width and height on each side.
        const glm::vec2 reach = image != nullptr && image->mirrorEdges ? box.max - box.min : glm::vec2(0.0f);
        if (background && (box.min.x - reach.x > 0.5f || box.min.y - reach.y > 0.5f ||
                           box.max.x + reach.x < screen.x - 0.5f || box.max.y + reach.y < screen.y - 0.5f)) {
            layout.backgroundsShort.push_back(where);
        }
        if (image != nullptr && image->sprite != nullptr && rect->AnchorMin() == rect->AnchorMax()) {
            const glm::vec3 scale = object.GetTransform().LossyScale();
            const glm::vec2 size = rect->Size() * glm::abs(glm::vec2(scale));
            layout.shapes[object.Path()] = size.y > 0.0f ? size.x / size.y : 0.0f;
        }
        for (const CornerButton& button : kCornerButtons) {
            if (object.Name() == button.name) {
                // Screen points have y up: the bottom inset is at y = 0.
                const glm::vec2 safeMin(shape.insets.left, shape.insets.bottom);
                const glm::vec2 safeMax = screen - glm::vec2(shape.insets.right, shape.insets.top);
                const glm::vec2 middle = (box.min + box.max) * 0.5f;
                const glm::vec2 corner = safeMin + button.corner * (safeMax - safeMin);
                layout.cornerOffsets[button.name] = glm::abs(middle - corner) / scale;
                if (glm::any(glm::lessThan(box.min, safeMin - 0.5f)) ||
                    glm::any(glm::greaterThan(box.max, safeMax + 0.5f))) {
                    layout.offScreen.push_back(where + " outside the safe area");
                }
            }
        }
        return true;
    });
    return layout;
}

class ScreenLayoutTest : public testing::TestWithParam<ShippedScene> {};

// Every button and drag item of every shipped scene is whole on screen from 4:3 to 21:9 and down to 800 x 480;
// backgrounds and dims fill the screen; corner buttons keep their place in their corners; nothing is stretched.
TEST_P(ScreenLayoutTest, EverythingTouchableIsOnScreenAtEveryAspect) {
    const ShippedScene& shipped = GetParam();
    const Layout reference = Measure(shipped, kScreens[0]);
    for (const Screen& screen : kScreens) {
        const Layout layout = &screen == &kScreens[0] ? reference : Measure(shipped, screen);
        const std::string context =
            std::string(shipped.scene) + " grade " + std::to_string(shipped.grade) + " on " + screen.name;
        EXPECT_THAT(layout.offScreen, testing::IsEmpty()) << context;
        EXPECT_THAT(layout.backgroundsShort, testing::IsEmpty()) << context;
        if (screen.size == glm::ivec2(1280, 720) || screen.size == glm::ivec2(2400, 1080)) {
            EXPECT_THAT(layout.smallTargets, testing::IsEmpty()) << context;
        }
        // Pictures that arrive later (a downloaded game picture) may be missing from one of the two.
        for (const auto& [path, shape] : layout.shapes) {
            if (const auto it = reference.shapes.find(path); it != reference.shapes.end()) {
                EXPECT_NEAR(shape, it->second, 0.01f * it->second) << context << ": " << path << " stretched";
            }
        }
        ASSERT_EQ(layout.cornerOffsets.size(), reference.cornerOffsets.size()) << context;
        for (const auto& [name, offset] : reference.cornerOffsets) {
            EXPECT_NEAR(layout.cornerOffsets.at(name).x, offset.x, 1.5f) << context << ": " << name;
            EXPECT_NEAR(layout.cornerOffsets.at(name).y, offset.y, 1.5f) << context << ": " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, ScreenLayoutTest, testing::ValuesIn(kScenes),
                         [](const testing::TestParamInfo<ShippedScene>& info) {
                             return std::string(info.param.scene) + "_grade" + std::to_string(info.param.grade);
                         });

} // namespace
} // namespace sudsy::test
