#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/script_check.h"
#include "platform/input/input_state.h"
#include "platform/scene/engine_service.h"

namespace sudsy {

// Plays an input script (docs/scripts.md), one command per line, '#' starts a comment:
//   wait S                      let S seconds of frames pass
//   tap X Y                     press at world point (X, Y), release in the next frame
//   drag X1 Y1 X2 Y2 S          press at (X1, Y1), move there to (X2, Y2) over S seconds (every frame), release
//   down X Y / move X Y / up    the pointer by itself
//   tapobj NAME                 tap / drag at the world positions of the first active objects of those names (or
//   dragobj NAME TO_NAME S      paths, "Canvas/Panel/Button"); names with spaces go in double quotes
//   key escape|space|left|right down|up
//   screenshot PATH             a PNG of what the player sees
//   log TEXT                    an info line
//   expect CHECK                fails the run unless CHECK holds now
//   waitfor S CHECK             lets frames pass until CHECK holds; fails the run after S seconds
// CHECK is [not] scene NAME | active PATH | visible PATH | touchable PATH | text PATH TEXT | store KEY VALUE |
// log TEXT | logmatch REGEX (the log checks look at the lines since the last log check).
// World points are turned into screen points through the main camera. Commands run in the platform-events phase;
// those that take no time run in the same frame as the one before them.
//
// A malformed line is refused by Load; a failure while playing (an object that is not there, a screenshot that
// cannot be written, a check that does not hold) logs the line number and stops the script: Failed() is then true
// and the program exits 2.
class ScriptPlayer : public EngineService {
public:
    static constexpr int kFailureExitCode = 2;

    ScriptPlayer();
    ~ScriptPlayer() override;

    // False (with "FILE:LINE: ..." in `error`) when the file cannot be read or a line is malformed.
    bool Load(const std::string& path, std::string& error);
    // The same for script text; `name` stands for the file in messages.
    bool LoadText(const std::string& text, const std::string& name, std::string& error);

    void PlatformEvents() override;

    // Every command has run and the frame after the last one has begun (so its input has been dispatched).
    bool Finished() const { return m_finished; }
    // Off: `screenshot` lines are passed over (a demo run without a screenshot folder).
    void SetTakeScreenshots(bool take) { m_takeScreenshots = take; }
    bool Failed() const { return m_failed; }
    // 0 while fine, kFailureExitCode once failed.
    int ExitCode() const { return m_failed ? kFailureExitCode : 0; }
    // The failure message ("FILE:LINE: ..."), empty while fine.
    const std::string& FailureMessage() const { return m_failure; }

private:
    enum class Op {
        Wait,
        Tap,
        Drag,
        Down,
        Move,
        Up,
        TapObject,
        DragObject,
        KeyPress,
        Screenshot,
        Log,
        Expect,
        WaitFor
    };
    struct Command {
        int line = 0;
        Op op = Op::Wait;
        std::vector<float> numbers;
        std::vector<std::string> words;
        Key key = Key::Escape;
        bool down = true;
        ScriptCheck check;
    };
    // A command that takes more than one frame.
    struct Running {
        enum class Kind { None, Wait, TapRelease, Drag, DragRelease, WaitFor } kind = Kind::None;
        double left = 0.0;
        double elapsed = 0.0;
        double duration = 0.0;
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        const Command* command = nullptr;
    };

    bool Parse(const std::string& text, int number, const std::string& name, std::string& error);
    // Runs a command; false when it fails.
    bool Start(const Command& command);
    // Carries on the running command by `dt`; true once it has ended (the next command may run this frame).
    bool Continue(double dt);
    void StartDrag(glm::vec2 from, glm::vec2 to, double seconds);
    bool ObjectScreenPoint(const Command& command, const std::string& name, glm::vec2& screen);
    void Fail(const Command& command, const std::string& why);

    std::string m_name;
    std::vector<Command> m_commands;
    std::size_t m_next = 0;
    Running m_running;
    bool m_finished = false;
    bool m_takeScreenshots = true;
    bool m_failed = false;
    std::string m_failure;
    // Log lines since the last log check.
    std::unique_ptr<LogWatch> m_log;
};

} // namespace sudsy
