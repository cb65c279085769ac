/*
 * Checks turning text into an int, both in the form that returns an empty optional for bad text
 * and in the form that throws.
 */
#include "core/whole_number.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sudsy {
namespace {

TEST(WholeNumberTest, OnlyATextThatIsAWholeNumberParses) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Blanks around a number are accepted, as in " 12\t", but not within it, as in "2 3".
    // 2147483647 is the largest int; one more yields no value instead of wrapping.
    const Case cases[] = {
        {"2", 2},
        {"-3", -3},
        {"+7", 7},
        {" 12\t", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2a", {}},
        {"a2", {}},
        {"", {}},
        {" ", {}},
        {"-", {}},
        {"+-1", {}},
        {"1.5", {}},
        {"0x10", {}},
        {"2 3", {}},
        {"2147483648", {}},
        {"1e3", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WholeNumber::Parse(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(WholeNumberTest, ReadingANonNumberThrowsALineThatNamesWhatAndTheText) {
    EXPECT_EQ(WholeNumber::Read("4", "dragItemsSeperator[0]"), 4);
    try {
        WholeNumber::Read("2a", "dragItemsSeperator[1]");
        // Reached only if Read returns normally.
        FAIL() << "2a read as a number";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "dragItemsSeperator[1] \"2a\" is not a whole number");
    }
}

} // namespace
} // namespace sudsy
