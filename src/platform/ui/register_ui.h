#pragma once

namespace sudsy {
class TypeRegistry;
// Registers the UI components (rectangles, canvases, groups, images, texts, and the widgets) and the "rect" object
// key of scene files.
void register_ui(TypeRegistry& registry);
} // namespace sudsy
