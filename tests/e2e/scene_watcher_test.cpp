/*
 * Edits a scene file and its picture while a game runs and checks that SceneWatcher brings the
 * changes in. The fixture builds a throwaway asset folder, points a TestWorld at it and adds the
 * watcher as an engine service. The test then rewrites a file, advances the game half a second and
 * looks at the objects, the sprite's width, the stored prefs and the log. Each write must also be
 * given a newer file time.
 */
#include "app/scene_watcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>

#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

namespace fs = std::filesystem;

// An asset folder of its own: the scene and the picture it shows, both changed while the game runs.
class SceneWatcherTest : public ::testing::Test {
protected:
    // The comma expression makes the folders before TestWorld receives the root. The random suffix
    // keeps runs at the same time out of each other's files.
    SceneWatcherTest()
        : root(fs::temp_directory_path() / ("sudsy-watch-" + std::to_string(std::random_device()()))),
          w((fs::create_directories(root / "scenes"), fs::create_directories(root / "art"), root)) {
        WriteSvg(40);
        WriteScene("one");
        w.engine().AddService(std::make_unique<SceneWatcher>(w.engine()));
    }
    ~SceneWatcherTest() override { fs::remove_all(root); }

    // Each write moves the file's time on, as an editor's save does, however fast the test runs.
    void Touch(const fs::path& file) {
        // Shared by all calls, so times rise by a whole second per write even when two writes fall
        // within the same clock tick.
        static auto stamp = fs::file_time_type::clock::now();
        stamp += std::chrono::seconds(1);
        fs::last_write_time(file, stamp);
    }
    void WriteSvg(int width) {
        // The stream closes with this statement; closing it after Touch could overwrite the time
        // set there.
        std::ofstream(root / "art" / "dot.svg")
            << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='20'><rect width='" << width
            << "' height='20' fill='#ff0000'/></svg>";
        Touch(root / "art" / "dot.svg");
    }
    // The picture object's name tells which save of the scene is loaded.
    void WriteScene(const std::string& name) {
        std::ofstream(root / "scenes" / "w.json")
            << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [{"name": ")"
            << name << R"(", "components": [{"type": "Image", "sprite": "art/dot.svg"}]}]}]})";
        Touch(root / "scenes" / "w.json");
    }
    // Gives -1 when the object, its image or the sprite is missing, so a comparison fails instead
    // of dereferencing null.
    float DotWidth(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        const Image* image = object ? object->GetComponent<Image>() : nullptr;
        return image && image->sprite ? image->sprite->PixelSize().x : -1.0f;
    }

    // Must stay declared before w, whose initializer uses it.
    fs::path root;
    TestWorld w;
};

TEST_F(SceneWatcherTest, ReloadsTheSceneWhenItsFileOrAnAssetChangesAndKeepsTheStore) {
    ASSERT_TRUE(w.LoadScene("w"));
    EXPECT_THAT(SceneWatcher::FilesOf(root / "scenes" / "w.json", root),
                ::testing::ElementsAre(root / "scenes" / "w.json", root / "art" / "dot.svg"));
    Prefs::SetInt("Grade", 2);
    EXPECT_EQ(DotWidth("one"), 40.0f);

    WriteScene("two");
    w.Advance(0.5);
    EXPECT_EQ(GameObject::Find("one"), nullptr);
    EXPECT_EQ(DotWidth("two"), 40.0f);
    EXPECT_EQ(Prefs::GetInt("Grade", 0), 2);
    // One save must lead to one reload, not a repeated one.
    EXPECT_EQ(w.CountLog("Reloading the scene 'w': " + (root / "scenes" / "w.json").string() + " changed"), 1);

    // Only the picture changes here, so the scene file's own time cannot cause the reload.
    WriteSvg(60);
    w.Advance(0.5);
    EXPECT_EQ(DotWidth("two"), 60.0f) << "the picture is read anew";

    // A save that breaks the file is refused; the scene stays as it was, and the next good save loads.
    std::ofstream(root / "scenes" / "w.json") << "{\"objects\": [";
    // This write bypasses WriteScene and so needs its own new time.
    Touch(root / "scenes" / "w.json");
    w.Advance(0.5);
    EXPECT_NE(GameObject::Find("two"), nullptr);
    EXPECT_THAT(w.Errors(), ::testing::Contains(::testing::HasSubstr("malformed JSON")));
    WriteScene("three");
    w.Advance(0.5);
    EXPECT_NE(GameObject::Find("three"), nullptr);
}

} // namespace
} // namespace sudsy::test
