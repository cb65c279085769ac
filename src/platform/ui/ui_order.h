#pragma once

#include <vector>

#include "platform/ui/canvas_group.h"

namespace sudsy {

class Canvas;
class Graphic;
class RenderDevice;

// The drawing order of the UI, and what a pointer meets first: root canvases by sorting order, then hierarchy
// order; inside a canvas depth-first, parents before children, siblings in order (later ones on top).
class UiOrder {
public:
    struct Entry {
        Graphic* graphic = nullptr;
        // What the canvas groups above do to it (alpha, interactable, blocksRaycasts).
        GroupEffect group;
    };

    // Active, enabled root canvases, first drawn first.
    static std::vector<Canvas*> Canvases();
    // Every active, enabled graphic on an active, enabled root canvas, first drawn first. `out` is cleared.
    static void Collect(std::vector<Entry>& out);
    // The same, top-most first: the order in which a pointer ray cast meets them.
    static std::vector<Entry> TopMostFirst();

    // Lays every root canvas out for the current screen and re-applies anchors below it.
    static void Layout();
    // Draws every canvas in order onto the device (the frame is already begun).
    static void Draw(RenderDevice& device);
};

} // namespace sudsy
