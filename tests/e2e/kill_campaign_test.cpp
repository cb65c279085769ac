#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/prefs/prefs_store.h"

extern char** environ;

namespace {

constexpr int kKills = 20;
// The campaign's seed; SUDSY_KILL_SEED replays another one.
constexpr unsigned kDefaultSeed = 2212;

std::string Get(const std::map<std::string, std::string>& keys, const std::string& key, const std::string& absent) {
    const auto found = keys.find(key);
    return found == keys.end() ? absent : found->second;
}

// A flag string only gains flags: no '1' of `before` turns back into '0'.
bool KeepsFlags(const std::string& before, const std::string& after) {
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] != '0' && (i >= after.size() || after[i] == '0')) {
            return false;
        }
    }
    return true;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        result = "cannot check";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
            result.clear();
            while (sqlite3_step(statement) == SQLITE_ROW) {
                result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

// The demo played on a store that carries progress from run to run: the checks of a fresh store's values go, and
// the grown-ups' notice is tapped away only while it still shows up.
std::filesystem::path CarryOnDemo(const std::filesystem::path& dir, bool termsSeen) {
    std::ifstream demo(std::filesystem::path(SUDSY_TEST_ASSET_DIR) / "demo" / "demo.txt");
    const std::filesystem::path path = dir / (termsSeen ? "demo-terms-seen.txt" : "demo.txt");
    std::ofstream out(path);
    for (std::string line; std::getline(demo, line);) {
        if (line.starts_with("expect store") || (termsSeen && line == "tapobj TermsOk")) {
            continue;
        }
        out << line << '\n';
    }
    return path;
}

// Starts the game; its output goes to `log`.
pid_t Launch(const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Lets the game run for `wall` seconds and kills it with SIGKILL. False when it had ended by itself.
bool KillAfter(pid_t pid, double wall) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wall);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return true;
}

// The game is killed with SIGKILL at random moments of the demo and of the race, twenty times, all on one store
// file. After every kill the store passes SQLite's integrity check, opens as the game opens it (not moved aside
// as broken), and no progress went backwards: open and finished cards stay set, the coin total and the notice
// seen never fall.
// The bikes and tracks bought: "1BikeLock", "2TrackLock", ... set to 1.
std::set<std::string> Unlocked(const std::map<std::string, std::string>& keys) {
    std::set<std::string> names;
    for (const auto& [key, value] : keys) {
        if ((key.ends_with("BikeLock") || key.ends_with("TrackLock")) && value == "1") {
            names.insert(key);
        }
    }
    return names;
}

TEST(KillCampaignTest, TheStoreSurvivesTwentyKillsWithoutLosingProgress) {
    const char* seedText = std::getenv("SUDSY_KILL_SEED");
    const unsigned seed =
        seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : kDefaultSeed;
    std::cout << "kill campaign seed " << seed << " (SUDSY_KILL_SEED=" << seed << " replays it)\n";
    std::mt19937 random(seed);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sudsy-kill-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path store = dir / "prefs.db";
    const std::filesystem::path log = dir / "game.log";
    const std::string binary = std::string(SUDSY_BINARY_DIR) + "/src/sudsy";

    std::map<std::string, std::string> before;
    int killedWhileRunning = 0;
    for (int run = 0; run < kKills; ++run) {
        const bool race = run % 2 == 1;
        std::vector<std::string> args = {binary, "--headless", "--prefs", store.string()};
        if (race) {
            args.insert(args.end(), {"--scene", "Level1", "--monkey", "1000000", "--monkey-back", "0", "--seed",
                                     std::to_string(random())});
        } else {
            args.insert(args.end(), {"--script", CarryOnDemo(dir, Get(before, "Term", "0") == "1").string()});
        }
        const double wall = std::uniform_real_distribution<double>(0.3, race ? 3.0 : 6.0)(random);
        const pid_t pid = Launch(args, log);
        ASSERT_GT(pid, 0);
        killedWhileRunning += KillAfter(pid, wall) ? 1 : 0;

        const std::string context = "after kill " + std::to_string(run + 1) + " (" + (race ? "race" : "demo") + ", " +
                                    std::to_string(wall) + " s, seed " + std::to_string(seed) + ")";
        ASSERT_EQ(IntegrityCheck(store), "ok") << context;
        std::map<std::string, std::string> after;
        {
            auto opened = sudsy::PrefsStore::OpenFile(store);
            ASSERT_NE(opened, nullptr) << context;
            for (const auto& entry : opened->Dump()) {
                after[entry.key] = entry.value;
            }
        }
        for (const auto& file : std::filesystem::directory_iterator(dir)) {
            ASSERT_EQ(file.path().filename().string().find(".broken-"), std::string::npos) << context;
        }
        EXPECT_TRUE(KeepsFlags(Get(before, "level", "1000"), Get(after, "level", "1000"))) << context;
        EXPECT_TRUE(KeepsFlags(Get(before, "levelFin", "0000"), Get(after, "levelFin", "0000"))) << context;
        EXPECT_LE(std::stoll(Get(before, "Term", "0")), std::stoll(Get(after, "Term", "0"))) << context;
        // Coins fall only by a purchase on the race screens: a run that spent coins unlocked something, and what is
        // unlocked stays unlocked.
        const std::set<std::string> unlockedBefore = Unlocked(before);
        const std::set<std::string> unlockedAfter = Unlocked(after);
        EXPECT_TRUE(
            std::includes(unlockedAfter.begin(), unlockedAfter.end(), unlockedBefore.begin(), unlockedBefore.end()))
            << context;
        if (std::stoll(Get(after, "TotalCoins", "0")) < std::stoll(Get(before, "TotalCoins", "0"))) {
            EXPECT_GT(unlockedAfter.size(), unlockedBefore.size()) << "TotalCoins fell without a purchase " << context;
        }
        before = std::move(after);
    }
    std::cout << killedWhileRunning << " of " << kKills << " runs killed while running; at the end level "
              << Get(before, "level", "1000") << ", levelFin " << Get(before, "levelFin", "0000") << ", TotalCoins "
              << Get(before, "TotalCoins", "0") << "\n";
    // The campaign means something only if the game was mostly killed in the middle, and got somewhere.
    EXPECT_GE(killedWhileRunning, kKills / 2);
    EXPECT_EQ(Get(before, "Term", "0"), "1");
    std::filesystem::remove_all(dir);
}

} // namespace
