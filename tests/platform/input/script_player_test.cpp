/*
 * Plays short text scripts against a small scene and checks the outcome through a journal of
 * handler calls, the captured log, stored values and the script's own result. The fixture loads
 * the scene, and Play parses a script, hands the player to the engine as a service and steps
 * frames until it finishes or fails. The pointer and key input it makes reaches the scene's
 * EventTrigger and Button, whose listeners call DragJournal by registered method name. Malformed
 * text is refused at load, whereas a missing object or a failed check stops a running script with
 * exit code 2. The last test runs the whole game headless and compares its exit codes.
 */
#include <gmock/gmock.h>

#include <fstream>

#include <unistd.h>

#include "app/app_options.h"
#include "app/game_app.h"
#include "app/script_player.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Notes the drag handlers it gets, and keeps the dragged object under the finger like the game's handlers do.
class DragJournal : public Component {
public:
    // One list serves every DragJournal and outlives the scene, so it can be read without finding
    // the component, but it must be cleared between tests.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }

    // The scene's BeginDrag entry names no argument, yet "begin Sponge" is expected, so the object
    // has to come from the event itself.
    void beginDrag(GameObject* obj) {
        dragged = obj;
        Lines().push_back("begin " + (obj ? obj->Name() : std::string("null")));
    }
    void onDrag() {
        Lines().push_back("drag");
        // Until a beginDrag has passed an object there is nothing to move, and the drag is only
        // noted.
        if (GameObject* obj = dragged.get()) {
            const glm::vec2 pointer = Input::PointerPosition();
            obj->GetTransform().SetPosition(Camera::Main()->ScreenToWorldPoint(pointer.x, pointer.y, 100.0f));
        }
    }
    void EndDrag() { Lines().push_back("end"); }
    void Note(std::string text) { Lines().push_back(text); }

    void Update() override {
        // GetKeyDown holds for one frame per press, so a key kept down for several frames adds a
        // single "escape".
        if (Input::GetKeyDown(Key::Escape)) {
            Lines().push_back("escape");
        }
    }

    // These names are what the "method" entries in kScene refer to; changing one here without the
    // other breaks the binding.
    static void describe(TypeInfo<DragJournal>& t) {
        t.method("beginDrag", &DragJournal::beginDrag)
            .method("onDrag", &DragJournal::onDrag)
            .method("EndDrag", &DragJournal::EndDrag)
            .method("Note", &DragJournal::Note);
    }

    Ref<GameObject> dragged;
};

// Listeners find their target by "#" and the id, not by the object's name. The tests lean on
// several details: EndDrag has two listeners, whose order is checked; Drop Target has
// raycastTarget off, which makes it visible but not touchable; Hidden starts inactive, and the
// second onClick listener of Button switches it on; Label holds the text the text checks compare
// with.
const char* kScene = R"({"objects": [
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera"}]},
  {"id": "game", "name": "Game", "components": [{"type": "DragJournal"}]},
  {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "sponge", "name": "Sponge", "rect": {"size": [150, 150], "position": [-500, -200]},
     "components": [{"type": "Image"}, {"type": "EventTrigger",
       "BeginDrag": [{"target": "#game", "component": "DragJournal", "method": "beginDrag"}],
       "Drag": [{"target": "#game", "component": "DragJournal", "method": "onDrag"}],
       "EndDrag": [{"target": "#game", "component": "DragJournal", "method": "EndDrag"},
                   {"target": "#game", "component": "DragJournal", "method": "Note", "arg": "after end"}]}]},
    {"id": "target", "name": "Drop Target", "rect": {"size": [200, 200], "position": [400, 250]},
     "components": [{"type": "Image", "raycastTarget": false}]},
    {"id": "button", "name": "Button", "rect": {"size": [200, 100], "position": [0, 400]},
     "components": [{"type": "Image"}, {"type": "Button",
       "onClick": [{"target": "#game", "component": "DragJournal", "method": "Note", "arg": "click"},
                   {"target": "#hidden", "method": "SetActive", "arg": true}]}]},
    {"name": "Label", "rect": {"size": [300, 80], "position": [0, -400]}, "components": [{"type": "Text", "text": "3/15"}]},
    {"id": "hidden", "name": "Hidden", "active": false, "rect": {"size": [100, 100], "position": [600, -400]},
     "components": [{"type": "Image"}]}
  ]}
]})";

