#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/scene/game_object.h"
#include "support/test_world.h"

namespace sudsy::test::tools {

using Json = nlohmann::json;

// Scenes for the tool stations: a camera, a canvas holding the objects under test, a sound player whose sources
// are named after their fields (effect clips "p0".."p5", one-shots "c0".."c2") and the scene's sound facade.
// Positions are world units; the sounds the stations ask for are read back from the audio recorder.
class ToolScene {
public:
    ToolScene();
    ~ToolScene();

    // A UI object with an image (and a canvas group), at world point `at`.
    static Json Object(const std::string& id, glm::vec2 at, Json components = Json::array(),
                       Json children = Json::array(), bool active = true);
    static Json Ref(const std::string& id) { return "#" + id; }
    static Json ComponentRef(const std::string& id, const std::string& type) {
        return {{"object", "#" + id}, {"component", type}};
    }
    static Json Bind(const std::string& id, const std::string& component, const std::string& method,
                     Json arg = nullptr);
    // A configured event that notes "<id>.Ping" in the probe journal.
    static Json Ping(const std::string& id);
    // A probe object to receive Ping.
    static Json ProbeObject(const std::string& id);

    // Loads the objects into the canvas and lets the facade find the player; the recorder starts empty.
    void Load(Json objects);
    GameObject& Get(const std::string& name);
    template <class T> T& Component(const std::string& name) {
        T* found = Get(name).GetComponent<T>();
        if (!found) {
            throw std::runtime_error("no such component on " + name);
        }
        return *found;
    }
    glm::vec2 At(const std::string& name);
    void Place(const std::string& name, glm::vec2 at);

    // The sources asked to play since the last call, as "source" or "source:clip" for clip-chosen sources.
    std::vector<std::string> TakeSounds();
    // The probe journal's pings, in order, since the last call.
    std::vector<std::string> TakePings();

    TestWorld w;
};

} // namespace sudsy::test::tools
