/*
 * Converts the screen's safe insets from pixels to anchors and stretches the object's rectangle
 * between them, adding a RectTransform if there is none. The same step runs on waking, on enabling
 * and in each late update.
 */
#include "platform/ui/safe_area.h"

#include <algorithm>

#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {

void SafeArea::describe(TypeInfo<SafeArea>&) {}

void SafeArea::Awake() {
    Apply();
}

void SafeArea::OnEnable() {
    Apply();
}

void SafeArea::LateUpdate() {
    Apply();
}

void SafeArea::Apply() {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = GetGameObject().AddComponent<RectTransform>();
    }
    SafeInsets insets;
    if (const RenderService* render = RenderService::Current()) {
        insets = render->GetSafeInsets();
    }
    const glm::vec2 screen(Camera::ScreenSize());
    // Insets that leave nothing (or are negative) are clamped: the area keeps at least its middle point.
    const glm::vec2 low = glm::clamp(glm::vec2(insets.left, insets.bottom) / screen, 0.0f, 0.5f);
    // A right inset of 100 on a screen 2000 wide gives 0.95. As low stops at 0.5 and high starts
    // there, the anchors cannot cross.
    const glm::vec2 high = glm::clamp(glm::vec2(1.0f) - glm::vec2(insets.right, insets.top) / screen, 0.5f, 1.0f);
    rect->SetAnchors(low, high);
    rect->SetSizeDelta(glm::vec2(0.0f));
    rect->SetAnchoredPosition(glm::vec2(0.0f));
}

} // namespace sudsy
