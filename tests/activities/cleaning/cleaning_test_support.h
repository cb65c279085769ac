#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/extension_methods.h"
#include "flow/flow_test_support.h"
#include "platform/input/input.h"
#include "support/probe.h"

namespace sudsy::cleaning_test {

using flow_test::Json;
using flow_test::Obj;
using flow_test::Refs;
using flow_test::RefTo;

// 1 world unit is 108 canvas pixels at the camera's half-height of 5.
constexpr float kUnit = 108.0f;

// A UI object at a world point; `alpha` >= 0 gives it a canvas group of that opacity.
inline Json Piece(const std::string& id, glm::vec2 at, float alpha = -1.0f, Json children = Json::array()) {
    Json components = {{{"type", "Image"}}};
    if (alpha >= 0.0f) {
        components.push_back({{"type", "CanvasGroup"}, {"alpha", alpha}});
    }
    return Obj(id, {{"rect", {{"size", {100, 100}}, {"position", {at.x * kUnit, at.y * kUnit}}}},
                    {"components", components},
                    {"children", children}});
}

inline Json Bind(const std::string& target, const std::string& component, const std::string& method) {
    return {{"target", RefTo(target)}, {"component", component}, {"method", method}};
}

// The object's drag events call three methods of `component` on `target`.
inline Json Handlers(const std::string& target, const std::string& component, const char* begin, const char* drag,
                     const char* end) {
    return {{"type", "EventTrigger"},
            {"BeginDrag", {Bind(target, component, begin)}},
            {"Drag", {Bind(target, component, drag)}},
            {"EndDrag", {Bind(target, component, end)}}};
}

// A probe named "done" whose Ping an event can call, to count completions.
inline Json Done() {
    return Bind("done", "Probe", "Ping");
}
inline int DoneCount() {
    const auto& journal = test::Probe::Journal();
    return static_cast<int>(std::count(journal.begin(), journal.end(), "done.Ping"));
}

// Camera, canvas with `ui`, the probe and the sound objects; loads it and lets one frame pass.
inline bool LoadUi(test::TestWorld& w, std::vector<Json> ui, std::vector<Json> others = {}) {
    test::RegisterProbe();
    test::Probe::Journal().clear();
    std::vector<Json> objects = {
        Obj("Main Camera", {{"tag", "MainCamera"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}}}}}),
        Obj("Canvas", {{"components", {{{"type", "Canvas"}}}}, {"children", ui}}),
        Obj("done", {{"components", {{{"type", "Probe"}}}}})};
    for (auto& o : others) {
        objects.push_back(o);
    }
    if (!flow_test::Load(w, flow_test::Scene(objects))) {
        return false;
    }
    w.Step();
    return true;
}

// A stroke by hand: press at `from`, then one drag event at each point, then let go where the last point was.
inline void Stroke(test::TestWorld& w, glm::vec2 from, const std::vector<glm::vec2>& points, bool release = true) {
    Input::InjectPointerDown(test::TestWorld::WorldToScreen(from));
    w.Step();
    for (glm::vec2 p : points) {
        Input::InjectPointerMove(test::TestWorld::WorldToScreen(p));
        w.Step();
    }
    if (release) {
        Input::InjectPointerUp();
        w.Step();
    }
}

// More drag events of a stroke still held, then let go if asked.
inline void Continue(test::TestWorld& w, const std::vector<glm::vec2>& points, bool release = true) {
    for (glm::vec2 p : points) {
        Input::InjectPointerMove(test::TestWorld::WorldToScreen(p));
        w.Step();
    }
    if (release) {
        Input::InjectPointerUp();
        w.Step();
    }
}

// `count` drag events alternating between two points a little apart around `at`.
inline std::vector<glm::vec2> Wiggle(glm::vec2 at, int count) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(at + glm::vec2(i % 2 ? 0.05f : -0.05f, 0.0f));
    }
    return points;
}

inline float Alpha(test::TestWorld& w, const std::string& name) {
    return ExtensionMethods::getAlpha(flow_test::Find(w, name));
}

inline float BarX(test::TestWorld& w, const std::string& name = "bar") {
    return flow_test::Find(w, name)->GetTransform().LocalScale().x;
}

} // namespace sudsy::cleaning_test
