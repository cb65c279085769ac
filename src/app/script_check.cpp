/*
 * Checks one expectation of a script against the running game. Parse turns the words into a kind,
 * a subject, perhaps a value and a negation; Holds then compares these with the live scene, the
 * stored values or the collected log, and Expected words the same expectation for a message. Holds
 * changes nothing in the check itself, but log checks use up lines in the LogWatch they are given,
 * so their order matters. Parse must have succeeded before the other two give a meaningful answer.
 */
#include "app/script_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

// The whole text has to be a number: "12px" stops before the end and an empty text has nothing to
// read, so both are refused. The result does not depend on the locale.
bool ParseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Stored values compare as numbers when both sides are numbers ("0.25" and "0.250"), else as text.
bool SameValue(const std::string& stored, const std::string& expected) {
    double a = 0.0;
    double b = 0.0;
    if (ParseDouble(stored, a) && ParseDouble(expected, b)) {
        // The tolerance grows with the expected value but never falls below 0.000001: an expected
        // 2000 allows a difference of 0.002, an expected 0.25 only 0.000001.
        return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
    }
    return stored == expected;
}

// Goes by switches and alpha alone. An object without a Graphic counts as visible when it is
// active and its canvas groups leave some alpha, so that plain containers can be checked too.
bool IsVisible(const GameObject& object) {
    if (!object.ActiveInHierarchy() || CanvasGroup::EffectOn(object).alpha <= 0.0f) {
        return false;
    }
    const Graphic* graphic = object.GetComponent<Graphic>();
    return !graphic || (graphic->Enabled() && graphic->color.a > 0.0f);
}

// Each part can only veto: the groups, the Graphic if there is one and the Selectable if there is
// one. An object with neither component passes when it is active and its groups let touches
// through.
bool IsTouchable(const GameObject& object) {
    if (!object.ActiveInHierarchy()) {
        return false;
    }
    const GroupEffect group = CanvasGroup::EffectOn(object);
    if (!group.interactable || !group.blocksRaycasts) {
        return false;
    }
    if (const Graphic* graphic = object.GetComponent<Graphic>();
        graphic && !(graphic->Enabled() && graphic->raycastTarget)) {
        return false;
    }
    const Selectable* selectable = object.GetComponent<Selectable>();
    return !selectable || (selectable->Enabled() && selectable->interactable);
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

} // namespace

// A slash in the text makes it a full path to match; without one it is compared with the bare
// object name. The first active match wins and ends the walk. The first inactive match is only
// kept as a fallback, because an active object of the same name may still follow.
GameObject* FindScriptObject(const std::string& path, bool activeOnly) {
    World* world = World::Current();
    if (!world) {
        return nullptr;
    }
    const bool byPath = path.find('/') != std::string::npos;
    GameObject* inactive = nullptr;
    GameObject* found = nullptr;
    world->ForEachObject([&](GameObject& object) {
        if (byPath ? object.Path() != path : object.Name() != path) {
            return true;
        }
        if (object.ActiveInHierarchy()) {
            found = &object;
            return false;
        }
        if (!inactive) {
            inactive = &object;
        }
        return true;
    });
    // Reads as (found || activeOnly) ? found : inactive, so with activeOnly the result is null
    // when just inactive objects match.
    return found || activeOnly ? found : inactive;
}

LogWatch::LogWatch() {
    // The tap holds a pointer to this object, so it has to be removed before the object goes. The
    // lock is needed because lines can arrive from another thread while a check reads them.
    m_tap = Log::AddTap([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(Log::Format(level, text));
    });
}

LogWatch::~LogWatch() {
    Log::RemoveTap(m_tap);
}

// Returns a copy, so the caller can search it without holding up logging.
std::vector<std::string> LogWatch::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

void LogWatch::ConsumeAll() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

void LogWatch::ConsumeThrough(std::size_t index) {
    std::lock_guard lock(m_mutex);
    // The index is inclusive: 1 out of 5 lines removes the first two and leaves three. The clamp
    // keeps an index past the end from erasing beyond the list.
    m_lines.erase(m_lines.begin(), m_lines.begin() + static_cast<std::ptrdiff_t>(std::min(index + 1, m_lines.size())));
}

// Words are taken off the front: first an optional "not", then the kind, and what is left must be
// exactly the arguments. So not, text, Menu/Title, Play gives a negated Text check with the
// subject Menu/Title and the value Play. On failure why says what is wrong, and the members may
// already be partly set.
bool ScriptCheck::Parse(const std::vector<std::string>& input, std::string& why) {
    std::vector<std::string> words = input;
    m_negated = !words.empty() && words.front() == "not";
    if (m_negated) {
        words.erase(words.begin());
    }
    if (words.empty()) {
        why = "nothing to check";
        return false;
    }
    const std::string kind = words.front();
    words.erase(words.begin());
    const auto take = [&](std::size_t count, const char* usage) {
        if (words.size() != count) {
            why = std::string(usage) + " (names with spaces in double quotes)";
            return false;
        }
        m_subject = words[0];
        m_value = count > 1 ? words[1] : std::string();
        return true;
    };
    static const std::pair<const char*, Kind> kStates[] = {
        {"active", Kind::Active}, {"visible", Kind::Visible}, {"touchable", Kind::Touchable}};
    for (const auto& [name, state] : kStates) {
        if (kind == name) {
            m_kind = state;
            return take(1, (kind + " takes PATH").c_str());
        }
    }
    if (kind == "scene") {
        m_kind = Kind::Scene;
        return take(1, "scene takes NAME");
    }
    if (kind == "text") {
        m_kind = Kind::Text;
        return take(2, "text takes PATH TEXT");
    }
    if (kind == "store") {
        m_kind = Kind::Store;
        return take(2, "store takes KEY VALUE");
    }
    if (kind == "log" || kind == "logmatch") {
        m_kind = kind == "log" ? Kind::Log : Kind::LogMatch;
        if (!take(1, (kind + " takes TEXT").c_str())) {
            return false;
        }
        if (m_kind == Kind::LogMatch) {
            try {
                // Compiled here rather than in Holds, so a bad pattern is reported when the script
                // is read and repeated checks reuse the compiled one.
                m_pattern = std::regex(m_subject, std::regex::ECMAScript);
            } catch (const std::regex_error& e) {
                why = std::string("not a regular expression: ") + e.what();
                return false;
            }
        }
        return true;
    }
    why = "unknown check '" + kind + "' (scene, active, visible, touchable, text, store, log, logmatch)";
    return false;
}

