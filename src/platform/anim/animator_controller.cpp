/*
 * Builds animator controllers from JSON, going from a file to its text, to a parsed document and
 * then to ControllerReader, which fills in the states, tracks, keys and transitions. Names become
 * indexes on the way: transitions hold the position of their target state and of their trigger,
 * and the animator works with these numbers. Reading goes on after most faults so that one load
 * reports as many as it can, but a single problem is enough for the caller to get nullptr instead
 * of a controller.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/data/json_reader.h"
#include "platform/reflect/field_codec.h"
#include "platform/reflect/load_context.h"
#include "platform/render/asset_paths.h"
#include "platform/render/sprite_codec.h"

namespace sudsy {

using Json = nlohmann::json;

// Builds a controller from its document, collecting every problem with the place it was found.
class ControllerReader {
public:
    // Keeps references to the root and the problem list, so both must outlive the reader. Read
    // takes a list with entries as a failure, so the list has to be empty at the start.
    ControllerReader(const std::filesystem::path& assetRoot, bool validateOnly, std::vector<std::string>& problems)
        : m_assetRoot(assetRoot), m_validateOnly(validateOnly), m_problems(problems) {}

    std::shared_ptr<AnimatorController> Read(const Json& doc, std::string name) {
        auto controller = std::make_shared<AnimatorController>();
        controller->m_name = std::move(name);
        if (!doc.is_object()) {
            Fail("controller", "expected an object, got " + JsonKind(doc));
            return nullptr;
        }
        OnlyKeys(doc, "controller", {"comment", "default", "states", "anyState"});
        const auto states = doc.find("states");
        if (states == doc.end() || !states->is_array() || states->empty()) {
            Fail("states", "expected a non-empty array of states");
            return nullptr;
        }
        // Names first: transitions may point forward.
        std::set<std::string, std::less<>> seen;
        for (std::size_t i = 0; i < states->size(); ++i) {
            const Json& s = (*states)[i];
            const std::string where = "states[" + std::to_string(i) + "]";
            AnimatorState state;
            // A bad entry still gets its place in m_states. This keeps position i in the array
            // equal to index i in the list, which the second loop relies on.
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
                s["name"].get<std::string>().empty()) {
                Fail(where, "expected an object with a non-empty \"name\"");
            } else {
                state.name = s["name"].get<std::string>();
                if (!seen.insert(state.name).second) {
                    Fail(where, "a second state named '" + state.name + "'");
                }
            }
            controller->m_states.push_back(std::move(state));
        }
        // From here on the state list no longer grows, so ReadState may hold a reference into it,
        // and FindState knows every name, including those further down the document.
        m_controller = controller.get();
        for (std::size_t i = 0; i < states->size(); ++i) {
            // Entries that aren't objects were reported in the first loop.
            if ((*states)[i].is_object()) {
                ReadState((*states)[i], controller->m_states[i], "states[" + std::to_string(i) + "]");
            }
        }
        if (const auto any = doc.find("anyState"); any != doc.end()) {
            controller->m_anyState = ReadTransitions(*any, "anyState", true);
        }
        if (const auto def = doc.find("default"); def != doc.end()) {
            if (!def->is_string()) {
                // An unknown name leaves -1 in m_defaultState, which no caller sees: the recorded
                // problem makes Read return nullptr.
                Fail("default", "expected a state name, got " + JsonKind(*def));
            } else if ((controller->m_defaultState = controller->FindState(def->get<std::string>())) < 0) {
                Fail("default", "no state '" + def->get<std::string>() + "'");
            }
        }
        // All or nothing: entries that were skipped or half read never reach an animator.
        return m_problems.empty() ? controller : nullptr;
    }

private:
    void Fail(const std::string& where, const std::string& what) { m_problems.push_back(where + ": " + what); }

    // Unknown keys count as errors, so a misspelt "exittime" is reported instead of silently
    // having no effect. "comment" is on most lists to leave room for notes; its value isn't looked
    // at.
    void OnlyKeys(const Json& object, const std::string& where, std::initializer_list<std::string_view> allowed) {
        for (const auto& [key, value] : object.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                Fail(where, "unknown key \"" + key + "\"");
            }
        }
    }

    // Returns false both for a missing key and for a bad value, but only the bad value is
    // reported. `out` is left alone in both cases, so an optional setting keeps its default and
    // callers may ignore the result.
    bool Number(const Json& object, const char* key, const std::string& where, float& out, float minimum) {
        const auto it = object.find(key);
        if (it == object.end()) {
            return false;
        }
        // FitsFloat has to come before the conversion, since the document may hold numbers a float
        // can't.
        if (!it->is_number() || !FitsFloat(*it) || it->get<float>() < minimum) {
            Fail(where + "." + key, "expected a number of at least " + Format(minimum) + ", got " + it->dump());
            return false;
        }
        out = it->get<float>();
        return true;
    }

    // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000".
    static std::string Format(float value) {
        std::ostringstream text;
        text << value;
        return text.str();
    }

    void ReadState(const Json& s, AnimatorState& state, const std::string& where) {
        OnlyKeys(s, where, {"comment", "name", "speed", "loop", "length", "tracks", "transitions"});
        if (const auto speed = s.find("speed"); speed != s.end()) {
            // No lower limit here, unlike the numbers read through Number: a negative speed is
            // valid and plays the state backwards.
            if (!speed->is_number() || !FitsFloat(*speed)) {
                Fail(where + ".speed", "expected a number, got " + speed->dump());
            } else {
                state.speed = speed->get<float>();
            }
        }
        if (const auto loop = s.find("loop"); loop != s.end()) {
            if (!loop->is_boolean()) {
                Fail(where + ".loop", "expected true or false, got " + JsonKind(*loop));
            } else {
                state.clip.loop = loop->get<bool>();
            }
        }
        if (const auto tracks = s.find("tracks"); tracks != s.end()) {
            if (!tracks->is_array()) {
                Fail(where + ".tracks", "expected an array of tracks, got " + JsonKind(*tracks));
            } else {
                for (std::size_t i = 0; i < tracks->size(); ++i) {
                    AnimTrack track;
                    if (ReadTrack((*tracks)[i], track, where + ".tracks[" + std::to_string(i) + "]")) {
                        // Keys are in time order, so the last one is the track's end, and a track
                        // that was accepted has at least one key. The clip grows to its longest
                        // track.
                        state.clip.length = std::max(state.clip.length, track.keys.back().time);
                        state.clip.tracks.push_back(std::move(track));
                    }
                }
            }
        }
        // Read after the tracks so that a given length replaces the one worked out from them, in
        // either direction. With tracks ending at 0.8 and 1.2 the clip lasts 1.2 seconds;
        // "length": 2 adds a pause at the end, and "length": 1 cuts the last part off.
        Number(s, "length", where, state.clip.length, 0.0f);
        if (const auto transitions = s.find("transitions"); transitions != s.end()) {
            state.transitions = ReadTransitions(*transitions, where + ".transitions", false);
        }
    }

    // Used for a state's own list and for "anyState". A faulty entry is reported and left out, and
    // reading goes on with the next one. The order of the document is kept, because the animator
    // lets the first match win.
    std::vector<AnimatorTransition> ReadTransitions(const Json& list, const std::string& where, bool anyState) {
        std::vector<AnimatorTransition> out;
        if (!list.is_array()) {
            Fail(where, "expected an array of transitions, got " + JsonKind(list));
            return out;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& t = list[i];
            const std::string here = where + "[" + std::to_string(i) + "]";
            if (!t.is_object()) {
                Fail(here, "expected an object, got " + JsonKind(t));
                continue;
            }
            OnlyKeys(t, here, {"comment", "to", "trigger", "exitTime", "offset"});
            AnimatorTransition transition;
            const auto to = t.find("to");
            if (to == t.end() || !to->is_string()) {
                Fail(here, "expected \"to\": the name of a state");
                continue;
            }
            transition.target = m_controller->FindState(to->get<std::string>());
            if (transition.target < 0) {
                Fail(here, "no state '" + to->get<std::string>() + "'");
                continue;
            }
            // Without this key the trigger index stays negative, which the animator reads as
            // "leaves by exit time alone".
            if (const auto trigger = t.find("trigger"); trigger != t.end()) {
                if (!trigger->is_string() || trigger->get<std::string>().empty()) {
                    Fail(here + ".trigger", "expected a trigger name, got " + trigger->dump());
                    continue;
                }
                transition.trigger = TriggerIndex(trigger->get<std::string>());
            }
            // The minimum of 0 keeps negative numbers free to mean "no exit time"; the check
            // further down and the animator's trigger gate both rely on that.
            Number(t, "exitTime", here, transition.exitTime, 0.0f);
            Number(t, "offset", here, transition.offset, 0.0f);
            // Exit times are looked up only in the playing state's own list, so an any-state
            // transition without a trigger could never be taken.
            if (anyState && transition.trigger < 0) {
                Fail(here, "a transition from any state needs a \"trigger\"");
                continue;
            }
            // With neither of the two nothing could ever start the transition. Having both is
            // fine: the trigger then works only from the exit time on.
            if (transition.trigger < 0 && transition.exitTime < 0.0f) {
                Fail(here, "a transition needs a \"trigger\" or an \"exitTime\"");
                continue;
            }
            out.push_back(transition);
        }
        return out;
    }

    // Triggers aren't declared anywhere; the list grows as transitions name them. "Go", "Stop",
    // "Go" give 0, 1 and 0. The animator's flags use the same indexes, and a name that no
    // transition mentions is unknown to SetTrigger.
    int TriggerIndex(const std::string& name) {
        auto& triggers = m_controller->m_triggers;
        const auto found = std::find(triggers.begin(), triggers.end(), name);
        if (found != triggers.end()) {
            return static_cast<int>(found - triggers.begin());
        }
        triggers.push_back(name);
        return static_cast<int>(triggers.size()) - 1;
    }

    // A fault in the track itself ends the reading at once, while a faulty key only clears `ok`,
    // so the remaining keys are still checked. True means that every key was accepted and there is
    // at least one.
    bool ReadTrack(const Json& t, AnimTrack& track, const std::string& where) {
        if (!t.is_object()) {
            Fail(where, "expected an object, got " + JsonKind(t));
            return false;
        }
        OnlyKeys(t, where, {"comment", "path", "property", "keys"});
        // Without a path the track stays on an empty one, which the animator resolves to its own
        // object.
        if (const auto path = t.find("path"); path != t.end()) {
            if (!path->is_string()) {
                Fail(where + ".path", "expected a path of object names (\"Row/Button\"), got " + JsonKind(*path));
                return false;
            }
            track.path = path->get<std::string>();
        }
        const auto property = t.find("property");
        if (property == t.end() || !property->is_string() ||
            !ParseAnimProperty(property->get<std::string>(), track.property)) {
            Fail(where + ".property", "expected one of sprite, localPosition, anchoredPosition, localScale, rotation, "
                                      "active, alpha, fillAmount, color; got " +
                                          (property == t.end() ? std::string("nothing") : property->dump()));
            return false;
        }
        const auto keys = t.find("keys");
        if (keys == t.end() || !keys->is_array() || keys->empty()) {
            Fail(where + ".keys", "expected a non-empty array of {\"time\": seconds, \"value\": ...}");
            return false;
        }
        bool ok = true;
        for (std::size_t i = 0; i < keys->size(); ++i) {
            const std::string here = where + ".keys[" + std::to_string(i) + "]";
            const Json& k = (*keys)[i];
            if (!k.is_object() || !k.contains("time") || !k.contains("value")) {
                Fail(here, "expected {\"time\": seconds, \"value\": ...}");
                ok = false;
                continue;
            }
            OnlyKeys(k, here, {"time", "value"});
            AnimKey key;
            if (!Number(k, "time", here, key.time, 0.0f)) {
                ok = false;
                continue;
            }
            // Equal times are allowed: 0.5 after 0.5 passes, 0.4 after 0.5 doesn't. The order
            // matters because ReadState takes the last key's time as the end of the track.
            if (!track.keys.empty() && key.time < track.keys.back().time) {
                Fail(here + ".time",
                     "keys go back in time (" + Format(key.time) + " after " + Format(track.keys.back().time) + ")");
                ok = false;
            }
            int components = 0;
            if (!ReadValue(k["value"], track.property, key, components, here + ".value")) {
                ok = false;
                continue;
            }
            // The track has a single count for all its keys, and the animator uses it to decide
            // whether z or alpha is written. Mixing [x, y] and [x, y, z] in one track is therefore
            // refused.
            if (!track.keys.empty() && components != track.components) {
                Fail(here + ".value", "expected " + std::to_string(track.components) +
                                          " numbers like the track's first key, got " + k["value"].dump());
                ok = false;
            }
            track.components = components;
            track.keys.push_back(std::move(key));
        }
        return ok;
    }

    // Reads `count` numbers of an array into `out`.
    static bool Numbers(const Json& j, glm::vec4& out, std::initializer_list<std::size_t> sizes, int& count) {
        // The callers allow at most four numbers, so with the size checked first the index below
        // stays inside the vec4.
        if (!j.is_array() || std::find(sizes.begin(), sizes.end(), j.size()) == sizes.end()) {
            return false;
        }
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                return false;
            }
            out[static_cast<int>(i)] = j[i].get<float>();
        }
        count = static_cast<int>(j.size());
        return true;
    }

    // Stores the value in `key` and sets `components` to how many numbers it stands for. Cases
    // that accept a plain value return at once; the others leave `ok` and `expected` for the
    // shared message at the end.
    bool ReadValue(const Json& v, AnimProperty property, AnimKey& key, int& components, const std::string& where) {
        bool ok = false;
        std::string expected;
        switch (property) {
        case AnimProperty::Sprite: {
            // The sprite codec collects errors in a context of its own. It gets the key's place as
            // its file name, and its errors are copied over as they are, so this case returns
            // without the shared message.
            LoadContext sprite;
            sprite.file = where;
            sprite.assetRoot = m_assetRoot;
            // The one place where `validateOnly` has an effect in the reader; all other checks are
            // the same with and without it.
            sprite.validateOnly = m_validateOnly;
            FieldCodec<std::shared_ptr<Sprite>>::Load(key.sprite, v, sprite);
            m_problems.insert(m_problems.end(), sprite.errors.begin(), sprite.errors.end());
            // Zero for every sprite key, so the comparison of counts in ReadTrack always passes.
            components = 0;
            return sprite.errors.empty();
        }
        case AnimProperty::LocalPosition:
            ok = Numbers(v, key.value, {2, 3}, components);
            expected = "[x, y] or [x, y, z]";
            break;
        case AnimProperty::AnchoredPosition:
            ok = Numbers(v, key.value, {2}, components);
            expected = "[x, y]";
            break;
        case AnimProperty::LocalScale:
            if (v.is_number()) {
                // One number scales all axes: 2 is stored as (2, 2, 2) and counts as three
                // components, so z is written too. It can share a track with [x, y, z] but not
                // with [x, y].
                key.value = glm::vec4(v.get<float>());
                components = 3;
                return true;
            }
            ok = Numbers(v, key.value, {2, 3}, components);
            expected = "a number, [x, y] or [x, y, z]";
            break;
        case AnimProperty::Rotation:
            if (v.is_number()) {
                key.value.x = v.get<float>();
                // The count of 1 tells the animator to turn only around z; [x, y, z] sets all
                // three angles.
                components = 1;
                return true;
            }
            ok = Numbers(v, key.value, {3}, components);
            expected = "a z angle in degrees or [x, y, z]";
            break;
        case AnimProperty::Active:
            if (v.is_boolean()) {
                // Stored as 1 or 0; the animator reads 0.5 and above as active.
                key.value.x = v.get<bool>() ? 1.0f : 0.0f;
                components = 1;
                return true;
            }
            expected = "true or false";
            break;
        case AnimProperty::Alpha:
        case AnimProperty::FillAmount:
            if (v.is_number()) {
                key.value.x = v.get<float>();
                components = 1;
                return true;
            }
            expected = "a number";
            break;
        case AnimProperty::Color:
            ok = Numbers(v, key.value, {3, 4}, components);
            expected = "[r, g, b] or [r, g, b, a] in 0..1";
            break;
        }
        if (!ok) {
            Fail(where,
                 "expected " + expected + " for " + std::string(AnimPropertyName(property)) + ", got " + v.dump());
        }
        return ok;
    }

    const std::filesystem::path& m_assetRoot;
    bool m_validateOnly;
    std::vector<std::string>& m_problems;
    AnimatorController* m_controller = nullptr;
};

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& document, std::string name,
                                                                       const std::filesystem::path& assetRoot,
                                                                       bool validateOnly,
                                                                       std::vector<std::string>& problems) {
    // A fresh list, because Read judges success by whether its list is empty. Problems the caller
    // gathered earlier, say from another file, must not make a good document fail.
    std::vector<std::string> found;
    auto controller = ControllerReader(assetRoot, validateOnly, found).Read(document, std::move(name));
    problems.insert(problems.end(), found.begin(), found.end());
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::string& assetPath,
                                                                       const std::filesystem::path& assetRoot,
                                                                       bool validateOnly,
                                                                       std::vector<std::string>& problems) {
    // An empty root means the default one of AssetPaths. Further down paths.Root() is passed on
    // instead of `assetRoot`, so sprites are looked up under the same root the controller file
    // came from.
    const AssetPaths paths = assetRoot.empty() ? AssetPaths() : AssetPaths(assetRoot);
    std::string error;
    const auto file = paths.Resolve(assetPath, error);
    if (!file) {
        problems.push_back(error);
        return nullptr;
    }
    std::error_code ec;
    // Also turns away directories. With the error code a failing lookup gives false instead of an
    // exception.
    if (!std::filesystem::is_regular_file(*file, ec)) {
        problems.push_back("file not found (" + file->string() + ")");
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in.is_open()) {
        problems.push_back("cannot read " + file->string());
        return nullptr;
    }
    std::ostringstream text;
    // An empty file puts `text` into a failed state, but str() still returns an empty string, and
    // it is left to the parser to judge it.
    text << in.rdbuf();
    return FromText(text.str(), assetPath, paths.Root(), validateOnly, problems);
}

std::shared_ptr<const AnimatorController> AnimatorController::FromText(std::string_view text, std::string name,
                                                                       const std::filesystem::path& assetRoot,
                                                                       bool validateOnly,
                                                                       std::vector<std::string>& problems) {
    Json document;
    std::string error;
    // Text that doesn't parse gives this one problem only, since there is no document to look
    // through for more.
    if (!JsonReader::Parse(text, ReaderLimits::kControllerJson, document, error)) {
        problems.push_back(error);
        return nullptr;
    }
    return FromJson(document, std::move(name), assetRoot, validateOnly, problems);
}

// Compares exact names and returns the position in document order, the same number that
// transitions store as their target. -1 stands for no match and must be ruled out before it is
// used as an index.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        if (m_states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Works like FindState, on the list that TriggerIndex filled in order of first mention.
int AnimatorController::FindTrigger(std::string_view name) const {
    const auto found = std::find(m_triggers.begin(), m_triggers.end(), name);
    return found == m_triggers.end() ? -1 : static_cast<int>(found - m_triggers.begin());
}

} // namespace sudsy
