/*
 * Turns a text script into a list of commands and plays them against the running game, frame by
 * frame. LoadText resets the player and has Parse check the lines up front, so a malformed one is
 * reported before anything is played. PlatformEvents then does the playing: Continue advances the
 * command held in m_running, and once that has ended Start runs further commands until one needs
 * more frames or fails. Load a script before the first frame, since an empty list finishes at
 * once. After Fail nothing more runs until another load.
 */
#include "app/script_player.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/data/reader_limits.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace sudsy {
namespace {

// Splits a line into words; "double quotes" keep spaces inside one word.
bool SplitWords(const std::string& text, std::vector<std::string>& words) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::string word;
        // A quote counts only at the start of a word: `a"b` stays one word with the quote in it,
        // while `"a b"c` gives two, `a b` and `c`. An empty pair of quotes gives an empty word.
        if (text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos) {
                return false;
            }
            word = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) {
                word += text[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

bool ParseNumber(const std::string& word, float& out) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, out);
    // from_chars stops at the first character it cannot use, so the `ptr == end` test is what
    // refuses `1.5s`. It also reads `inf` and `nan`, which isfinite keeps out.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The set includes '\r' because Load reads in binary mode, which can leave the '\r' of a CRLF line
// end in place.
std::string Trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

glm::vec2 WorldToScreen(float x, float y) {
    const glm::vec3 screen = Camera::MainView().WorldToScreen(glm::vec3(x, y, 0.0f));
    return {screen.x, screen.y};
}

// Frames that miss an exact multiple of the wait by rounding still count as having reached it.
constexpr double kTimeTolerance = 1e-6;

} // namespace

ScriptPlayer::ScriptPlayer() : m_log(std::make_unique<LogWatch>()) {}

ScriptPlayer::~ScriptPlayer() = default;

bool ScriptPlayer::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path, error);
}

// The old state is dropped even when the new text is then refused. m_running can point into
// m_commands, so the two must be reset together. After a false return the list can still hold the
// commands before the bad line, so check the result before playing.
bool ScriptPlayer::LoadText(const std::string& text, const std::string& name, std::string& error) {
    m_name = name;
    m_commands.clear();
    m_next = 0;
    m_running = {};
    m_finished = m_failed = false;
    m_failure.clear();
    if (text.size() > ReaderLimits::kScriptBytes) {
        error = name + ": " + std::to_string(text.size()) + " bytes, over the limit of " +
                std::to_string(ReaderLimits::kScriptBytes) + " bytes for a script";
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines count too, so messages give the line number an editor shows.
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.size() > ReaderLimits::kScriptLineBytes) {
            error = name + ":" + std::to_string(number) + ": a line over the limit of " +
                    std::to_string(ReaderLimits::kScriptLineBytes) + " bytes";
            return false;
        }
        if (!Parse(line, number, name, error)) {
            return false;
        }
    }
    return true;
}

