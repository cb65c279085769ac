#pragma once

#include "platform/log/log.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace sudsy {

// A fresh directory under the system's temporary directory, removed with everything in it on destruction.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sudsy-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            m_path = pattern;
        }
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Collects the error lines logged while it lives.
class ErrorLines {
public:
    ErrorLines()
        : m_previous(Log::SetSink([this](LogLevel level, std::string_view text) {
              if (level == LogLevel::Error) {
                  m_lines.emplace_back(text);
              }
          })) {}
    ~ErrorLines() { Log::SetSink(m_previous); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
    Log::Sink m_previous;
};

} // namespace sudsy
