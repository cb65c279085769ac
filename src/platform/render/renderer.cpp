/*
 * Keeps the fixed list of sorting layers and turns layer names into positions in it. RenderService
 * uses a position both as its first sort key and, through AboveCanvases, to choose the side of the
 * canvases a renderer is drawn on. The Renderer base adds its reflected fields and a Draw that
 * does nothing.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <set>

#include "platform/log/log.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

const std::vector<std::string>& SortingLayers::Names() {
    static const std::vector<std::string> names = {"Background", "Default", "Foreground", "Particle", "UI", "Overlay"};
    return names;
}

// True for the last name only: with six names, 5 passes and 4 does not. A name appended to the
// list would take over that role from \"Overlay\".
bool SortingLayers::AboveCanvases(int index) {
    return index >= static_cast<int>(Names().size()) - 1;
}

int SortingLayers::Index(std::string_view name) {
    const auto& names = Names();
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) {
        return static_cast<int>(found - names.begin());
    }
    // Index runs for each renderer in every world pass, so names already reported are remembered.
    // After 64 different unknown names, new ones are no longer logged, which bounds both the set
    // and the log.
    static std::set<std::string, std::less<>> logged;
    if (logged.size() < 64 && logged.insert(std::string(name)).second) {
        Log::Error("unknown sorting layer '" + std::string(name) + "'; it draws as \"Default\"");
    }
    // This is the position of \"Default\" in Names() and must follow it if the list is reordered.
    return 1;
}

void Renderer::describe(TypeInfo<Renderer>& t) {
    t.field("sortingLayerName", &Renderer::sortingLayerName, "Default")
        .doc("the sorting layer (\"Default\", \"Overlay\" draws over the canvases)")
        .field("sortingOrder", &Renderer::sortingOrder, 0)
        .doc("the order inside its layer")
        .about("A component drawn in the world pass (sprites, particles). World renderers are drawn by sorting layer, "
               "then by `sortingOrder` (lower first), then in hierarchy order; all before the canvases except the "
               "\"Overlay\" layer.");
}

void Renderer::Draw(const RenderContext&) const {}

} // namespace sudsy