class ScriptPlayerTest : public ::testing::Test {
protected:
    ScriptPlayerTest() {
        // The global registry lasts from one test to the next, so the type is added only once. It
        // has to be there before the scene loads, because the scene names it.
        if (!TypeRegistry::Global().Find("DragJournal")) {
            TypeRegistry::Global().add<DragJournal>("DragJournal");
        }
        DragJournal::Lines().clear();
        std::vector<std::string> errors;
        EXPECT_TRUE(w.LoadSceneText(kScene, "script", &errors)) << ::testing::PrintToString(errors);
    }

    // Loads the script and plays it to its end (or failure), at most `limit` frames.
    ScriptPlayer& Play(const std::string& text, int limit = 600) {
        auto player = std::make_unique<ScriptPlayer>();
        std::string error;
        EXPECT_TRUE(player->LoadText(text, "test.txt", error)) << error;
        // Ownership passes to the engine, so the reference handed back is good only for as long as
        // the engine keeps the service.
        ScriptPlayer& script = w.engine().AddService(std::move(player));
        // The limit stops a script that never ends from hanging the test. At about 60 steps a
        // second, 600 steps are ten seconds of script.
        for (int i = 0; i < limit && !script.Finished() && !script.Failed(); ++i) {
            w.Step();
        }
        return script;
    }

    TestWorld w;
};

TEST_F(ScriptPlayerTest, DragsOneObjectOntoAnother) {
    ScriptPlayer& script = Play("# a drag of half a second\n"
                                "wait 0.1\n"
                                "dragobj Sponge \"Drop Target\" 0.5\n"
                                "log dragged # the comment is part of a log line\n");
    ASSERT_TRUE(script.Finished());
    EXPECT_FALSE(script.Failed());
    const auto& lines = DragJournal::Lines();
    // Stops here if entries are missing, since front() and end() - 2 below need them: begin, at
    // least one drag, end and after end make four.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "begin Sponge");
    EXPECT_THAT(std::vector<std::string>(lines.end() - 2, lines.end()), ElementsAre("end", "after end"));
    // A drag event every frame of the half second (the first move passes the threshold at once).
    EXPECT_NEAR(static_cast<double>(std::count(lines.begin(), lines.end(), "drag")), 30.0, 1.0);
    // onDrag keeps the sponge under the pointer, so matching centres show that the drag ended in
    // the middle of the target.
    const glm::vec3 sponge = GameObject::Find("Sponge")->GetTransform().Position();
    const glm::vec3 target = GameObject::Find("Drop Target")->GetTransform().Position();
    EXPECT_NEAR(sponge.x, target.x, 1e-3f);
    EXPECT_NEAR(sponge.y, target.y, 1e-3f);
    EXPECT_TRUE(w.HasLog("dragged # the comment is part of a log line"));
}

TEST_F(ScriptPlayerTest, TapsInWorldUnitsAndPressesKeys) {
    // Taken from the loaded scene, so the script's coordinates stay right however the canvas is
    // laid out in world units.
    const glm::vec3 button = GameObject::Find("Button")->GetTransform().Position();
    ScriptPlayer& script = Play("tap " + std::to_string(button.x) + " " + std::to_string(button.y) +
                                "\n"
                                "key escape down\n"
                                "wait 0.05\n"
                                "key escape up\n"
                                "tapobj Button\n"
                                "down -8 -4\nmove -8 -3\nup\n");
    ASSERT_TRUE(script.Finished());
    // Escape is held over several frames but noted once, and the closing down, move and up are
    // expected to add nothing.
    EXPECT_THAT(DragJournal::Lines(), ElementsAre("click", "escape", "click"));
}

