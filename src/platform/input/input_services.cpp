/*
 * Each service is looked up before it is created, so a repeated call adds nothing and returns the
 * input service the engine already holds.
 */
#include "platform/input/input_services.h"

#include <memory>

#include "platform/input/input_service.h"
#include "platform/scene/engine.h"
#include "platform/ui/event_system.h"

namespace sudsy {

InputService& InstallInputServices(Engine& engine) {
    InputService* input = engine.GetService<InputService>();
    if (!input) {
        input = &engine.AddService(std::make_unique<InputService>());
    }
    if (!engine.GetService<EventSystem>()) {
        engine.AddService(std::make_unique<EventSystem>());
    }
    return *input;
}

} // namespace sudsy
