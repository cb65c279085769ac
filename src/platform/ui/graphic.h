#pragma once

#include <glm/glm.hpp>

#include "platform/render/camera_view.h"
#include "platform/scene/color.h"
#include "platform/scene/component.h"

namespace sudsy {

template <class T> class TypeInfo;
class Canvas;
class RectTransform;
class RenderDevice;

// The per-graphic alpha the UI multiplies in when drawing (what a cross-fade animates); the colour is not touched.
class CanvasRenderer {
public:
    float GetAlpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }

private:
    float m_alpha = 1.0f;
};

struct UiDrawContext {
    RenderDevice& device;
    const CameraView& view;
    // The canvas groups' combined alpha.
    float groupAlpha = 1.0f;
};

// Base of the drawn UI components (Image, Text): a colour, whether the pointer can hit it, the canvas renderer's
// alpha, and the object's RectTransform (added when missing). Drawn alpha = colour alpha * canvas renderer alpha *
// group alpha.
class Graphic : public Component {
public:
    Color color;
    // False: the pointer goes through it.
    bool raycastTarget = true;
    // A touch target drawn smaller than a finger (EventSystem::kMinTouchDp) is found within that size about its
    // middle; false keeps the touch to what is drawn.
    bool fingerSized = true;

    static void describe(TypeInfo<Graphic>& t);

    void Awake() override;
    void Update() override;

    CanvasRenderer& GetCanvasRenderer() { return m_canvasRenderer; }
    const CanvasRenderer& GetCanvasRenderer() const { return m_canvasRenderer; }
    // Fades the canvas renderer's alpha from where it is to `alpha` in `duration` seconds (0 or less: at once),
    // in real time with ignoreTimeScale, else in scaled time (standing still at time scale 0). A new fade replaces
    // the running one. It advances while the graphic is active and enabled.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // The object's RectTransform; one is added when it has none.
    RectTransform& GetRectTransform();
    // The root canvas it is drawn on; nullptr outside canvases (then it is not drawn).
    Canvas* GetCanvas() const;
    // Whether a screen point (pixels, origin bottom-left) falls inside its rectangle as drawn, turned and scaled
    // rectangles included.
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // The same through a known view (its canvas's View()), which spares finding the camera for every graphic.
    bool ContainsScreenPoint(glm::vec2 screen, const CameraView& view) const;
    // Colour with the canvas renderer's and the groups' alpha applied.
    Color DrawColor(float groupAlpha) const;

    virtual void Draw(const UiDrawContext& context) const;

private:
    CanvasRenderer m_canvasRenderer;
    float m_fadeFrom = 1.0f;
    float m_fadeTo = 1.0f;
    float m_fadeDuration = 0.0f;
    float m_fadeElapsed = 0.0f;
    bool m_fadeRealTime = false;
    bool m_fading = false;
};

} // namespace sudsy
