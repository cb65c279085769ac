/*
 * Plays the dress-up card of the real level scene against a preferences store on disk, to show
 * that an outfit outlives both a scene reload and a restart, and that the controls fit on screen
 * at several aspect ratios. Start builds a world, connects the store and loads the scene; Dress
 * then uses taps and drags as a player would. A restart is imitated by ending the world, closing
 * the store and calling Start again on the same file. The world has to go before the store,
 * because Prefs works on a plain pointer to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/extension_methods.h"
#include "core/pref_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

// Gives the picture's file name without folder and extension, so "art/dress_hat_2.svg" becomes
// "dress_hat_2". An object that is not found and one without a picture both give an empty string.
std::string SpriteName(const std::string& object) {
    GameObject* found = GameObject::Find(object);
    auto sprite = found ? ExtensionMethods::GetSprite(found) : nullptr;
    return sprite ? std::filesystem::path(sprite->Path()).stem().string() : "";
}

// Throws with the name instead of returning null, so that a test stops at the object it could not
// find.
GameObject& Find(const std::string& name) {
    GameObject* found = GameObject::Find(name);
    if (!found) {
        throw std::runtime_error("no active object " + name);
    }
    return *found;
}

// The dress-up card of the real level scene on a real store file.
class DressupSceneTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes that run at the same time off each
    // other's store file.
    DressupSceneTest()
        : dir(std::filesystem::temp_directory_path() / ("sudsy-dressup-" + std::to_string(::getpid()))) {}
    ~DressupSceneTest() override { std::filesystem::remove_all(dir); }

    // A game started on the store file, in the dress-up.
    std::unique_ptr<TestWorld> Start(glm::ivec2 screen = {1280, 720}) {
        // The store is in place before the scene loads, since the outfit is read from it on
        // opening. The assignment opens the new store before it closes the old one, so a test that
        // starts twice resets the store first.
        auto world = std::make_unique<TestWorld>(SUDSY_TEST_ASSET_DIR, screen);
        store = PrefsStore::OpenFile(dir / "prefs.db");
        Prefs::Use(store.get());
        Prefs::SetInt(PrefKeys::kGrade, 3);
        EXPECT_TRUE(world->LoadScene("L1"));
        world->Advance(1.5);
        return world;
    }
    // Opens the part's panel, waits for it, then drags the slot onto the target. A slot carries
    // its prop's number as its name, and numbers run on across parts: with six props each, part 3
    // starts at 18, so prop 19 is its second.
    void Dress(TestWorld& w, int part, int prop, const std::string& onto) {
        w.Tap(glm::vec2(Find("PartButton " + std::to_string(part)).GetTransform().Position()));
        w.Advance(0.6);
        w.DragObject(Find(std::to_string(prop)), Find(onto), 12);
        w.Advance(0.5);
    }

    std::filesystem::path dir;
    std::unique_ptr<PrefsStore> store;
};

TEST_F(DressupSceneTest, TheOutfitSurvivesASceneReloadAndARestart) {
    {
        auto w = Start();
        EXPECT_EQ(SpriteName("Hat"), "dress_hat_0") << "a first visit wears each part's first prop";
        Dress(*w, 0, 2, "Hat");
        Dress(*w, 6, 38, "Skin");
        Dress(*w, 3, 19, "Shoes");
        EXPECT_EQ(SpriteName("Hat"), "dress_hat_2");
        EXPECT_EQ(Prefs::GetInt("DecorPartsOutfit0", -1), 2);
        EXPECT_EQ(Prefs::GetInt("DecorPartsOutfit6", -1), 38);
        EXPECT_EQ(Prefs::GetInt("DecorPartsOutfit3", -1), 19);

        // The reload stays in the same world with the same store open, so it covers the scene
        // change alone; the file itself is tested further down.
        ASSERT_TRUE(w->LoadScene("L1"));
        w->Advance(0.5);
        EXPECT_EQ(SpriteName("Hat"), "dress_hat_2");
        EXPECT_EQ(SpriteName("Shoes"), "dress_shoes_1");
        // Skin is checked by its colour, as prop 38 shows in the tint and not in a picture name.
        EXPECT_NEAR(ExtensionMethods::GetColor(&Find("Skin")).r, 0.62f, 1e-4f);
        EXPECT_TRUE(w->Errors().empty()) << w->Errors().front();
        // A value an older game could have left: the top falls back to its first prop.
        Prefs::SetInt("DecorPartsOutfit1", 99);
    }
    // The world ended with the block above. Closing the store here makes the next start read the
    // outfit from the file.
    store.reset();

    auto w = Start();
    EXPECT_EQ(SpriteName("Hat"), "dress_hat_2");
    EXPECT_EQ(SpriteName("Shoes"), "dress_shoes_1");
    EXPECT_EQ(SpriteName("Top"), "dress_top_0");
    EXPECT_NEAR(ExtensionMethods::GetColor(&Find("Skin")).r, 0.62f, 1e-4f);
    // Part 1's props begin at 6, so 99 is out of its range. The fallback is logged but is not an
    // error, as the next check confirms.
    EXPECT_TRUE(w->HasLog("Dress-up Outfit: stored prop 99 under DecorPartsOutfit1 is not one of part 1's props; "
                          "part 1 wears its first prop 6"));
    EXPECT_TRUE(w->Errors().empty()) << w->Errors().front();
}

// Everything a child touches, and the dressed hippo, are on screen from 4:3 to 21:9.
TEST_F(DressupSceneTest, EveryControlAndTheHippoAreOnScreenAtEveryAspect) {
    for (glm::ivec2 screen : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        auto w = Start(screen);
        w->Tap(glm::vec2(Find("PartButton 0").GetTransform().Position()));
        w->Advance(0.6);
        // Moves on to the second page, where props 3 to 5, the lock on prop 5 and the button back
        // up are showing; all of them are in the list below.
        w->Tap(glm::vec2(Find("PropsDown").GetTransform().Position()));
        w->Advance(0.6);
        std::vector<std::string> names = {"DressHippo", "Hat", "Shoes", "3", "4", "5", "Reward5", "PropsUp"};
        for (int p = 0; p < 8; ++p) {
            names.push_back("PartButton " + std::to_string(p));
        }
        for (const auto& name : names) {
            RectTransform* rect = Find(name).GetComponent<RectTransform>();
            ASSERT_NE(rect, nullptr) << name;
            // Testing all the corners, turned into pixels, catches an object whose centre is on
            // screen while its edge is cut off.
            for (const glm::vec3& corner : rect->WorldCorners()) {
                const glm::vec2 at = TestWorld::WorldToScreen(glm::vec2(corner));
                EXPECT_TRUE(at.x >= 0 && at.x <= screen.x && at.y >= 0 && at.y <= screen.y)
                    << name << " reaches " << at.x << ", " << at.y;
            }
        }
        // The world is ended first and the store closed after it, so that nothing in the scene
        // outlives the store it uses.
        w.reset();
        store.reset();
    }
}

} // namespace
} // namespace sudsy::test
