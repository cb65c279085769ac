// The coin total: its bounds, and purchases that land whole on a real store file even when the game is killed.
#include "core/coin_total.h"

#include <csignal>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/pref_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/prefs_test_support.h"

namespace sudsy {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

class CoinTotalTest : public ::testing::Test {
protected:
    // Prefs keeps a plain pointer to the store, so it is set before each test body and cleared
    // before m_store dies with the fixture.
    void SetUp() override { Prefs::Use(m_store.get()); }
    void TearDown() override { Prefs::Use(nullptr); }

    std::unique_ptr<PrefsStore> m_store = PrefsStore::OpenInMemory();
};

TEST_F(CoinTotalTest, TheTotalStaysBetweenZeroAndTheLargestInt) {
    struct Case {
        const char* name;
        int stored;
        int added;
        int total;
    };
    // kMax - 1 plus 100 would overflow an int if added directly, so the expected total stops at
    // kMax. A stored -40 counts as 0, which makes the result 100 and not 60.
    const Case cases[] = {{"nothing stored yet", 0, 1, 1},
                          {"a negative stored total counts as 0", -40, 100, 100},
                          {"one short of the top", kMax - 1, 100, kMax},
                          {"at the top", kMax, 1, kMax},
                          {"a negative amount adds nothing", 7, -5, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt(PrefKeys::kTotalCoins, c.stored);
        EXPECT_EQ(CoinTotal::Add(c.added), c.total);
        EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalCoins), c.total);
    }
}

TEST_F(CoinTotalTest, APurchaseTakesThePriceAndMakesItsWritesOrDoesNothing) {
    struct Case {
        const char* name;
        int stored;
        int price;
        bool bought;
        int left;
    };
    // A price of -50 has to be refused outright: subtracting it from 10 would raise the total to
    // 60. Price 0 with a total of 0 still counts as bought.
    const Case cases[] = {{"enough", 250, 200, true, 50},
                          {"exactly enough", 200, 200, true, 0},
                          {"short", 250, 300, false, 250},
                          {"a negative total buys nothing", -10, 5, false, -10},
                          {"a negative price is refused", 10, -50, false, 10},
                          {"free", 0, 0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that bought leaves 0BikeLock behind, which would make HasKey true for a later
        // refusal.
        Prefs::DeleteAll();
        Prefs::SetInt(PrefKeys::kTotalCoins, c.stored);
        EXPECT_EQ(CoinTotal::Spend(c.price, [] { Prefs::SetInt("0BikeLock", 1); }), c.bought);
        EXPECT_EQ(Prefs::GetInt(PrefKeys::kTotalCoins), c.left);
        EXPECT_EQ(Prefs::HasKey("0BikeLock"), c.bought);
    }
}

// The game killed at any moment while buying things one after another: each purchase took its coins exactly when
// its unlock is stored.
TEST(CoinTotalKillTest, AKillDuringPurchasesNeverSeparatesTheCoinsFromTheUnlock) {
    constexpr int kStart = 1'000'000;
    constexpr int kPrice = 7;
    TempDir dir;
    const auto file = dir.Path() / "prefs.db";
    for (const int delayMicros : {0, 500, 2000, 8000, 20000}) {
        SCOPED_TRACE(delayMicros);
        {
            // The inner scope destroys this store before fork, so the child opens its own and
            // inherits no open handle.
            auto store = PrefsStore::OpenFile(file);
            ASSERT_NE(store, nullptr);
            store->DeleteAll();
            store->SetInt(PrefKeys::kTotalCoins, kStart);
        }
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            auto store = PrefsStore::OpenFile(file);
            Prefs::Use(store.get());
            for (int i = 0; i < kStart / kPrice; ++i) {
                CoinTotal::Spend(kPrice, [i] { Prefs::SetInt("item" + std::to_string(i), 1); });
                // The byte goes out after the first purchase returns, so the parent's delay starts
                // with one item already bought.
                if (i == 0) {
                    const char go = 1;
                    (void)!write(ready[1], &go, 1);
                }
            }
            // _exit ends the child without running gtest's teardown or the destructors copied from
            // the parent.
            _exit(0);
        }
        // With the parent's write end closed, read returns 0 instead of blocking if the child dies
        // before sending its byte.
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(delayMicros));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // A child that finished its loop would have exited normally and tested no kill, so that
        // fails here.
        ASSERT_TRUE(WIFSIGNALED(status));

        auto store = PrefsStore::OpenFile(file);
        ASSERT_NE(store, nullptr);
        int bought = 0;
        while (store->HasKey("item" + std::to_string(bought))) {
            ++bought;
        }
        EXPECT_GE(bought, 1);
        // The loop stopped at the first missing item. The one after it must be missing too, or a
        // later purchase outlived an earlier one.
        EXPECT_FALSE(store->HasKey("item" + std::to_string(bought + 1))) << "purchases land in order";
        // Three purchases, for example, must leave 1000000 - 21 = 999979. The default of -1 makes
        // a missing total fail.
        EXPECT_EQ(store->GetInt(PrefKeys::kTotalCoins, -1), kStart - kPrice * bought) << bought << " bought";
    }
}

} // namespace
} // namespace sudsy
