/*
 * Builds and loads the JSON scenes for the tool tests and reads back what the tools caused. The
 * static helpers only assemble JSON; Load wraps it in a scene with camera, sound player, settings
 * panel and canvas, then runs it until start-up is over. Sounds come from AudioRecorder and pings
 * from the probe journal, both shared by the process, so the constructor and Load empty the
 * journal and the destructor empties and disables the recorder. Call Load before Get, At or Place,
 * which search the running world.
 */
#include "activities/tools/tool_test_kit.h"

#include <filesystem>

#include "platform/audio/audio_recorder.h"
#include "platform/audio/sound_file_support.h"
#include "support/probe.h"

namespace sudsy::test::tools {
namespace {

// Canvas pixels for one world unit: a point {5, 3} becomes the rect position {540, 324}.
constexpr float kUnit = 108.0f;
// Each name serves twice, as a field of the AudioManager and as the id of the child object that
// field points to. A recorded voice can therefore be compared with the field name.
const char* const kSources[] = {"btnClickSrc",    "settingClickSrc", "revealSrc",    "dropSrc",     "fireSrc",
                                "levelFinishSrc", "particleSrc1",    "particleSrc2", "specialSrc1", "specialSrc2"};

} // namespace

ToolScene::ToolScene() {
    RegisterProbe();
    Probe::Journal().clear();
    AudioRecorder::SetEnabled(true);
    // The clips must exist on disk before Load, which puts their paths into the scene. Names here
    // have to match the ones Load asks for.
    for (const char* clip : {"p0", "p1", "p2", "p3", "p4", "p5", "c0", "c1", "c2", "tone"}) {
        audio_test::WriteSineWav(w.TempDir() / (std::string(clip) + ".wav"));
    }
}

ToolScene::~ToolScene() {
    AudioRecorder::Clear();
    AudioRecorder::SetEnabled(false);
}

// Puts an Image and a CanvasGroup first and the caller's components after them. Null for
// `components` or `children` counts as an empty list.
Json ToolScene::Object(const std::string& id, glm::vec2 at, Json components, Json children, bool active) {
    Json all = Json::array({{{"type", "Image"}}, {{"type", "CanvasGroup"}}});
    if (children.is_null()) {
        children = Json::array();
    }
    for (auto& c : components.is_null() ? Json::array() : components) {
        all.push_back(c);
    }
    return {{"id", id},          {"name", id},
            {"active", active},  {"rect", {{"size", {100, 100}}, {"position", {at.x * kUnit, at.y * kUnit}}}},
            {"components", all}, {"children", children}};
}

Json ToolScene::Bind(const std::string& id, const std::string& component, const std::string& method, Json arg) {
    Json b = {{"target", "#" + id}, {"component", component}, {"method", method}};
    // A null argument leaves the "arg" key out altogether, so a binding cannot pass an explicit
    // null.
    if (!arg.is_null()) {
        b["arg"] = arg;
    }
    return b;
}

Json ToolScene::Ping(const std::string& id) {
    return Json::array({Bind(id, "Probe", "Ping")});
}

Json ToolScene::ProbeObject(const std::string& id) {
    return {{"id", id}, {"name", id}, {"components", {{{"type", "Probe"}}}}};
}

// Throws std::runtime_error with the first reported error when the scene is refused, so a badly
// built scene fails the test here and not at a later lookup.
void ToolScene::Load(Json objects) {
    const auto path = [this](const std::string& clip) { return (w.TempDir() / (clip + ".wav")).string(); };
    Json manager = {{"type", "AudioManager"},
                    {"clips", {path("c0"), path("c1"), path("c2")}},
                    {"particleClips", {path("p0"), path("p1"), path("p2"), path("p3"), path("p4"), path("p5")}}};
    Json sources = Json::array();
    for (const char* field : kSources) {
        manager[field] = ComponentRef(field, "AudioSource");
        sources.push_back(
            {{"id", field}, {"name", field}, {"components", {{{"type", "AudioSource"}, {"clip", path("tone")}}}}});
    }
    Json scene = {{"objects",
                   {{{"name", "Main Camera"},
                     {"tag", "MainCamera"},
                     {"position", {0, 0, -10}},
                     {"components", {{{"type", "Camera"}}}}},
                    {{"name", "Player"}, {"tag", "Audio"}, {"components", {manager}}, {"children", sources}},
                    {{"name", "SettingPanel"}, {"components", {{{"type", "SettingsManager"}}}}},
                    {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", objects}}}}};
    std::vector<std::string> errors;
    if (!w.LoadSceneText(scene.dump(), "tools", &errors)) {
        throw std::runtime_error(errors.empty() ? "scene refused" : errors.front());
    }
    // Start-up has to run before the clearing below; otherwise its log lines, sounds and pings
    // would count towards the test.
    w.Advance(0.35);
    // The bare sound facade has no panel buttons, and says so once when it finds the player.
    w.ClearLogs();
    AudioRecorder::Clear();
    Probe::Journal().clear();
}

// Searches depth first through inactive objects too, and throws when nothing matches. Children are
// popped last first, so of two siblings with the same name the later one is found.
GameObject& ToolScene::Get(const std::string& name) {
    for (const auto& root : w.world().Roots()) {
        std::vector<Transform*> stack{root};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            if (t->GetGameObject().Name() == name) {
                return t->GetGameObject();
            }
            for (Transform* child : t->Children()) {
                stack.push_back(child);
            }
        }
    }
    throw std::runtime_error("no object " + name);
}

glm::vec2 ToolScene::At(const std::string& name) {
    return glm::vec2(Get(name).GetTransform().Position());
}

void ToolScene::Place(const std::string& name, glm::vec2 at) {
    Transform& t = Get(name).GetTransform();
    // Keeps the depth and changes x and y alone.
    t.SetPosition({at.x, at.y, t.Position().z});
}

std::vector<std::string> ToolScene::TakeSounds() {
    std::vector<std::string> played;
    for (const auto& event : AudioRecorder::Take()) {
        if (event.kind != AudioEventKind::Play && event.kind != AudioEventKind::OneShot) {
            continue;
        }
        // For these voices the clip is picked from several, so its file stem is added:
        // "particleSrc1" playing p3.wav reads "particleSrc1:p3".
        const bool chosen = event.voice.starts_with("particle") || event.voice.starts_with("special");
        played.push_back(chosen ? event.voice + ":" + std::filesystem::path(event.clip).stem().string() : event.voice);
    }
    return played;
}

std::vector<std::string> ToolScene::TakePings() {
    std::vector<std::string> pings;
    for (const auto& entry : Probe::Journal()) {
        if (entry.ends_with(".Ping")) {
            pings.push_back(entry);
        }
    }
    // Empties the whole journal, so entries other than pings are dropped here as well.
    Probe::Journal().clear();
    return pings;
}

} // namespace sudsy::test::tools
