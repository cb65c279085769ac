#pragma once

#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace sudsy {

class GameObject;

// The object a script names: a path of names from the root ("Canvas/Panel/Button") or, without a '/', the first
// object of that name. An active match wins over an inactive one; `activeOnly` takes active ones alone.
GameObject* FindScriptObject(const std::string& path, bool activeOnly);

// Log lines written since the watch began or since the last log check, for `expect log` and `waitfor`: a tap on
// the log while it lives.
class LogWatch {
public:
    LogWatch();
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    // A copy: worker threads may log while the game thread reads.
    std::vector<std::string> Lines() const;
    // Forgets the lines up to and including `index` (the one a check matched), or all of them.
    void ConsumeThrough(std::size_t index);
    void ConsumeAll();

private:
    int m_tap = 0;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// One thing a script checks of the running game: the active scene, an object's state, a label's text, a stored
// value, or a log line since the last log check.
class ScriptCheck {
public:
    // Parses the words after `expect` (or `waitfor SECONDS`); false with a reason when they make no check.
    bool Parse(const std::vector<std::string>& words, std::string& why);
    // Whether it holds now; `seen` then says what was there instead. A log check that holds forgets the lines up
    // to the match.
    bool Holds(LogWatch& log, std::string& seen) const;
    // "the scene 'L1'", "'Canvas/Card 0' touchable": what was expected, for messages.
    std::string Expected() const;

private:
    enum class Kind { Scene, Active, Visible, Touchable, Text, Store, Log, LogMatch };
    Kind m_kind = Kind::Scene;
    bool m_negated = false;
    std::string m_subject;
    std::string m_value;
    std::regex m_pattern;
};

} // namespace sudsy
