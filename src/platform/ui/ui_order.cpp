/*
 * Walks the object tree to find the root canvases and flattens what lies below them into draw
 * order. Canvases sorts the roots, CollectCanvas appends one canvas's graphics with their group
 * effects, and the public calls build on these two. Nothing is cached: each call walks the tree
 * again, and the entries hold plain pointers that are good only while the objects live.
 */
#include "platform/ui/ui_order.h"

#include <algorithm>

#include "platform/render/render_device.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {
namespace {

// Stops at the first canvas on each branch, enabled or not, so a disabled canvas also keeps the
// canvases below it out of the list.
void FindCanvases(Transform& transform, std::vector<Canvas*>& out) {
    GameObject& object = transform.GetGameObject();
    if (!object.ActiveSelf()) {
        return;
    }
    if (Canvas* canvas = object.GetComponent<Canvas>()) {
        // Canvases below it are part of its UI, drawn or not with it.
        if (canvas->Enabled()) {
            out.push_back(canvas);
        }
        return;
    }
    for (Transform* child : transform.Children()) {
        FindCanvases(*child, out);
    }
}

// The effect is combined on the way down and handed to the children, so an entry carries the
// groups of its own object and of all those above. ActiveSelf is enough because the walk passes
// through each ancestor.
void CollectGraphics(Transform& transform, const GroupEffect& parents, std::vector<UiOrder::Entry>& out) {
    GameObject& object = transform.GetGameObject();
    if (!object.ActiveSelf()) {
        return;
    }
    const GroupEffect effect = CanvasGroup::Combine(object, parents);
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic != nullptr && graphic->Enabled()) {
            out.push_back({graphic, effect});
        }
    }
    for (Transform* child : transform.Children()) {
        CollectGraphics(*child, effect, out);
    }
}

void CollectCanvas(Canvas& canvas, std::vector<UiOrder::Entry>& out) {
    const Transform* parent = canvas.GetTransform().Parent();
    // Starts from the parent's effect: CollectGraphics combines the canvas object's own group
    // itself, and counting it here too would apply it twice.
    const GroupEffect above = parent != nullptr ? CanvasGroup::EffectOn(parent->GetGameObject()) : GroupEffect{};
    CollectGraphics(canvas.GetTransform(), above, out);
}

} // namespace

std::vector<Canvas*> UiOrder::Canvases() {
    std::vector<Canvas*> canvases;
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        return canvases;
    }
    for (Transform* root : engine->GetWorld().Roots()) {
        FindCanvases(*root, canvases);
    }
    // Stable, so equal sorting orders keep hierarchy order: A(1), B(0), C(1) become B, A, C.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void UiOrder::Collect(std::vector<Entry>& out) {
    out.clear();
    for (Canvas* canvas : Canvases()) {
        CollectCanvas(*canvas, out);
    }
}

std::vector<UiOrder::Entry> UiOrder::TopMostFirst() {
    std::vector<Entry> entries;
    Collect(entries);
    std::reverse(entries.begin(), entries.end());
    return entries;
}

void UiOrder::Layout() {
    for (Canvas* canvas : Canvases()) {
        // The canvas goes first, since the anchors below it are applied against its rectangle.
        canvas->Layout();
        canvas->GetRectTransform().Relayout();
    }
}

void UiOrder::Draw(RenderDevice& device) {
    std::vector<Entry> entries;
    for (Canvas* canvas : Canvases()) {
        const CameraView view = canvas->View();
        entries.clear();
        CollectCanvas(*canvas, entries);
        for (const Entry& entry : entries) {
            // Fully faded graphics are skipped only here; Collect and TopMostFirst still list
            // them.
            if (entry.group.alpha > 0.0f) {
                entry.graphic->Draw({device, view, entry.group.alpha});
            }
        }
    }
}

} // namespace sudsy
