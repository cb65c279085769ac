/*
 * Runs the built program as a child process and checks its exit code, its printed text and the
 * files it leaves. Each test gets a directory of its own for stores, scenes and scripts, and
 * passes their paths on the command line. The helper returns only after the child has ended, so
 * its files can be examined at once. Across the tests 0 means success, 2 a command line or script
 * that cannot be used or a display that is not there, and 1 a failed lookup, a problem found by
 * validation or a refused scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

#include "app/component_reference.h"

namespace {

using ::testing::HasSubstr;

// exitCode is -1 when the program did not exit by itself, for example when a signal killed it, so
// a crash cannot pass for success.
struct Result {
    int exitCode;
    std::string output;
};

// Runs the built program with arguments (no shell metacharacters in them) and collects stdout and stderr.
// `env` is an optional `env ...` prefix that changes its environment.
Result Sudsy(const std::string& args, const std::string& env = "") {
    // The string is run by a shell. `env` is joined on directly and therefore has to end in a
    // space, and 2>&1 merges the error output into the one pipe that is read.
    const std::string command = env + std::string(SUDSY_BINARY_DIR) + "/src/sudsy " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    // Reads until fread returns 0 at the end of the output. All of it has to be drained before
    // pclose, or a child with much to print could block on a full pipe or fail to write.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        output.append(buffer.data(), n);
    }
    // pclose waits for the child and returns a wait status, not the exit code, hence the macros
    // below.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests that run at the same time in separate
        // processes do not share files.
        dir = std::filesystem::temp_directory_path() /
              ("sudsy-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

TEST_F(CliTest, PrefsCommandsWriteReadAndDumpSortedByKey) {
    const std::string store = "--prefs " + Path("p.db");
    EXPECT_EQ(Sudsy("prefs " + store + " set level string 1100").exitCode, 0);
    EXPECT_EQ(Sudsy("prefs " + store + " set Grade int 2").exitCode, 0);
    EXPECT_EQ(Sudsy("prefs " + store + " set BGMVolume float 0.25").exitCode, 0);
    // A value that does not fit its type is refused and the old one stays: the dump below still
    // shows Grade as 2.
    EXPECT_EQ(Sudsy("prefs " + store + " set Grade int two").exitCode, 2);
    EXPECT_EQ(Sudsy("prefs " + store + " get level").output, "1100\n");
    // Sorted by character code, so capitals come before small letters; "level" was stored first
    // but is printed last.
    EXPECT_EQ(Sudsy("prefs " + store + " dump").output, "BGMVolume\tfloat\t0.25\nGrade\tint\t2\nlevel\tstring\t1100\n");
    EXPECT_EQ(Sudsy("prefs " + store + " clear").exitCode, 0);
    EXPECT_EQ(Sudsy("prefs " + store + " dump").output, "");
    // After the clear an empty dump is still fine, but asking for a key that is not there exits
    // with 1.
    EXPECT_EQ(Sudsy("prefs " + store + " get level").exitCode, 1);
}

TEST_F(CliTest, UsageErrorsExit2AndVersionAndHelpExit0) {
    const std::string store = " --prefs " + Path("p.db");
    // Each entry is wrong in one way: an unknown option, a stray word, two run lengths at once, a
    // negative frame time or a count that is no number.
    const std::string usageErrors[] = {"--no-such-option",
                                       "--headless --frames 1 stray-word" + store,
                                       "--seconds 1 --frames 2" + store,
                                       "--fixed-dt -1" + store,
                                       "--monkey many" + store,
                                       "prefs --bogus",
                                       "validate --nope"};
    for (const std::string& args : usageErrors) {
        const Result run = Sudsy(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << run.output;
    }
    const Result version = Sudsy("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Only the prefix is compared, so a new version number does not break the test.
    EXPECT_THAT(version.output, ::testing::StartsWith("sudsy "));
    EXPECT_EQ(Sudsy("--help").exitCode, 0);
}

TEST_F(CliTest, ReadingAStoreThatIsNotThereSaysSoAndCreatesNothing) {
    for (const char* command : {"dump", "get level"}) {
        const Result run = Sudsy("prefs --prefs " + Path("none/p.db") + " " + command);
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_THAT(run.output, HasSubstr("no store at " + Path("none/p.db"))) << command;
        // Checks the parent directory too: a mere read must not create the folder in which the
        // store would stand.
        EXPECT_FALSE(std::filesystem::exists(dir / "none")) << command;
    }
}

TEST_F(CliTest, AnUnknownSceneNameListsTheScenesThereAre) {
    const Result run = Sudsy("--headless --frames 1 --prefs " + Path("p.db") + " --scene Nowhere");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr("no scene named 'Nowhere'"));
    // The list is spelled out in sorted order, so adding or renaming a scene means changing this
    // line.
    EXPECT_THAT(run.output, HasSubstr("L1, Level1, Load, Selection, Shop, Upgrade, menu, splash"));
    EXPECT_FALSE(std::filesystem::exists(dir / "p.db")) << "nothing is opened for a usage error";
}

TEST_F(CliTest, ValidatePrintsEveryProblemAndFails) {
    // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
    // file before the program reads it.
    std::ofstream(Path("good.json")) << R"({"objects": [{"name": "a"}]})";
    std::ofstream(Path("bad.json")) << R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]},
                                                     {"name": "b", "spin": 1}]})";
    const Result good = Sudsy("validate " + Path("good.json"));
    EXPECT_EQ(good.exitCode, 0) << good.output;
    // Both problems of bad.json must appear, so checking goes on after the first. The total of 2
    // files counts good.json as well.
    const Result bad = Sudsy("validate " + Path("good.json") + " " + Path("bad.json"));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_THAT(bad.output, HasSubstr("bad.json: a: components: unknown component type 'Nope'"));
    EXPECT_THAT(bad.output, HasSubstr("bad.json: b: spin: unknown object key 'spin'"));
    EXPECT_THAT(bad.output, HasSubstr("2 problems in 2 files"));
    // A number too large for a double is a refusal naming the file, not an abort.
    std::ofstream(Path("huge.json")) << "1e400";
    const Result huge = Sudsy("validate " + Path("huge.json"));
    EXPECT_EQ(huge.exitCode, 1) << huge.output;
    EXPECT_THAT(huge.output, HasSubstr("huge.json: malformed JSON"));
}

TEST_F(CliTest, ValidateNamesTextKeysThatALanguageLacks) {
    // Creates the parent folders first, because an ofstream does not make them and would write
    // nothing.
    const auto write = [&](const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << text;
    };
    // The keys cover three gaps: "menu.shop" is only in English, "menu.extra" only in German, and
    // "menu.typo", used by the scene below, in neither. "menu.play" is in both and must not be
    // reported.
    write("strings/en/menu.json", R"({"menu.play": "Play", "menu.shop": "Shop"})");
    write("strings/de/menu.json", R"({"menu.play": "Spielen", "menu.extra": "Extra"})");
    write("scenes/s.json", R"({"objects": [
        {"name": "SettingPanel"},
        {"name": "Play", "components": [{"type": "Text", "textKey": "menu.play"}]},
        {"name": "Shop", "components": [{"type": "Text", "textKey": "menu.shop"}]},
        {"name": "Talk", "components": [{"type": "Typewritter", "StartOnPlay": false,
                                         "DialogueKeys": ["menu.play", "menu.typo"]}]}]})");
    const Result run = Sudsy("validate --assets " + dir.string() + " --all-scenes");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("strings/en/menu.json: menu.shop: missing in de\n"));
    EXPECT_THAT(run.output, HasSubstr("strings/de/menu.json: menu.extra: not in the English table\n"));
    EXPECT_THAT(run.output, HasSubstr("s.json: Shop: Text.textKey: the text key 'menu.shop' is missing in de\n"));
    EXPECT_THAT(run.output, HasSubstr("s.json: Talk: Typewritter.DialogueKeys[1]: the text key 'menu.typo' is "
                                      "missing in en, de\n"));
    // Two problems come from the tables and two from the scene, yet only the scene counts as a
    // file.
    EXPECT_THAT(run.output, HasSubstr("4 problems in 1 file"));
}

TEST_F(CliTest, ARefusedFirstSceneEndsTheProgramWithItsMessage) {
    std::ofstream(Path("broken.json")) << R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})";
    const Result run = Sudsy("--headless --frames 3 --prefs " + Path("p.db") + " --scene " + Path("broken.json"));
    // 1 and not 2 as for an unknown scene name: the file was found, but its content was refused.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.output, HasSubstr("ERROR: Scene '"));
    EXPECT_THAT(run.output, HasSubstr("unknown component type 'Nope'"));
}

TEST_F(CliTest, TypesListsFieldsAndMethods) {
    const Result run = Sudsy("types");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.output.empty());
}

TEST_F(CliTest, HelpGivesTheHeadlessFrameLengthAndWhereScreenshotsGo) {
    const Result run = Sudsy("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("default 1/60"));
    EXPECT_THAT(run.output, HasSubstr("taken from the working directory"));
    EXPECT_THAT(run.output, HasSubstr("--watch"));
}

// docs/components.md is what `sudsy types --doc` prints: regenerated whenever a component's description changes.
TEST_F(CliTest, TheComponentReferenceIsInSyncWithTheCode) {
    const Result run = Sudsy("types --doc");
    ASSERT_EQ(run.exitCode, 0);
    std::ifstream file(std::filesystem::path(SUDSY_TEST_ASSET_DIR).parent_path() / "docs" / "components.md");
    // If the file cannot be opened this stays empty, and the comparison fails instead of passing
    // unnoticed.
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole texts; only the
    // advice on how to regenerate appears.
    EXPECT_TRUE(stored == run.output)
        << "docs/components.md is out of date; regenerate it from the source root with\n    "
        << sudsy::kComponentReferenceCommand;
}

TEST_F(CliTest, ScriptWaitsDriveAHeadlessRun) {
    // No --frames or --seconds is given, so the waits, 0.75 s in all, set the length of the run.
    // The first line shows that a script may hold comments.
    std::ofstream(Path("s.txt")) << "# two waits\nwait 0.5\nwait 0.25\n";
    const Result ok = Sudsy("--headless --prefs " + Path("p.db") + " --script " + Path("s.txt"));
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    std::ofstream(Path("bad.txt")) << "wait 1\nfly away\n";
    const Result bad = Sudsy("--headless --prefs " + Path("p.db") + " --script " + Path("bad.txt"));
    EXPECT_EQ(bad.exitCode, 2);
    // The message names the file and the line: "fly away" is the second one.
    EXPECT_THAT(bad.output, HasSubstr("bad.txt:2"));
}

TEST_F(CliTest, WithoutADisplayTheGameSaysHowToRunHeadlessAndExits2) {
    std::ofstream(Path("empty.json")) << R"({"objects": []})";
    const std::string args = "--frames 3 --prefs " + Path("p.db") + " --scene " + Path("empty.json");
    // The first environment forces the x11 driver without a display to connect to; the second
    // leaves the choice to SDL. Both must end in the same advice.
    for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ",
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "}) {
        const Result run = Sudsy(args, env);
        EXPECT_EQ(run.exitCode, 2) << env << run.output;
        EXPECT_THAT(run.output, HasSubstr("No display found. Run headless with: sudsy --headless")) << env;
    }
}

TEST_F(CliTest, HeadlessRunsSaveScreenshotsOfWhatThePlayerSees) {
    std::ofstream(Path("ui.json")) << R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "backgroundColor": [0, 0, 1, 1]}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Red", "rect": {"size": [200, 200]}, "components": [{"type": "Image", "color": [1, 0, 0, 1]}]}]}]})";
    const Result run = Sudsy("--headless --seconds 1 --screenshot-every 0.5 --screenshot-dir " + Path("shots") +
                             " --prefs " + Path("p.db") + " --scene " + Path("ui.json"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* name : {"shot-0001.png", "shot-0002.png", "last.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / name)) << name;
    }
    // One second with a picture every 0.5 s gives two numbered shots, plus last.png from the end
    // of the run, so a third number would be one too many.
    EXPECT_FALSE(std::filesystem::exists(dir / "shots" / "shot-0003.png"));
    // 1280 x 720 unless --window says otherwise: the width and height stand in the PNG's IHDR chunk.
    const struct {
        const char* args;
        int width;
        int height;
    } sizes[] = {{"", 1280, 720}, {"--window 1024x768 --safe-area 40,0,40,20", 1024, 768}};
    for (const auto& size : sizes) {
        // Both runs write to the same folder, so the second size check also needs last.png to be
        // replaced.
        const Result sized = Sudsy(std::string("--headless --frames 2 --screenshot-dir ") + Path("sized") +
                                   " --prefs " + Path("p.db") + " --scene " + Path("ui.json") + " " + size.args);
        ASSERT_EQ(sized.exitCode, 0) << size.args << sized.output;
        std::ifstream png(dir / "sized" / "last.png", std::ios::binary);
        std::array<unsigned char, 24> header{};
        png.read(reinterpret_cast<char*>(header.data()), header.size());
        // The width fills bytes 16 to 19 and the height bytes 20 to 23, highest byte first. The
        // low two bytes are enough for sizes up to 65535: 720 is stored as 2 and 208, and 2 * 256
        // + 208 = 720.
        EXPECT_EQ((header[18] << 8) | header[19], size.width) << size.args;
        EXPECT_EQ((header[22] << 8) | header[23], size.height) << size.args;
    }
}

TEST_F(CliTest, MalformedScreenOptionsAreRefused) {
    for (const char* args :
         {"--window 1024", "--window 0x600", "--window 800x480x2", "--safe-area 10,20,30", "--safe-area -1,0,0,0"}) {
        const Result run = Sudsy(std::string("--headless --frames 1 ") + args);
        EXPECT_NE(run.exitCode, 0) << args;
        // The message has to say what form was expected, which shows that the option's value was
        // refused and not something else.
        EXPECT_THAT(run.output, HasSubstr("expected")) << args;
    }
}

} // namespace

namespace {

// A monkey run starts the game over when the game quits, but the system asking the program to end (SIGTERM,
// Ctrl-C) ends it: before, it reloaded the first scene every frame and never stopped.
TEST_F(CliTest, AMonkeyRunEndsWhenTheSystemAsksTheProgramToEnd) {
    // The shell starts the game in the background, gives it two seconds and sends TERM to
    // `timeout`, which passes it on. The event count is far too high to be reached in that time,
    // so only the signal can end the run well. If it is ignored, `timeout` kills the game after 60
    // s, and `wait` hands that failing status to the check below.
    const std::string command = "env SDL_VIDEODRIVER=dummy ALSOFT_DRIVERS=null timeout -s KILL 60 " +
                                std::string(SUDSY_BINARY_DIR) + "/src/sudsy --headless --monkey 100000000 --prefs " +
                                Path("p.db") + " > " + Path("out.txt") +
                                " 2>&1 & game=$!; sleep 2; kill -TERM $game; " + "wait $game";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::ifstream out(Path("out.txt"));
    const std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, HasSubstr("Monkey scene ")) << "a run stopped early still reports";
    EXPECT_THAT(text, testing::ContainsRegex("Monkey: [0-9]+ events sent, 0 links opened"));
}

} // namespace
