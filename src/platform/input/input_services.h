#pragma once

namespace sudsy {

class Engine;
class InputService;

// Adds the input service and the event system (pointer events to the UI) to `engine`, once. The program and the
// test world call it before the render service is installed, so input drains the window's events first.
InputService& InstallInputServices(Engine& engine);

} // namespace sudsy
