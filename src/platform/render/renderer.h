#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace sudsy {

template <class T> class TypeInfo;
class RenderDevice;
struct CameraView;

// The world's sorting layers, drawn first to last: "Background", "Default", "Foreground", "Particle", "UI" before
// the canvases, then "Overlay" above them (sparkles and confetti over the UI).
class SortingLayers {
public:
    static const std::vector<std::string>& Names();
    // Position in the drawing order; an unknown name sorts as "Default" (and is logged once).
    static int Index(std::string_view name);
    static bool AboveCanvases(int index);
};

struct RenderContext {
    RenderDevice& device;
    const CameraView& view;
};

// A component drawn in the world pass (sprites, particles). World renderers are drawn by sorting layer, then by
// `sortingOrder` (lower first), then in hierarchy order; all before the canvases except the "Overlay" layer.
class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    static void describe(TypeInfo<Renderer>& t);

    // Draws itself onto the device through the camera view. Called only while active and enabled.
    virtual void Draw(const RenderContext& context) const;
};

} // namespace sudsy