TEST_F(ScriptPlayerTest, MalformedLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"wait 1\nfly away\n", "test.txt:2: unknown command"},
        {"wait 1e40\n", "test.txt:1: wait takes"},
        {"wait 1\nlog " + std::string(5000, 'x') + "\n", "test.txt:2: a line over the limit of 4096 bytes"},
        {std::string(5 << 20, '\n'), "test.txt: 5242880 bytes, over the limit of 4194304 bytes"},
        {"tap 1\n", "test.txt:1: tap takes X Y"},
        {"\n\ndrag 0 0 1 1 -2\n", "test.txt:3:"},
        {"key enter down\n", "test.txt:1: key takes"},
        {"tapobj \"Unclosed\n", "test.txt:1: unclosed quote"},
        {"wait x\n", "test.txt:1: wait takes"},
        {"expect colour Sponge\n", "test.txt:1: unknown check 'colour'"},
        {"expect text Canvas/Label\n", "test.txt:1: text takes PATH TEXT"},
        {"waitfor soon scene L1\n", "test.txt:1: waitfor takes SECONDS and a check"},
        {"expect logmatch \"(\"\n", "test.txt:1: not a regular expression"},
    };
    for (const Case& c : cases) {
        ScriptPlayer player;
        std::string error;
        // No frame is ever stepped here: a bad second line is refused at load, before the valid
        // first line could run.
        EXPECT_FALSE(player.LoadText(c.text, "test.txt", error)) << c.text;
        EXPECT_THAT(error, HasSubstr(c.expected)) << c.text;
    }
}

TEST_F(ScriptPlayerTest, AMissingObjectStopsTheScriptWithExitCodeTwo) {
    // The script loads without complaint, because whether an object exists is looked up only when
    // its line runs. That is why "before" is logged and "after" is not.
    ScriptPlayer& script = Play("wait 0.1\nlog before\ntapobj Nobody\nlog after\n");
    EXPECT_TRUE(script.Failed());
    EXPECT_EQ(script.ExitCode(), 2);
    EXPECT_EQ(script.FailureMessage(), "test.txt:3: no active object named 'Nobody'");
    EXPECT_TRUE(w.HasLog("before"));
    EXPECT_FALSE(w.HasLog("after"));
    ASSERT_EQ(w.Errors().size(), 1u);
}

