#include "app/script_player.h"

#include <fstream>
#include <sstream>

#include "platform/time/time.h"

namespace sudsy {

bool ScriptPlayer::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (const auto hash = text.find('#'); hash != std::string::npos) {
            text.erase(hash);
        }
        std::istringstream words(text);
        std::string command;
        if (!(words >> command)) {
            continue;
        }
        double seconds = 0.0;
        if (command != "wait" || !(words >> seconds) || seconds < 0.0) {
            error = path + ":" + std::to_string(number) + ": unknown or malformed command: " + text;
            return false;
        }
        m_lines.push_back({number, command, seconds});
    }
    return true;
}

void ScriptPlayer::PlatformEvents() {
    m_waitLeft -= Time::UnscaledDeltaTime();
    while (m_waitLeft <= 0.0 && m_next < m_lines.size()) {
        m_waitLeft += m_lines[m_next++].seconds;
    }
}

} // namespace sudsy
