/*
 * Checks the small storage helpers behind progress and coins: level strings with one character per
 * level, a coin counter, the reading of flags and names, and typed preferences. The cases
 * concentrate on limits, since several helpers throw on bad input, and the tests pin what has been
 * changed by then.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/common_manager.h"
#include "core/extension_methods.h"
#include "core/pref_keys.h"
#include "platform/prefs/prefs.h"
#include "support/test_world.h"

namespace sudsy::test {
namespace {

// Position n becomes '1' whatever stood there, so "0x20" with 2 gives "0x10". An index outside the
// string throws instead of growing it.
TEST(ProgressStoreTest, UpdateLevelsSetsOneCharacterAndKeepsTheRest) {
    struct Case {
        const char* str;
        int n;
        const char* result;
    };
    for (const Case& c : {Case{"1000", 0, "1000"}, Case{"1000", 3, "1001"}, Case{"0x20", 0, "1x20"},
                          Case{"0x20", 2, "0x10"}}) {
        EXPECT_EQ(CommonManager::UpdateLevels(c.str, c.n), c.result) << c.str << " " << c.n;
    }
    EXPECT_THROW(CommonManager::UpdateLevels("1000", 4), std::out_of_range);
    EXPECT_THROW(CommonManager::UpdateLevels("1000", -1), std::out_of_range);
    EXPECT_THROW(CommonManager::UpdateLevels("", 0), std::out_of_range);
}

// A positive count appends zeros and a negative one cuts from the end. Cutting 3 from "10" would
// need a negative length, so it throws and the stored string stays as it was.
TEST(ProgressStoreTest, AddLevelsGrowsOrShrinksTheStoredString) {
    TestWorld w;
    CommonManager::AddLevels("t", 3);
    EXPECT_EQ(Prefs::GetString("t"), "000");
    Prefs::SetString("t", "101");
    CommonManager::AddLevels("t", -1);
    EXPECT_EQ(Prefs::GetString("t"), "10");
    EXPECT_TRUE(w.HasLog("Add Level str 10"));
    EXPECT_THROW(CommonManager::AddLevels("t", -3), std::length_error);
    EXPECT_EQ(Prefs::GetString("t"), "10");
    CommonManager::AddLevels("t", -2);
    EXPECT_EQ(Prefs::GetString("t", "absent"), "");
}

// Removing 5 from nothing gives -5, and adding 12 then gives 7: the debt is kept rather than
// clamped at zero.
TEST(ProgressStoreTest, CoinsHaveNoBounds) {
    TestWorld w;
    CommonManager::RemoveCoins(5);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoinCount), -5);
    CommonManager::AddCoins(12);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoinCount), 7);
}

TEST(ProgressStoreTest, CheckLevelsReadsAnyCharacterButZeroAsSet) {
    std::vector<bool> flags(3, true);
    // Flags beyond the end of the string keep their value, so this call changes nothing and "0x"
    // below leaves the third flag true.
    ExtensionMethods::CheckLevels(flags, "");
    EXPECT_EQ(flags, std::vector<bool>({true, true, true}));
    EXPECT_EQ(ExtensionMethods::CheckLevels(flags, "0x"), std::vector<bool>({false, true, true}));
    EXPECT_THROW(ExtensionMethods::CheckLevels(flags, "0000"), std::out_of_range);
    EXPECT_EQ(flags, std::vector<bool>({false, false, false}));  // filled to its end first
    ExtensionMethods::BoolControl(flags, true);
    EXPECT_EQ(flags, std::vector<bool>({true, true, true}));
}

// Surrounding spaces and a sign are accepted. One past the largest 32-bit value is rejected, as is
// any trailing text.
TEST(ProgressStoreTest, NameCheckAcceptsA32BitDecimalInteger) {
    TestWorld w;
    struct Case {
        const char* name;
        bool integer;
    };
    for (const Case& c : {Case{"12", true}, Case{"-3", true}, Case{" 7 ", true}, Case{"+4", true},
                          Case{"2147483647", true}, Case{"-2147483648", true}, Case{"2147483648", false},
                          Case{"12a", false}, Case{"", false}, Case{"-", false}, Case{"1 2", false},
                          Case{"0x1", false}}) {
        EXPECT_EQ(ExtensionMethods::NameCheck(w.Create(c.name)), c.integer) << '"' << c.name << '"';
    }
    EXPECT_FALSE(ExtensionMethods::NameCheck(nullptr));
}

TEST(ProgressStoreTest, AReadWithAnotherTypeYieldsTheDefault) {
    TestWorld w;
    Prefs::SetString(PrefKeys::kLevel, "1100");
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kLevel, 9), 9);
    // Asking with a default doesn't store it, as the HasKey check below confirms.
    EXPECT_EQ(Prefs::GetString(PrefKeys::kLevelFin, PrefKeys::kLevelFinDefault), "0000");
    EXPECT_FALSE(Prefs::HasKey(PrefKeys::kLevelFin));
}

} // namespace
} // namespace sudsy::test
