#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace sudsy::test {

// A 1280 x 720 headless world with a main camera and a root canvas, helpers to build UI rectangles and to drive
// the primary pointer frame by frame in screen pixels. The canvas is 1920 x 1080 canvas pixels, so one canvas
// pixel is 2/3 of a screen pixel and the canvas centre is the screen point (640, 360).
class PointerFixture : public ::testing::Test {
protected:
    PointerFixture() {
        GameObject* camera = w.Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera->AddComponent<Camera>();
        canvas = w.Create("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // A rectangle at an anchored position (canvas pixels from the parent's centre), with an image unless asked not.
    GameObject* Rect(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size,
                     bool image = true) {
        GameObject* object = w.Create(name, parent ? parent : canvas);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSize(size);
        rect->SetAnchoredPosition(position);
        if (image) {
            object->AddComponent<Image>();
        }
        return object;
    }

    // A trigger on `object` that notes "<name>.<Event>" in `journal` for the events named.
    EventTrigger* Trigger(GameObject* object, const std::vector<std::string>& events) {
        auto* trigger = object->AddComponent<EventTrigger>();
        const std::string name = object->Name();
        for (const std::string& event : events) {
            Event* target = event == "PointerDown"    ? &trigger->PointerDown
                            : event == "PointerUp"    ? &trigger->PointerUp
                            : event == "PointerClick" ? &trigger->PointerClick
                            : event == "BeginDrag"    ? &trigger->BeginDrag
                            : event == "Drag"         ? &trigger->Drag
                                                      : &trigger->EndDrag;
            target->AddListener([this, name, event](const Value&) { journal.push_back(name + "." + event); });
        }
        return trigger;
    }

    static glm::vec2 Screen(const GameObject* object) {
        return glm::vec2(Camera::MainView().WorldToScreen(object->GetTransform().Position()));
    }

    void Down(glm::vec2 at, int id = kMousePointer) {
        Input::InjectPointerDown(at, id);
        w.Step();
    }
    void Move(glm::vec2 at, int id = kMousePointer) {
        Input::InjectPointerMove(at, id);
        w.Step();
    }
    void Up(glm::vec2 at, int id = kMousePointer) {
        Input::InjectPointerUp(at, id);
        w.Step();
    }
    void Tap(glm::vec2 at) {
        Down(at);
        Up(at);
    }
    // Down at `from`, `steps` moves to `to`, up there.
    void DragScreen(glm::vec2 from, glm::vec2 to, int steps = 5) {
        Down(from);
        for (int i = 1; i <= steps; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / steps));
        }
        Up(to);
    }

    TestWorld w;
    GameObject* canvas = nullptr;
    std::vector<std::string> journal;
};

} // namespace sudsy::test
