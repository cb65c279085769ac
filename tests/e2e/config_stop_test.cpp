/*
 * Runs one parameterised test over scenes whose component settings do not fit what the component
 * reads. Each case's component text is spliced into a small scene, the world is advanced, and the
 * single logged error is compared with the expected line. The grade is stored as 3 before the
 * scene loads, and two of the cases index their arrays by it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "platform/prefs/prefs.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

using ::testing::HasSubstr;

// A configured array too short for the index a component reads stops that step with a line that names the
// component, the field and the index, never the standard library's wording.
struct Stop {
    // Becomes the test's name suffix, so it must be unique here and hold only letters, digits or
    // underscores.
    const char* name;
    // Pasted between the brackets of a JSON array, so it must be valid JSON without them.
    const char* components;
    const char* line;
};

class ConfigStopTest : public ::testing::TestWithParam<Stop> {};

TEST_P(ConfigStopTest, NamesComponentFieldAndIndex) {
    TestWorld w;
    Prefs::SetInt(PrefKeys::kGrade, 3);
    // Objects a and b exist so that "#a" and "#b" in the cases have something to name.
    const std::string scene = std::string(R"({"objects": [{"id": "a", "name": "A"}, {"id": "b", "name": "B"},
        {"name": "Subject", "components": [)") +
                              GetParam().components + "]}]}";
    ASSERT_TRUE(w.LoadSceneText(scene));
    w.Advance(1.5);
    const auto errors = w.Errors();
    // Must stay fatal: front() below is undefined on an empty list.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors.back());
    EXPECT_THAT(errors.front(), HasSubstr(std::string("stopped: ") + GetParam().line));
}

// With grade 3, two popups offer only indexes 0 and 1, hence "past the end (2 entries)".
INSTANTIATE_TEST_SUITE_P(
    Components, ConfigStopTest,
    ::testing::Values(
        Stop{"toolPastCleanObjects",
             R"({"type": "CleaningManager", "isDragObjAtStart": false, "cleanObjPanel": "#b", "CleanObjects": ["#a"],
                 "cleaningOrder": "1"})",
             "CleaningManager.cleaningOrder: tool 1 is past CleanObjects (1 entry)"},
        Stop{"separatorNotANumber",
             R"({"type": "CleaningManager", "cleanObjPanel": "#b", "DragObjects": ["#a"], "DragHit": ["#b"],
                 "dragItemsSeperator": ["two"]})",
             "CleaningManager.dragItemsSeperator[0]: \"two\" is not a whole number"},
        Stop{"gradePastPopups", R"({"type": "SceneActivity", "popups": ["#a", "#b"]})",
             "SceneActivity.popups: grade 3 is past the end (2 entries)"},
        Stop{"gradePastFlags", R"({"type": "GradeControl", "isVisible": [true]})",
             "GradeControl.isVisible: grade 3 is past the end (1 entry)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sudsy::test