std::string ScriptCheck::Expected() const {
    const std::string no = m_negated ? "not " : "";
    switch (m_kind) {
    case Kind::Scene:
        return no + "the scene " + Quoted(m_subject);
    case Kind::Active:
        return Quoted(m_subject) + " " + no + "active";
    case Kind::Visible:
        return Quoted(m_subject) + " " + no + "visible";
    case Kind::Touchable:
        return Quoted(m_subject) + " " + no + "touchable";
    case Kind::Text:
        return "the text of " + Quoted(m_subject) + " " + no + "\"" + m_value + "\"";
    case Kind::Store:
        return "the stored " + Quoted(m_subject) + " " + no + "\"" + m_value + "\"";
    case Kind::Log:
        return no + "a log line with \"" + m_subject + "\"";
    case Kind::LogMatch:
        return no + "a log line matching /" + m_subject + "/";
    }
    return {};
}

// Each case sets holds as if there were no "not" and leaves in seen what was found, for the
// message; the negation is applied once at the end. A missing object or stored key leaves holds
// false, so the negated check passes on it.
bool ScriptCheck::Holds(LogWatch& log, std::string& seen) const {
    bool holds = false;
    switch (m_kind) {
    case Kind::Scene: {
        const std::string active = SceneManager::ActiveSceneName();
        holds = active == m_subject;
        seen = "the scene is " + Quoted(active);
        break;
    }
    case Kind::Active:
    case Kind::Visible:
    case Kind::Touchable: {
        const GameObject* object = FindScriptObject(m_subject, false);
        if (!object) {
            seen = "no object " + Quoted(m_subject);
            break;
        }
        // Indexed by the number of the Kind, so Active, Visible and Touchable must keep the values
        // 1, 2 and 3; another order of the enum would put the wrong word in the message.
        static const char* kStateNames[] = {"", "active", "visible", "touchable"};
        holds = m_kind == Kind::Active    ? object->ActiveInHierarchy()
                : m_kind == Kind::Visible ? IsVisible(*object)
                                          : IsTouchable(*object);
        seen = Quoted(object->Path()) + (holds ? " is " : " is not ") + kStateNames[static_cast<int>(m_kind)];
        break;
    }
    case Kind::Text: {
        const GameObject* object = FindScriptObject(m_subject, false);
        const Text* label = object ? object->GetComponent<Text>() : nullptr;
        if (!label) {
            seen = object ? Quoted(object->Path()) + " has no Text" : "no object " + Quoted(m_subject);
            break;
        }
        holds = label->text == m_value;
        seen = "the text is \"" + label->text + "\"";
        break;
    }
    case Kind::Store: {
        // Stands unless the loop finds the key.
        seen = "no stored " + Quoted(m_subject);
        for (const auto& entry : Prefs::Store().Dump()) {
            if (entry.key == m_subject) {
                holds = SameValue(entry.value, m_value);
                seen = "the stored value is \"" + entry.value + "\"";
            }
        }
        break;
    }
    case Kind::Log:
    case Kind::LogMatch: {
        const std::vector<std::string> lines = log.Lines();
        seen = lines.empty() ? "no log line since the last log check"
                             : std::to_string(lines.size()) + " log lines since the last log check, the last \"" +
                                   lines.back() + "\"";
        // Stops at the oldest match, so several expected lines can be checked one after another in
        // the order they were logged. New lines are added at the end, so the index found in the
        // copy still fits the watch's own list.
        for (std::size_t i = 0; i < lines.size() && !holds; ++i) {
            holds = m_kind == Kind::Log ? lines[i].find(m_subject) != std::string::npos
                                        : std::regex_search(lines[i], m_pattern);
            if (holds) {
                seen = "\"" + lines[i] + "\"";
                if (!m_negated) {
                    // The next log check looks at what comes after the line found.
                    log.ConsumeThrough(i);
                }
            }
        }
        // A passed "not" has dealt with the lines so far, and the next log check starts afresh. A
        // check that fails uses up nothing, so it can be tried again with the same lines and those
        // that have come since.
        if (!holds && m_negated) {
            log.ConsumeAll();
        }
        break;
    }
    }
    // Flips the result for a negated check: holds and m_negated must differ for the check to pass.
    return holds != m_negated;
}

} // namespace sudsy