// Adds at most one command, and only once the whole line has passed. Start relies on this: it
// indexes numbers and words without checking their counts.
bool ScriptPlayer::Parse(const std::string& text, int number, const std::string& name, std::string& error) {
    std::string line = text;
    std::vector<std::string> words;
    const auto malformed = [&](const std::string& why) {
        error = name + ":" + std::to_string(number) + ": " + why + ": " + Trim(text);
        return false;
    };
    // `log` keeps its text whole, '#' included.
    const std::string trimmed = Trim(line);
    // The character after `log` must be a space or the end, so `logs` goes on to be refused as
    // unknown. `log a # b` stores `a # b` as a single word, and a bare `log` stores an empty one.
    if (trimmed.rfind("log", 0) == 0 && (trimmed.size() == 3 || std::isspace(static_cast<unsigned char>(trimmed[3])))) {
        Command command{number, Op::Log};
        command.words.push_back(Trim(trimmed.substr(3)));
        m_commands.push_back(std::move(command));
        return true;
    }
    // The cut comes before SplitWords, so quotes do not shield a '#': `tapobj "Card #1"` becomes
    // `tapobj "Card ` and is refused as an unclosed quote.
    if (const auto hash = line.find('#'); hash != std::string::npos) {
        line.erase(hash);
    }
    if (!SplitWords(line, words)) {
        return malformed("unclosed quote");
    }
    if (words.empty()) {
        return true;
    }
    const std::string verb = words.front();
    words.erase(words.begin());

    Command command{number};
    // Wants exactly `count` words, all numeric, and keeps their order: `drag 0 0 3 4 0.5` leaves
    // the seconds in numbers[4]. Callers test its result first, which is what lets them index
    // numbers afterwards.
    const auto numbers = [&](std::size_t count) {
        if (words.size() != count) {
            return false;
        }
        for (const auto& word : words) {
            float value = 0.0f;
            if (!ParseNumber(word, value)) {
                return false;
            }
            command.numbers.push_back(value);
        }
        return true;
    };

    if (verb == "wait") {
        command.op = Op::Wait;
        if (!numbers(1) || command.numbers[0] < 0.0f) {
            return malformed("wait takes seconds (0 or more)");
        }
    } else if (verb == "tap" || verb == "down" || verb == "move") {
        command.op = verb == "tap" ? Op::Tap : verb == "down" ? Op::Down : Op::Move;
        if (!numbers(2)) {
            return malformed(verb + " takes X Y");
        }
    } else if (verb == "drag") {
        command.op = Op::Drag;
        if (!numbers(5) || command.numbers[4] < 0.0f) {
            return malformed("drag takes X1 Y1 X2 Y2 SECONDS");
        }
    } else if (verb == "up") {
        command.op = Op::Up;
        if (!words.empty()) {
            return malformed("up takes nothing");
        }
    } else if (verb == "tapobj") {
        command.op = Op::TapObject;
        if (words.size() != 1) {
            return malformed("tapobj takes NAME (in quotes when it has spaces)");
        }
        command.words = words;
    } else if (verb == "dragobj") {
        command.op = Op::DragObject;
        float seconds = 0.0f;
        if (words.size() != 3 || !ParseNumber(words[2], seconds) || seconds < 0.0f) {
            return malformed("dragobj takes NAME TO_NAME SECONDS");
        }
        command.words = {words[0], words[1]};
        command.numbers = {seconds};
    } else if (verb == "key") {
        command.op = Op::KeyPress;
        static const std::pair<const char*, Key> kKeys[] = {
            {"escape", Key::Escape}, {"space", Key::Space}, {"left", Key::LeftArrow}, {"right", Key::RightArrow}};
        // The word count is tested inside the search, so a wrong count also ends at std::end. The
        // condition below then stops before it reads words[1], which might not exist.
        const auto key = std::find_if(std::begin(kKeys), std::end(kKeys),
                                      [&](const auto& k) { return words.size() == 2 && words[0] == k.first; });
        if (key == std::end(kKeys) || (words[1] != "down" && words[1] != "up")) {
            return malformed("key takes escape|space|left|right and down|up");
        }
        command.key = key->second;
        command.down = words[1] == "down";
    } else if (verb == "screenshot") {
        command.op = Op::Screenshot;
        if (words.size() != 1) {
            return malformed("screenshot takes PATH (in quotes when it has spaces)");
        }
        command.words = words;
    } else if (verb == "expect") {
        command.op = Op::Expect;
        std::string why;
        if (!command.check.Parse(words, why)) {
            return malformed(why);
        }
    } else if (verb == "waitfor") {
        command.op = Op::WaitFor;
        float seconds = 0.0f;
        std::string why;
        if (words.empty() || !ParseNumber(words[0], seconds) || seconds < 0.0f) {
            return malformed("waitfor takes SECONDS and a check");
        }
        command.numbers = {seconds};
        if (!command.check.Parse({words.begin() + 1, words.end()}, why)) {
            return malformed(why);
        }
    } else {
        return malformed("unknown command");
    }
    m_commands.push_back(std::move(command));
    return true;
}

void ScriptPlayer::PlatformEvents() {
    if (m_failed || m_finished) {
        return;
    }
    // True from Continue lets the next command start in this same frame; false means the running
    // one needs more frames or has just failed.
    if (m_running.kind != Running::Kind::None && !Continue(Time::UnscaledDeltaTime())) {
        return;
    }
    // The loop below does not set m_finished, so a last command that takes no frames, such as
    // `up`, finishes the script in the next call. A last command that spans frames finishes it in
    // the call where Continue ends it.
    if (m_next >= m_commands.size()) {
        m_finished = true;
        return;
    }
    while (m_next < m_commands.size()) {
        if (!Start(m_commands[m_next++])) {
            return;
        }
        if (m_running.kind != Running::Kind::None) {
            return;
        }
    }
}

