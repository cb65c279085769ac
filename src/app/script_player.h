#pragma once

#include <string>
#include <vector>

#include "platform/scene/engine_service.h"

namespace sudsy {

// Plays an input script, one command per line ('#' starts a comment):
//   wait S      advance S seconds of frames
// Problems stop the run with exit code 2 and the line number.
class ScriptPlayer : public EngineService {
public:
    // False (with the message in `error`) when the file cannot be read or has an unknown command.
    bool Load(const std::string& path, std::string& error);
    void PlatformEvents() override;
    bool Finished() const { return m_next >= m_lines.size() && m_waitLeft <= 0.0; }

private:
    struct Line {
        int number;
        std::string command;
        double seconds;
    };
    std::vector<Line> m_lines;
    std::size_t m_next = 0;
    double m_waitLeft = 0.0;
};

} // namespace sudsy
