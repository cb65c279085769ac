/*
 * Checks how scene JSON becomes live objects: binding fields, references and event listeners,
 * refusing bad files, validating and listing sprites without loading, and timing a requested load.
 * Tests write scene text, load it through TestWorld or SceneLoader, then look up objects by name.
 * The Probe component supplies fields to bind and a journal of the calls it received; that journal
 * is shared between tests, so the fixture clears it before each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/data/scene_loader.h"
#include "support/probe.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

using ::testing::HasSubstr;

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Scenes name components by type, so Probe has to be registered before a test loads one.
        RegisterProbe();
        Probe::Journal().clear();
    }
    TestWorld w;
};

TEST_F(SceneFileTest, BindsFieldsReferencesAndEvents) {
    // Object A refers to "#b" before B appears in the file, so references can only be bound once
    // the objects have been read.
    ASSERT_TRUE(w.LoadSceneText(R"({"objects": [
        {"id": "a", "name": "A", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 0, 45], "scale": 2,
         "components": [{"type": "Probe", "count": 3, "speed": 2.5, "label": "x", "flag": true, "target": "#b",
             "partner": {"object": "#b", "component": "Probe"},
             "onDone": [{"target": "#b", "component": "Probe", "method": "Take", "arg": 7},
                        {"target": "#b", "component": "Probe", "method": "Say", "arg": "hi"},
                        {"target": "#b", "component": "Probe", "method": "Ping"},
                        {"target": "#b", "method": "SetActive", "arg": false}]}]},
        {"id": "b", "name": "B", "components": [{"type": "Probe", "enabled": false}]}]})"));
    GameObject* a = GameObject::Find("A");
    ASSERT_NE(a, nullptr);
    auto* probe = a->GetComponent<Probe>();
    EXPECT_EQ(probe->count, 3);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->label, "x");
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(a->Tag(), "Player");
    // A single number for scale applies to each axis; y stands in for the three here.
    EXPECT_FLOAT_EQ(a->GetTransform().LocalScale().y, 2.0f);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalEulerAngles().z, 45.0f);
    GameObject* b = GameObject::Find("B");
    EXPECT_EQ(probe->target.get(), b);
    EXPECT_EQ(probe->partner.get(), b->GetComponent<Probe>());
    EXPECT_FALSE(b->GetComponent<Probe>()->Enabled());

    EXPECT_EQ(probe->onDone.listenerCount(), 4);
    // Drops the lines written while the scene woke, leaving only what the listeners do.
    Probe::Journal().clear();
    probe->onDone.Invoke();
    // Listeners run in file order, and B's Probe is called although it is disabled. The fourth
    // names no component, so it calls SetActive on the object itself: no journal line, but B ends
    // up inactive.
    EXPECT_THAT(Probe::Journal(), ::testing::ElementsAre("B.Take(7)", "B.Say(hi)", "B.Ping"));
    EXPECT_FALSE(b->ActiveSelf());
}

// Each bad file is refused with one message naming the file, the object path and the field.
struct Refusal {
    const char* name;
    const char* json;
    const char* message;
};

// 200 objects, each the only child of the one before.
const std::string kDeepScene = [] {
    // Opens 200 objects, then closes them from the inside out. The string lives at namespace
    // scope, so the pointer taken from it for the table below stays valid.
    std::string json = R"({"objects": [)";
    for (int i = 0; i < 200; ++i) {
        json += R"({"name": "New", "children": [)";
    }
    for (int i = 0; i < 200; ++i) {
        json += "]}";
    }
    return json + "]}";
}();

class SceneRefusalTest : public SceneFileTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SceneRefusalTest, IsRefusedAndTheRunningSceneStays) {
    // A scene is already running, so the test can tell a clean refusal from one that had begun
    // tearing it down.
    ASSERT_TRUE(w.LoadSceneText(R"({"objects": [{"name": "Old"}]})", "old"));
    std::vector<std::string> errors;
    EXPECT_FALSE(w.LoadSceneText(GetParam().json, "bad", &errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), HasSubstr("bad.json"));
    EXPECT_THAT(errors.front(), HasSubstr(GetParam().message));
    EXPECT_NE(GameObject::Find("Old"), nullptr);
    // The objects in the bad files are named New where they carry a name to look for, so finding
    // none shows that nothing was left behind from a partial build.
    EXPECT_EQ(GameObject::Find("New"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "old");
    EXPECT_TRUE(Probe::Journal().empty()); // nothing of the refused file ever woke
    // The refusal is also logged, as one error, even though the caller collects the messages
    // itself.
    ASSERT_EQ(w.Errors().size(), 1u);
    EXPECT_THAT(w.Errors().front(), HasSubstr("Scene '"));
}

// The numeric cases sit just past a type's reach: 1e400 exceeds a double, 1e300 and -1e39 exceed a
// float, and 4294967296 is 2 to the power 32, which cut to 32 bits would become 0. The name of
// each case becomes part of the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneRefusalTest,
    ::testing::Values(
        Refusal{"malformed", R"({"objects": [{"name": "New",}]})", "malformed JSON"},
        // Numbers past a double: the parser throws out_of_range, not a parse error.
        Refusal{"hugeNumber", "1e400", "malformed JSON"},
        Refusal{"hugeNumberInside", R"({"objects": [{"name": "New", "position": [1e400, 0, 0]}]})", "malformed JSON"},
        Refusal{"unknownComponent", R"({"objects": [{"name": "New", "components": [{"type": "Nope"}]}]})",
                "New: components: unknown component type 'Nope'"},
        Refusal{"unknownField", R"({"objects": [{"name": "New", "components": [{"type": "Probe", "cnt": 1}]}]})",
                "New: Probe.cnt: no field 'cnt' on Probe"},
        Refusal{
            "wrongType",
            R"({"objects": [{"name": "P", "children": [{"name": "New", "components": [{"type": "Probe", "count": "3"}]}]}]})",
            "P/New: Probe.count: expected an int, got the string \"3\""},
        Refusal{"danglingReference",
                R"({"objects": [{"name": "New", "components": [{"type": "Probe", "target": "#ghost"}]}]})",
                "New: Probe.target: reference #ghost names no object"},
        Refusal{"unknownMethod",
                R"({"objects": [{"id": "n", "name": "New", "components": [{"type": "Probe",
                    "onDone": [{"target": "#n", "component": "Probe", "method": "Jump"}]}]}]})",
                "New: Probe.onDone[0]: no method 'Jump' on Probe"},
        Refusal{"wrongArgument",
                R"({"objects": [{"id": "n", "name": "New", "components": [{"type": "Probe",
                    "onDone": [{"target": "#n", "component": "Probe", "method": "Take", "arg": "x"}]}]}]})",
                "Probe.Take takes int"},
        Refusal{"missingComponentOnTarget",
                R"({"objects": [{"id": "n", "name": "New"}, {"name": "Q", "components": [{"type": "Probe",
                    "partner": {"object": "#n", "component": "Probe"}}]}]})",
                "Q: Probe.partner: object #n ('New') has no Probe"},
        Refusal{"unknownKey", R"({"objects": [{"name": "New", "colour": 1}]})", "unknown object key 'colour'"},
        // Past a field's type: never cut or wrapped.
        Refusal{"intOutOfRange",
                R"({"objects": [{"name": "New", "components": [{"type": "Probe", "count": 4294967296}]}]})",
                "New: Probe.count: the number 4294967296 is outside the range of an int"},
        Refusal{"floatOutOfRange",
                R"({"objects": [{"name": "New", "components": [{"type": "Probe", "speed": -1e39}]}]})",
                "New: Probe.speed: the number -1e+39 is outside the range of a float"},
        Refusal{"vectorOutOfRange", R"({"objects": [{"name": "New", "position": [0, 1e300]}]})",
                "New: position: the number 1e+300 is outside the range of a float"},
        // Objects nested past the limit, which a recursive build would follow down the stack.
        Refusal{"nestedTooDeep", kDeepScene.c_str(), "nested deeper than the limit of 100 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileTest, ValidateReportsEveryProblemNotJustTheFirst) {
    const auto path = w.TempDir() / "many.json";
    std::ofstream(path) << R"({"objects": [
        {"name": "A", "components": [{"type": "Nope"}, {"type": "Probe", "count": 1.5, "target": "#x"}]},
        {"name": "B", "components": [{"type": "Probe", "label": 3}]}]})";
    const auto problems = SceneLoader::Validate(path, w.TempDir(), nullptr);
    // Four problems: the unknown type, the count 1.5, the numeric label and the dangling
    // reference. An error in one component does not stop the check of the next.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_THAT(problems[0], HasSubstr("A: components: unknown component type 'Nope'"));
    EXPECT_THAT(problems[1], HasSubstr("A: Probe.count: expected an int"));
    EXPECT_THAT(problems[2], HasSubstr("B: Probe.label: expected a string"));
    // A's reference comes after B's field error: references are reported once the fields of all
    // objects have been checked.
    EXPECT_THAT(problems[3], HasSubstr("A: Probe.target: reference #x"));
}

// What a scene shows, read ahead of loading it: the sprites of images and sprite renderers under active objects,
// but not a closed door (fill 0) or a picture faded out.
TEST_F(SceneFileTest, ShownSpritesAreThoseOfActiveImagesAndSpriteRenderers) {
    const auto path = w.TempDir() / "shown.json";
    std::ofstream(path) << R"({"objects": [
        {"name": "Bg", "components": [{"type": "Image", "sprite": "art/bg.svg"}], "children": [
            {"name": "Car", "components": [{"type": "SpriteRenderer", "sprite": "art/car.svg"}]},
            {"name": "Again", "components": [{"type": "Image", "sprite": "art/bg.svg"}]}]},
        {"name": "Hidden", "active": false, "children": [
            {"name": "Panel", "components": [{"type": "Image", "sprite": "art/panel.svg"}]}]},
        {"name": "Door", "components": [{"type": "Image", "sprite": "art/door.svg", "fillAmount": 0}]},
        {"name": "Ghost", "components": [{"type": "SpriteRenderer", "sprite": "art/ghost.svg", "color": [1, 1, 1, 0]}]},
        {"name": "Level", "components": [{"type": "Probe", "sprite": "art/other_card.svg"}]}]})";
    // The background is used twice but listed once, in order of first use. Panel is left out
    // because its parent is inactive, and the Probe's sprite field does not count as a picture.
    EXPECT_THAT(SceneLoader::ShownSprites(path), ::testing::ElementsAre("art/bg.svg", "art/car.svg"));
    // A file that does not exist gives an empty list, not an error.
    EXPECT_TRUE(SceneLoader::ShownSprites(w.TempDir() / "missing.json").empty());
}

TEST_F(SceneFileTest, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    ASSERT_TRUE(w.LoadSceneText(R"({"objects": [{"name": "First"}]})", "first"));
    const auto next = w.TempDir() / "second.json";
    std::ofstream(next) << R"({"objects": [{"name": "Second", "components": [{"type": "Probe"}]}]})";
    // Only asks for the load. The first scene must still be there on the next line, and the swap
    // comes within Step.
    SceneManager::LoadScene(next.string());
    EXPECT_NE(GameObject::Find("First"), nullptr);
    w.Step();
    EXPECT_EQ(GameObject::Find("First"), nullptr);
    EXPECT_NE(GameObject::Find("Second"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "second");
    // Awake runs before OnEnable, and each runs once for the new object.
    EXPECT_THAT(Probe::Journal(), ::testing::ElementsAre("Second.Awake", "Second.OnEnable"));

    // The scene is now "second", so this asks for the same file again: a reload must not be
    // skipped because the name matches.
    SceneManager::LoadScene(SceneManager::ActiveSceneName() == "second" ? next.string() : "");
    w.Step();
    // The first scene, the second and its reload make three loads.
    EXPECT_EQ(w.engine().GetScenes().LoadCount(), 3);
    // One object remains, so the reload replaced the old copy instead of adding to it.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 1u);
}

} // namespace
} // namespace sudsy::test