// Returns false only after Fail has recorded the reason. A command that needs more frames returns
// true as well and is told apart by the kind it leaves in m_running.
bool ScriptPlayer::Start(const Command& command) {
    const auto& n = command.numbers;
    switch (command.op) {
    case Op::Wait:
        // The countdown starts with the next frame's step, so even `wait 0` holds the script until
        // the next frame.
        m_running = {Running::Kind::Wait, n[0]};
        return true;
    case Op::Tap: {
        const glm::vec2 at = WorldToScreen(n[0], n[1]);
        Input::InjectPointerDown(at);
        m_running = {Running::Kind::TapRelease};
        // The release reuses this screen point, so a camera that moves in between does not shift
        // it.
        m_running.to = at;
        return true;
    }
    case Op::Drag:
        StartDrag(WorldToScreen(n[0], n[1]), WorldToScreen(n[2], n[3]), n[4]);
        return true;
    case Op::Down:
        Input::InjectPointerDown(WorldToScreen(n[0], n[1]));
        return true;
    case Op::Move:
        Input::InjectPointerMove(WorldToScreen(n[0], n[1]));
        return true;
    case Op::Up:
        Input::InjectPointerUp();
        return true;
    case Op::TapObject: {
        glm::vec2 at{0.0f};
        if (!ObjectScreenPoint(command, command.words[0], at)) {
            return false;
        }
        Input::InjectPointerDown(at);
        m_running = {Running::Kind::TapRelease};
        m_running.to = at;
        return true;
    }
    case Op::DragObject: {
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        if (!ObjectScreenPoint(command, command.words[0], from) || !ObjectScreenPoint(command, command.words[1], to)) {
            return false;
        }
        StartDrag(from, to, n[0]);
        return true;
    }
    case Op::KeyPress:
        Input::InjectKey(command.key, command.down);
        return true;
    case Op::Screenshot: {
        if (!m_takeScreenshots) {
            return true;
        }
        RenderService* render = RenderService::Current();
        if (!render) {
            Fail(command, "no renderer runs to take a screenshot");
            return false;
        }
        if (const std::string error = render->Screenshot(command.words[0]); !error.empty()) {
            Fail(command, error);
            return false;
        }
        return true;
    }
    case Op::Log:
        Log::Info(command.words[0]);
        return true;
    case Op::Expect: {
        std::string seen;
        if (!command.check.Holds(*m_log, seen)) {
            Fail(command, "expected " + command.check.Expected() + "; " + seen);
            return false;
        }
        return true;
    }
    case Op::WaitFor: {
        std::string seen;
        // Checked at once, so a condition that already holds costs no frame.
        if (command.check.Holds(*m_log, seen)) {
            return true;
        }
        m_running = {Running::Kind::WaitFor, n[0]};
        // The pointer stays valid because m_commands is not changed while the script plays.
        m_running.command = &command;
        return true;
    }
    }
    return true;
}

void ScriptPlayer::StartDrag(glm::vec2 from, glm::vec2 to, double seconds) {
    Input::InjectPointerDown(from);
    m_running = {Running::Kind::Drag};
    m_running.duration = seconds;
    m_running.from = from;
    m_running.to = to;
}

bool ScriptPlayer::Continue(double dt) {
    switch (m_running.kind) {
    case Running::Kind::None:
        return true;
    case Running::Kind::Wait:
        // The tolerance absorbs rounding: 0.3 as a float is slightly above 0.3, so three steps of
        // 0.1 leave about 0.00000001, and the wait still ends on the third step instead of a
        // fourth.
        m_running.left -= dt;
        if (m_running.left > kTimeTolerance) {
            return false;
        }
        break;
    case Running::Kind::TapRelease:
    case Running::Kind::DragRelease:
        Input::InjectPointerUp(m_running.to);
        break;
    case Running::Kind::WaitFor: {
        const Command& command = *m_running.command;
        std::string seen;
        // Tested before the time is taken off, so a check that comes true in the very last frame
        // still passes. With `waitfor 0` this gives one more try, in the frame after the start.
        if (command.check.Holds(*m_log, seen)) {
            break;
        }
        m_running.left -= dt;
        if (m_running.left <= kTimeTolerance) {
            // Clearing m_running nulls its pointer, but `command` refers to the entry in
            // m_commands and stays usable for the message.
            m_running = {};
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", command.numbers[0]);
            Fail(command, "waited " + std::string(seconds) + " s for " + command.check.Expected() + "; " + seen);
        }
        return false;
    }
    case Running::Kind::Drag: {
        m_running.elapsed += dt;
        // A drag of 0 seconds goes straight to the end point, which also avoids dividing by zero.
        // With 0.5 seconds and steps of 0.25, f is 0.5 and then 1, so a drag from x 100 to 300
        // moves to 200 and then 300.
        const double f = m_running.duration > 0.0 ? std::min(1.0, m_running.elapsed / m_running.duration) : 1.0;
        Input::InjectPointerMove(m_running.from + (m_running.to - m_running.from) * static_cast<float>(f));
        if (f >= 1.0 - kTimeTolerance) {
            // The release waits for the next frame, so the move to the end point gets a frame of
            // its own before the pointer goes up.
            m_running.kind = Running::Kind::DragRelease;
        }
        return false;
    }
    }
    m_running = {};
    return true;
}

// The position is read once, when the command starts, so a drag does not follow a target that
// moves meanwhile. The object's z is dropped, as WorldToScreen works on the plane z = 0.
bool ScriptPlayer::ObjectScreenPoint(const Command& command, const std::string& name, glm::vec2& screen) {
    GameObject* object = FindScriptObject(name, true);
    if (!object) {
        Fail(command, "no active object named '" + name + "'");
        return false;
    }
    const glm::vec3 world = object->GetTransform().Position();
    screen = WorldToScreen(world.x, world.y);
    return true;
}

// Needs a command from m_commands, whose line number goes into the message. Setting m_failed makes
// PlatformEvents return at once from then on, so the first failure is the one that is kept.
void ScriptPlayer::Fail(const Command& command, const std::string& why) {
    m_failed = true;
    m_failure = m_name + ":" + std::to_string(command.line) + ": " + why;
    Log::Error("Script stopped at " + m_failure);
}

} // namespace sudsy
