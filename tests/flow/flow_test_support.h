#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_recorder.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "support/test_world.h"

namespace sudsy::flow_test {

using Json = nlohmann::json;

// An asset root of its own with empty scenes under the names the menus load, and the game's art beside them.
class SceneRoot {
public:
    explicit SceneRoot(const std::vector<std::string>& scenes = {"menu", "L1", "HomeTitle", "Level2"}) {
        std::random_device seed;
        m_root = std::filesystem::temp_directory_path() / ("sudsy-flow-" + std::to_string(seed()));
        std::filesystem::create_directories(m_root / "scenes");
        std::filesystem::create_directory_symlink(std::filesystem::path(SUDSY_TEST_ASSET_DIR) / "art", m_root / "art");
        for (const auto& name : scenes) {
            std::ofstream(m_root / "scenes" / (name + ".json")) << R"({"objects": []})";
        }
    }
    ~SceneRoot() {
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
    SceneRoot(const SceneRoot&) = delete;
    SceneRoot& operator=(const SceneRoot&) = delete;

    const std::filesystem::path& Path() const { return m_root; }

private:
    std::filesystem::path m_root;
};

// A plain object for a scene file.
inline Json Obj(const std::string& id, Json extra = Json::object()) {
    Json o = {{"id", id}, {"name", id}};
    o.update(extra);
    return o;
}

inline Json RefTo(const std::string& id) {
    return "#" + id;
}

inline std::vector<std::string> Ids(const std::string& prefix, int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
        ids.push_back(prefix + std::to_string(i));
    }
    return ids;
}

inline Json Refs(const std::vector<std::string>& ids) {
    Json list = Json::array();
    for (const auto& id : ids) {
        list.push_back(RefTo(id));
    }
    return list;
}

// The sound player tagged "Audio" with the effect sources the flow components use (children named after their
// fields) and the scene's sound facade; the facade finds the player 0.3 s after it starts.
inline std::vector<Json> SoundObjects() {
    const char* sources[] = {"btnClickSrc",  "revealSrc",   "dropSrc",    "levelFinishSrc",
                             "particleSrc1", "specialSrc1", "specialSrc2"};
    Json manager = {{"type", "AudioManager"},
                    {"clips", {"sounds/button_click.wav", "sounds/drop.wav", "sounds/fx_try_again.wav"}},
                    {"particleClips", {"sounds/fx_spray.wav"}}};
    Json children = Json::array();
    for (const char* field : sources) {
        manager[field] = {{"object", RefTo(field)}, {"component", "AudioSource"}};
        children.push_back(
            Obj(field,
                {{"components", {{{"type", "AudioSource"}, {"clip", "sounds/reveal.wav"}, {"playOnAwake", false}}}}}));
    }
    return {Obj("AudioManager", {{"tag", "Audio"}, {"components", {manager}}, {"children", children}}),
            Obj("SettingPanel", {{"components", {{{"type", "SettingsManager"}}}}})};
}

inline Json Scene(std::vector<Json> objects, bool withSound = true) {
    if (withSound) {
        for (auto& o : SoundObjects()) {
            objects.push_back(o);
        }
    }
    return Json{{"objects", objects}};
}

// Loads a scene at once; every problem of a refused file is a test failure.
inline bool Load(test::TestWorld& w, const Json& scene, const std::string& name = "test") {
    std::vector<std::string> errors;
    const bool loaded = w.LoadSceneText(scene.dump(), name, &errors);
    for (const auto& error : errors) {
        ADD_FAILURE() << error;
    }
    return loaded;
}

// How often a source was asked to play (or play a one-shot) since the recorder was last cleared.
inline int Plays(const std::string& voice) {
    int count = 0;
    for (const AudioEvent& e : AudioRecorder::Events()) {
        count += e.voice == voice && (e.kind == AudioEventKind::Play || e.kind == AudioEventKind::OneShot);
    }
    return count;
}

// Any object of that name, active or not.
inline GameObject* Find(test::TestWorld& w, const std::string& name) {
    GameObject* found = nullptr;
    w.world().ForEachObject([&](GameObject& object) {
        if (object.Name() == name) {
            found = &object;
        }
        return found == nullptr;
    });
    return found;
}

// Touch is on unless a canvas group on the object says otherwise.
inline bool Touchable(const GameObject& object) {
    const CanvasGroup* group = object.GetComponent<CanvasGroup>();
    return !group || (group->interactable && group->blocksRaycasts);
}

} // namespace sudsy::flow_test