// Each script's last line is a check; `failure` is the message it stops with, empty when the check holds.
TEST_F(ScriptPlayerTest, ChecksReadTheGameAndFailWithTheLineAndWhatWasSeen) {
    // One value is stored as an integer and one as a string, and the checks compare both as text.
    // Coins is left unset for the row that expects no stored value.
    Prefs::SetInt("Grade", 2);
    Prefs::SetString("level", "1100");
    struct Case {
        const char* script;
        const char* failure;
    };
    // Failure messages are compared in full. The part before the semicolon repeats the name as the
    // script wrote it, while the part after may give the path that was found, as with 'Hidden' and
    // 'Canvas/Hidden'.
    const Case cases[] = {
        {"expect scene script", ""},
        {"expect scene menu", "test.txt:1: expected the scene 'menu'; the scene is 'script'"},
        {"expect touchable Canvas/Sponge", ""},
        {"expect visible \"Canvas/Drop Target\"", ""},
        {"expect touchable \"Canvas/Drop Target\"",
         "test.txt:1: expected 'Canvas/Drop Target' touchable; 'Canvas/Drop Target' is not touchable"},
        {"expect not active Canvas/Hidden", ""},
        {"expect visible Hidden", "test.txt:1: expected 'Hidden' visible; 'Canvas/Hidden' is not visible"},
        {"expect active Nobody", "test.txt:1: expected 'Nobody' active; no object 'Nobody'"},
        {"expect text Canvas/Label 3/15", ""},
        {"expect text Label \"4/15\"", "test.txt:1: expected the text of 'Label' \"4/15\"; the text is \"3/15\""},
        {"expect store Grade 2", ""},
        {"expect store level 1000", "test.txt:1: expected the stored 'level' \"1000\"; the stored value is \"1100\""},
        {"expect store Coins 5", "test.txt:1: expected the stored 'Coins' \"5\"; no stored 'Coins'"},
        {"log hello there\nexpect log hello", ""},
        // A log check looks only at lines after the one the last log check found.
        {"log hello\nexpect log hello\nexpect log hello",
         "test.txt:3: expected a log line with \"hello\"; no log line since the last log check"},
        {"log code 42\nexpect logmatch \"code [0-9]+$\"", ""},
        {"log code 42\nexpect not log code", "test.txt:2: expected not a log line with \"code\"; \"code 42\""},
        // Waits: the button shows the hidden object when tapped.
        {"tapobj Button\nwaitfor 1 active Canvas/Hidden\nexpect visible Canvas/Hidden", ""},
        {"waitfor 0.5 active Canvas/Hidden",
         "test.txt:1: waited 0.5 s for 'Canvas/Hidden' active; 'Canvas/Hidden' is not active"},
    };
    for (const Case& c : cases) {
        // The row that taps Button leaves this object active, and the row after it must time out
        // waiting for it, so it is hidden again before each script.
        if (GameObject* hidden = FindScriptObject("Canvas/Hidden", false)) {
            hidden->SetActive(false);
        }
        // All rows share one world; without this, a line logged by an earlier script could satisfy
        // the HasLog check below.
        w.ClearLogs();
        const double before = Time::RealTimeSinceStart();
        ScriptPlayer& script = Play(c.script);
        EXPECT_EQ(script.FailureMessage(), c.failure) << c.script;
        // An empty failure text means the script must run through, so its first character decides
        // which result is expected.
        EXPECT_EQ(script.Failed(), *c.failure != '\0') << c.script;
        if (*c.failure) {
            EXPECT_EQ(script.ExitCode(), 2);
            EXPECT_TRUE(w.HasLog(std::string("ERROR: Script stopped at ") + c.failure)) << c.script;
        }
        // A match at position 0 means the script begins with this text, which is true only of the
        // time-out row. The tolerance of 0.05 s is about three frames.
        if (std::string(c.script).rfind("waitfor 0.5", 0) == 0) {
            EXPECT_NEAR(Time::RealTimeSinceStart() - before, 0.5, 0.05) << "the time-out is in seconds";
        }
    }
}

TEST_F(ScriptPlayerTest, ScreenshotsWhatThePlayerSees) {
    // The test does not create the shots folder, so the screenshot command has to.
    const auto path = w.TempDir() / "shots" / "one.png";
    ScriptPlayer& script = Play("screenshot \"" + path.string() + "\"\n");
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(ScriptRunTest, TheProgramExitsTwoWhenItsScriptFails) {
    // The process id keeps test programs running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("sudsy-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before RunGame reads them.
    std::ofstream(dir / "scene.json") << R"({"objects": [{"name": "Thing"}]})";
    std::ofstream(dir / "ok.txt") << "tapobj Thing\nwait 0.1\n";
    std::ofstream(dir / "bad.txt") << "wait 0.1\ndragobj Thing Nowhere 1\n";
    AppOptions options;
    options.headless = true;
    options.scene = (dir / "scene.json").string();
    options.prefsPath = (dir / "prefs.db").string();
    options.script = (dir / "ok.txt").string();
    EXPECT_EQ(RunGame(options), 0);
    // Only the script changes between the two runs. Thing exists in the scene and Nowhere does
    // not, so the drag fails after the wait.
    options.script = (dir / "bad.txt").string();
    EXPECT_EQ(RunGame(options), 2);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace sudsy::test
