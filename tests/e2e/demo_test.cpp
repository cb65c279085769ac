#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/script_player.h"
#include "core/extension_methods.h"
#include "core/pref_keys.h"
#include "flow/scene_activity.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

// The parts of the car wash card, each ended by one call of the level's GotoActivity: the wash, the bins, the tool
// hooks, the hide of the hooks, the bath, its hide, the polish with the grabber.
constexpr int kCarWashActivities = 9;

// The demo session on the real scenes: the splash, the home screen, the whole car wash card by drags (the wash,
// tidying up, the bath, the polish and the grabber), the transition with its test ad and promotion panel, then the
// whole kitchen, the workshop and the whole dress-up, back on the home screen; then the race from the home screen:
// a lock tried with no coins, the first track ridden to the flag and the second bought with its coins, back home at
// the end; then a second visit of the dress-up, which wears what it was dressed in.
TEST(DemoTest, PlaysEveryCardToTheEndAndKeepsTheProgress) {
    TestWorld w;
    w.render().SetScreenshotDir(w.TempDir());
    auto& script = w.engine().AddService(std::make_unique<ScriptPlayer>());
    std::string error;
    ASSERT_TRUE(script.Load((w.engine().AssetRoot() / "demo" / "demo.txt").string(), error)) << error;
    ASSERT_TRUE(w.LoadScene("splash"));
    // Every value the car wash card's activity counter takes, in order: each completion event fires once, so the
    // counter steps by one each time and never past the last activity.
    std::vector<int> counts;
    // The coin total when the race's level-complete panel first shows.
    int coinsAtFinish = -1;
    for (int frame = 0; frame < 60 * 60 * 8 && !script.Finished() && !script.Failed(); ++frame) {
        w.Step();
        if (coinsAtFinish < 0 && SceneManager::ActiveSceneName() == "Level1") {
            if (GameObject* done = GameObject::Find("LevelCompletePanel"); done && done->ActiveInHierarchy()) {
                coinsAtFinish = Prefs::GetInt(PrefKeys::kTotalCoins, -1);
            }
        }
        if (SceneManager::ActiveSceneName() != "L1" || Prefs::GetInt(PrefKeys::kGrade, -1) != 0) {
            continue;
        }
        if (GameObject* flow = GameObject::Find("LevelFlow")) {
            const int count = flow->GetComponent<SceneActivity>()->activityCount;
            if (counts.empty() || counts.back() != count) {
                counts.push_back(count);
            }
        }
    }
    ASSERT_FALSE(script.Failed()) << script.FailureMessage();
    ASSERT_TRUE(script.Finished());

    EXPECT_EQ(Prefs::GetString(PrefKeys::kLevel, "absent"), "1111");
    EXPECT_EQ(Prefs::GetString(PrefKeys::kLevelFin, "absent"), "1111");
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kGrade, -1), 3);

    // The car wash card's lines, in order, each once: the wash, then the bins, the hooks and the grabber finish.
    std::vector<std::string> activity;
    for (const auto& line : w.Logs()) {
        for (const char* expected : {"DRAG AND DROP STARTED", "DRAG AND DROP FINISHED", "CLEANING PROCESS STARTED",
                                     "CLEANING LEVEL FINSIHED"}) {
            if (line == expected) {
                activity.push_back(line);
            }
        }
    }
    EXPECT_THAT(activity,
                ::testing::ElementsAre("DRAG AND DROP STARTED", "DRAG AND DROP FINISHED", "CLEANING PROCESS STARTED",
                                       "CLEANING LEVEL FINSIHED", "DRAG AND DROP FINISHED", "DRAG AND DROP FINISHED",
                                       "DRAG AND DROP FINISHED"));
    std::vector<int> expectedCounts;
    for (int n = 0; n <= kCarWashActivities; ++n) {
        expectedCounts.push_back(n);
    }
    EXPECT_EQ(counts, expectedCounts);
    // The kitchen's, in order, each once: the pieces carried into the bowl, then the pancakes off the stove, between
    // the demo's own marks of its activities.
    std::vector<std::string> kitchen;
    bool inKitchen = false;
    for (const auto& line : w.Logs()) {
        inKitchen = (inKitchen || line.starts_with("DEMO: kitchen")) && line != "DEMO: 11-kitchen finished";
        if (inKitchen && (line == "Success" || line == "Dish Cooked" || line.starts_with("DEMO: kitchen"))) {
            kitchen.push_back(line);
        }
    }
    EXPECT_THAT(kitchen,
                ::testing::ElementsAre(
                    "DEMO: kitchen: wash the vegetables", "DEMO: kitchen: cut them with the knife",
                    "DEMO: kitchen: the knife chops", "DEMO: kitchen: carry the pieces into the bowl", "Success",
                    "DEMO: kitchen: add the egg", "DEMO: kitchen: the whisk stirs", "DEMO: kitchen: pour it in the pan",
                    "DEMO: kitchen: the stove is on", "Dish Cooked", "DEMO: kitchen: the pancakes onto the plate",
                    "DEMO: kitchen: feed the hippo", "DEMO: kitchen: the hippo chews"));
    // The workshop's, in order: the bolts and nuts sorted into groups 0 and 1, then the scooter's parts, wheels
    // first, each group after the one before it.
    std::vector<std::string> workshop;
    bool inWorkshop = false;
    for (const auto& line : w.Logs()) {
        inWorkshop = (inWorkshop || line.starts_with("DEMO: workshop")) && line != "DEMO: 14-workshop finished";
        if (inWorkshop && (line.starts_with("GId ") || line.starts_with("DEMO: workshop"))) {
            workshop.push_back(line);
        }
    }
    EXPECT_THAT(workshop,
                ::testing::ElementsAre("DEMO: workshop: sort the bolts and nuts", "GId 0", "GId 1", "GId 0", "GId 1",
                                       "DEMO: workshop: build the scooter", "GId 0", "GId 0", "GId 1", "GId 2", "GId 3",
                                       "DEMO: workshop: screw the wheels on", "DEMO: workshop: the screwdriver turns",
                                       "DEMO: workshop: the hammer", "DEMO: workshop: the hammer knocks",
                                       "DEMO: workshop: paint it", "DEMO: workshop: off it goes"));
    // The dress-up's, in order: each part dressed once, the locked top hat opened by a video on the way.
    std::vector<std::string> dressup;
    for (const auto& line : w.Logs()) {
        if (line.starts_with("DEMO: dress-up") || line.starts_with("Dress-up") || line.starts_with("The ad was")) {
            dressup.push_back(line);
        }
    }
    EXPECT_THAT(dressup, ::testing::ElementsAre(
                             "DEMO: dress-up: the parts panel", "DEMO: dress-up: hat", "DEMO: dress-up: a locked prop",
                             "The ad was successfully shown.", "Dress-up Outfit: prop 5 unlocked",
                             "DEMO: dress-up: top", "DEMO: dress-up: bottom", "DEMO: dress-up: shoes",
                             "DEMO: dress-up: glasses", "DEMO: dress-up: accessory", "DEMO: dress-up: skin",
                             "DEMO: dress-up: stickerarea", "DEMO: dress-up: dressed", "DEMO: dress-up: the bag"));
    // What it saved: a prop per part but the stickers, the unlock and the bag.
    const std::pair<const char*, int> saved[] = {
        {"DecorPartsOutfit0", 5},  {"DecorPartsOutfit1", 8},  {"DecorPartsOutfit2", 13}, {"DecorPartsOutfit3", 18},
        {"DecorPartsOutfit4", 25}, {"DecorPartsOutfit5", 34}, {"DecorPartsOutfit6", 38}, {"Outfit0", 1},
        {"DecorPartsBag", 1}};
    for (const auto& [key, value] : saved) {
        EXPECT_EQ(Prefs::GetInt(key, -1), value) << key;
    }
    EXPECT_FALSE(Prefs::HasKey("DecorPartsOutfit7"));
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();

    // The race: nothing bought with no coins, the first track's coins, the second track bought with them (it costs
    // 5), the bike left locked.
    EXPECT_GE(coinsAtFinish, 5) << "the first track pays for the second";
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalCoins, -1), coinsAtFinish - 5);
    EXPECT_EQ(Prefs::GetInt("1TrackLock", 0), 1);
    EXPECT_FALSE(Prefs::HasKey("1BikeLock"));
    EXPECT_FALSE(Prefs::HasKey("2TrackLock"));
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kBgNumber, -1), 0);

    // Back home: every card open, every card wearing its badge.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "menu");
    for (int card = 0; card < 4; ++card) {
        const std::string n = std::to_string(card);
        EXPECT_EQ(GameObject::Find("Lock " + n), nullptr) << "card " << n << " is still locked";
        EXPECT_NE(GameObject::Find("Finished " + n), nullptr) << "card " << n << " has no badge";
    }

    // A second visit of the dress-up: the hippo wears what it was dressed in.
    ASSERT_TRUE(w.LoadScene("L1"));
    w.Advance(1.0);
    const std::pair<const char*, const char*> worn[] = {{"Hat", "dress_hat_5"},         {"Top", "dress_top_2"},
                                                        {"Bottom", "dress_bottom_1"},   {"Shoes", "dress_shoes_0"},
                                                        {"Glasses", "dress_glasses_1"}, {"Accessory", "dress_acc_4"},
                                                        {"Bag", "dress_bag_1"}};
    for (const auto& [part, art] : worn) {
        GameObject* object = GameObject::Find(part);
        ASSERT_NE(object, nullptr) << part;
        auto sprite = ExtensionMethods::GetSprite(object);
        EXPECT_EQ(sprite ? std::filesystem::path(sprite->Path()).stem().string() : "", art) << part;
    }
    EXPECT_NEAR(ExtensionMethods::GetColor(GameObject::Find("Skin")).r, 0.62f, 1e-4f);
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
}

} // namespace
} // namespace sudsy::test
