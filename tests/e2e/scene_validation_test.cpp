/*
 * Writes small scene files with one deliberate mistake each and checks that SceneLoader::Validate
 * answers with exactly one problem line, word for word. The parameterized test splices a rule's
 * component JSON into a fixed scene skeleton, while the last test writes its own scene to cover a
 * lookup by object name. Nothing is loaded into the TestWorld, which only lends its temporary
 * folder. The type registry is shared by the whole process, so AssetUser has to be registered
 * before validating, and only once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/data/config_check.h"
#include "platform/data/scene_loader.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/scene_manager.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// A component that opens a file and looks up an object by name, for the rules no shipped component needs yet.
class AssetUser : public Component {
public:
    std::string file;
    static void describe(TypeInfo<AssetUser>& t) {
        // Declares the lookup as data, so validation can report a missing "Needed" without the
        // component ever starting.
        t.field("file", &AssetUser::file).findsObject("Needed", "an object the component finds at start");
    }
    static void validate(const AssetUser& c, ConfigCheck& check) { check.Asset("file", c.file); }
};

// One broken scene per rule: each gives one line "FILE: OBJECT/PATH: Component.field: what".
struct Rule {
    // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    // Goes inside the "components" array of Holder/Subject; "#a" and "#b" refer to the skeleton's
    // objects by id.
    const char* components;
    // The text expected after "Holder/Subject: ".
    const char* line;
};

class SceneValidationTest : public ::testing::TestWithParam<Rule> {
protected:
    static void SetUpTestSuite() {
        if (!TypeRegistry::Global().Find("AssetUser")) {
            TypeRegistry::Global().add<AssetUser>("AssetUser");
        }
    }
    TestWorld w;
};

TEST_P(SceneValidationTest, ReportsWhatTheComponentWouldStopOn) {
    const auto path = w.TempDir() / "broken.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Validate reads it. "Needed" is present to keep AssetUser's lookup from adding a second
    // problem.
    std::ofstream(path) << R"({"objects": [{"id": "a", "name": "A"}, {"id": "b", "name": "B"},
        {"name": "SettingPanel"}, {"name": "Needed"},
        {"name": "Holder", "children": [{"name": "Subject", "components": [)"
                        << GetParam().components << "]}]}]}";
    const std::filesystem::path assets = SUDSY_TEST_ASSET_DIR;
    const auto problems =
        SceneLoader::Validate(path, assets, [&](const std::string& name) { return SceneExistsIn(assets, name); });
    // A single expected element also fails the test when a rule sets off an extra problem.
    EXPECT_THAT(problems, ::testing::ElementsAre(path.string() + ": Holder/Subject: " + GetParam().line));
}

// Positions count from 0: three poses serve grades 0 to 2, so grade 3 is past the end, and with
// two popup sprites character 0 fits but 2 does not.
INSTANTIATE_TEST_SUITE_P(
    Rules, SceneValidationTest,
    ::testing::Values(
        Rule{"toolPastCleanObjects",
             R"({"type": "CleaningManager", "CleanObjects": ["#a", "#b"], "cleaningOrder": "103"})",
             "CleaningManager.cleaningOrder: tool 3 is past CleanObjects (2 entries)"},
        Rule{
            "separatorNotANumber",
            R"({"type": "CleaningManager", "DragObjects": ["#a"], "DragHit": ["#a", "#b"], "dragItemsSeperator": ["1", "x"]})",
            "CleaningManager.dragItemsSeperator[1]: \"x\" is not a whole number"},
        Rule{
            "targetWithoutSeparator",
            R"({"type": "CleaningManager", "DragObjects": ["#a"], "DragHit": ["#a", "#b"], "dragItemsSeperator": ["1"]})",
            "CleaningManager.DragHit: target 1 is past dragItemsSeperator (1 entry)"},
        Rule{"gradePastPerGradeArray", R"({"type": "GradeControl", "myPoses": ["#a", "#b", "#a"]})",
             "GradeControl.myPoses: grade 3 is past the end (3 entries)"},
        Rule{"locksAndCardsDiffer", R"({"type": "HomeManager", "locks": ["#a"], "btns": ["#a", "#b"]})",
             "HomeManager.btns: 2 entries, but locks has 1"},
        Rule{"characterPastSprites", R"({"type": "Popupchange", "characterOrder": [0, 2], "popupSpr": [null, null]})",
             "Popupchange.characterOrder: character 2 is past popupSpr (2 entries)"},
        Rule{"sceneThatIsNot", R"({"type": "MenuManager", "levelNames": ["L1", "Nowhere"]})",
             "MenuManager.levelNames[1]: names the scene \"Nowhere\", which does not exist"},
        Rule{"assetThatIsNot", R"({"type": "AssetUser", "file": "art/nothing.svg"})",
             "AssetUser.file: names the asset \"art/nothing.svg\", which is not a file under the asset directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneValidationLookupTest, AnObjectLookedUpByNameMustBeInTheScene) {
    TestWorld w;
    // This test does not use the fixture, so its suite setup may not have run when the test is run
    // alone.
    if (!TypeRegistry::Global().Find("AssetUser")) {
        TypeRegistry::Global().add<AssetUser>("AssetUser");
    }
    // The asset named here exists, which leaves the lookup as the only problem.
    const auto path = w.TempDir() / "lookup.json";
    std::ofstream(path)
        << R"({"objects": [{"name": "S", "components": [{"type": "AssetUser", "file": "demo/demo.txt"}]}]})";
    EXPECT_THAT(
        SceneLoader::Validate(path, SUDSY_TEST_ASSET_DIR, nullptr),
        ::testing::ElementsAre(path.string() +
                               ": S: AssetUser: looks up the object 'Needed', which no object of this scene is named"));
}

} // namespace
} // namespace sudsy::test
