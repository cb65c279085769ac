/*
 * Checks access to configuration arrays by index and the parsing of whole numbers from text.
 * ConfigAt gives an element that can be read or assigned, and ConfigInt gives an int; on bad input
 * both throw a ConfigError whose message starts with the field's name. ParseConfigInt reports bad
 * text by returning false.
 */
#include "platform/reflect/config_index.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sudsy::test {
namespace {

using ::testing::ThrowsMessage;

TEST(ConfigIndexTest, ReadsInsideAndNamesFieldIndexAndArrayPastTheEnd) {
    std::vector<int> tools{10, 11, 12, 13};
    EXPECT_EQ(ConfigAt(tools, 3, "CleaningManager.CleanObjects"), 13);
    ConfigAt(tools, 0, "CleaningManager.CleanObjects") = 7;
    EXPECT_EQ(tools[0], 7);
    std::vector<bool> flags{true};
    // std::vector<bool> hands out proxy objects instead of bool&, so this shows that an assignment
    // through ConfigAt still reaches the vector.
    ConfigAt(flags, 0, "X.flags") = false;
    EXPECT_FALSE(flags[0]);

    struct Case {
        long long index;
        const char* what;
        const char* arrayName;
        const char* message;
    };
    for (const Case& c : {
             Case{4, "tool", "CleanObjects", "CleaningManager.cleaningOrder: tool 4 is past CleanObjects (4 entries)"},
             Case{9, "index", "", "CleaningManager.cleaningOrder: index 9 is past the end (4 entries)"},
             Case{-1, "grade", "", "CleaningManager.cleaningOrder: grade -1 is below 0 (4 entries)"},
         }) {
        // Index 4 is the first one past four entries. The index is signed, so -1 is reported as
        // below 0 instead of wrapping to a huge number.
        EXPECT_THAT([&] { ConfigAt(tools, c.index, "CleaningManager.cleaningOrder", c.what, c.arrayName); },
                    ThrowsMessage<ConfigError>(c.message));
    }
    const std::vector<std::string> one{"a"};
    EXPECT_THAT([&] { ConfigAt(one, 1, "A.b"); }, ThrowsMessage<ConfigError>("A.b: index 1 is past the end (1 entry)"));
}

TEST(ConfigIndexTest, WholeNumbersParseOrNameTheField) {
    EXPECT_EQ(ConfigInt("12", "A.b[0]"), 12);
    EXPECT_EQ(ConfigInt("-3", "A.b[0]"), -3);
    EXPECT_EQ(ConfigInt(" 3 ", "A.b[0]"), 3);
    // Spaces around a number are accepted above, but other text after it is not, and a number too
    // large for int is refused rather than clipped.
    for (const char* bad : {"", "x", "3x", "3 x", "1.5", "99999999999"}) {
        int out = 0;
        EXPECT_FALSE(ParseConfigInt(bad, out)) << bad;
        EXPECT_THAT([&] { ConfigInt(bad, "A.b[1]"); },
                    ThrowsMessage<ConfigError>("A.b[1]: \"" + std::string(bad) + "\" is not a whole number"));
    }
}

} // namespace
} // namespace sudsy::test
