/*
 * Shared helpers for the render tests: a temporary directory and an environment override that undo
 * themselves when they go out of scope, a headless device factory, and a colour matcher for pixels
 * read back.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/render_device.h"

namespace sudsy::test {

// A fresh directory under the system temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("sudsy-render-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    // A copy would remove the directory while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Sets (or with nullopt removes) an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied before Apply, since changing the environment may invalidate the pointer from
            // getenv.
            m_old = old;
        }
        Apply(value);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() { Apply(m_old); }

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(m_name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }
    std::string m_name;
    // Empty means the variable was not set, so the destructor removes it; a variable set to "" is
    // restored as "".
    std::optional<std::string> m_old;
};

inline std::unique_ptr<RenderDevice> MakeHeadless(int width, int height) {
    RenderOptions options;
    options.width = width;
    options.height = height;
    options.headless = true;
    std::string error;
    auto device = RenderDevice::Create(options, error);
    // ASSERT_NE needs a void function, so a failure is recorded here and null is returned; callers
    // must check before using the device.
    EXPECT_NE(device, nullptr) << error;
    return device;
}

// Compares the first three channels and ignores alpha. The tolerance is inclusive, so 0 demands
// equality.
MATCHER_P2(RgbNear, expected, tolerance, "") {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(static_cast<int>(arg[i]) - static_cast<int>(expected[i])) > tolerance) {
            *result_listener << "pixel " << int(arg[0]) << "," << int(arg[1]) << "," << int(arg[2]);
            return false;
        }
    }
    return true;
}

} // namespace sudsy::test
