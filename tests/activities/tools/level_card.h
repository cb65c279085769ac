/*
 * Loads one level scene per test after storing its grade, runs 2.5 seconds before the test body,
 * and offers gestures that find their objects by name, with teardown failing the test on any world
 * error.
 */
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/pref_keys.h"
#include "platform/audio/audio_recorder.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "support/test_world.h"

namespace sudsy::test {

// One card of the real level scene, played by touch as a child would, with the audio recorder on.
template <int Grade> class LevelCard : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::SetInt(PrefKeys::kGrade, Grade);
        AudioRecorder::SetEnabled(true);
        ASSERT_TRUE(w.LoadScene("L1"));
        w.Advance(2.5);
    }
    void TearDown() override {
        AudioRecorder::Clear();
        AudioRecorder::SetEnabled(false);
        // The streamed part runs only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
    }

    // Throws on a missing object, so that the failure carries the name.
    GameObject& Find(const std::string& name) {
        GameObject* found = GameObject::Find(name);
        if (!found) {
            throw std::runtime_error("no active object " + name);
        }
        return *found;
    }
    bool Shown(const std::string& name) { return GameObject::Find(name) != nullptr; }
    void Drag(const std::string& from, const std::string& to) { w.DragObject(Find(from), Find(to), 20); }
    void Tap(const std::string& name) { w.Tap(glm::vec2(Find(name).GetTransform().Position())); }

    TestWorld w;
};

} // namespace sudsy::test
