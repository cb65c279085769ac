/*
 * Runs the store against a real file in a temporary directory, with one test for the in-memory
 * form. A test writes through one store and then checks through the same store, a reopened one or
 * a second store on the same file, depending on whether it is about values, persistence or what
 * others can see. Setters return false for a refused write, and getters return the passed default
 * for a key that is missing or of another type. ErrorLines sees only what is logged during its
 * lifetime, so it has to be created before the calls it is meant to observe.
 */
#include "platform/prefs/prefs_store.h"

#include "platform/prefs/prefs_test_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace sudsy {
namespace {

using ValueType = PrefsStore::ValueType;

// gtest builds a new fixture for each test, so tests share no file. The order of the members
// matters: m_file needs m_dir and m_store needs m_file, and destruction in reverse closes the
// store before its directory is removed.
class PrefsStoreTest : public ::testing::Test {
protected:
    // The store is opened in a member initialiser, where ASSERT cannot be used. A failure here
    // makes gtest skip the test body, which uses m_store unchecked.
    void SetUp() override { ASSERT_NE(m_store, nullptr); }

    TempDir m_dir;
    std::filesystem::path m_file = m_dir.Path() / "prefs.db";
    std::unique_ptr<PrefsStore> m_store = PrefsStore::OpenFile(m_file);
};

TEST_F(PrefsStoreTest, ReadsYieldTheDefaultUnlessTheKeyHoldsTheTypeAsked) {
    // Values that would convert easily, to show that nothing is converted.
    ASSERT_TRUE(m_store->SetInt("int", 7));
    ASSERT_TRUE(m_store->SetFloat("float", 7.0f));
    ASSERT_TRUE(m_store->SetString("string", "7"));

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // key, read as int, as float, as string
    const Case cases[] = {
        {"int", 7, -1.0f, "default"},
        {"float", -1, 7.0f, "default"},
        {"string", -1, -1.0f, "7"},
        {"absent", -1, -1.0f, "default"},
        // keys are case-sensitive
        {"Int", -1, -1.0f, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(m_store->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(m_store->GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(m_store->GetString(c.key, "default"), c.asString);
    }
}

TEST_F(PrefsStoreTest, WritesReplaceValueAndTypeAndDeletesRemoveKeys) {
    ErrorLines errors;
    EXPECT_FALSE(m_store->HasKey("a"));
    ASSERT_TRUE(m_store->SetInt("a", 1));
    ASSERT_TRUE(m_store->SetInt("a", 2));
    EXPECT_TRUE(m_store->HasKey("a"));
    EXPECT_EQ(m_store->GetInt("a", 0), 2);

    ASSERT_TRUE(m_store->SetString("a", "now text"));
    EXPECT_EQ(m_store->GetInt("a", -1), -1);
    EXPECT_EQ(m_store->GetString("a", ""), "now text");
    // A single entry shows that the text replaced the int instead of being kept beside it under
    // another type.
    EXPECT_EQ(m_store->Dump().size(), 1u);

    ASSERT_TRUE(m_store->SetFloat("b", 0.5f));
    m_store->DeleteKey("a");
    m_store->DeleteKey("never written");
    EXPECT_FALSE(m_store->HasKey("a"));
    EXPECT_TRUE(m_store->HasKey("b"));

    m_store->DeleteAll();
    EXPECT_FALSE(m_store->HasKey("b"));
    EXPECT_TRUE(m_store->Dump().empty());
    ASSERT_TRUE(m_store->SetInt("a", 3));
    EXPECT_EQ(m_store->GetInt("a", 0), 3);
    EXPECT_TRUE(errors.Lines().empty());
}

TEST_F(PrefsStoreTest, ValuesAndKeysRoundTripExactlyThroughTheFile) {
    // Quotes and SQL in keys and values only survive when they are bound, never spliced into statements.
    const std::string tricky[] = {
        "",
        "it's \"quoted\"",
        "x'); DELETE FROM prefs; --",
        "\" OR 1=1; DROP TABLE prefs; --",
        "ünïcødé ✓",
        std::string("nul\0inside", 10),
        std::string(100000, 'L'),
    };
    const float floats[] = {
        0.1f,
        -0.0f,
        1.0f / 3.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
    };
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};

    for (size_t i = 0; i < std::size(tricky); ++i) {
        // Each text serves as key and value here and as a value under a plain key below, which
        // tells a broken key from a broken value. The empty string is a valid key too.
        ASSERT_TRUE(m_store->SetString(tricky[i], tricky[i]));
        ASSERT_TRUE(m_store->SetString("s" + std::to_string(i), tricky[i]));
    }
    for (size_t i = 0; i < std::size(floats); ++i) {
        ASSERT_TRUE(m_store->SetFloat("f" + std::to_string(i), floats[i]));
    }
    for (size_t i = 0; i < std::size(ints); ++i) {
        ASSERT_TRUE(m_store->SetInt("i" + std::to_string(i), ints[i]));
    }

    // Closed first, so that the values below can come only from the file. Assigning directly would
    // open the new store while the old one was still open.
    m_store.reset();
    m_store = PrefsStore::OpenFile(m_file);
    ASSERT_NE(m_store, nullptr);
    // 2 * 7 + 8 + 4 = 26 entries, so no two of the keys were taken for the same one.
    EXPECT_EQ(m_store->Dump().size(), 2 * std::size(tricky) + std::size(floats) + std::size(ints));
    for (size_t i = 0; i < std::size(tricky); ++i) {
        SCOPED_TRACE("string " + std::to_string(i));
        EXPECT_EQ(m_store->GetString(tricky[i], "default"), tricky[i]);
        EXPECT_EQ(m_store->GetString("s" + std::to_string(i), "default"), tricky[i]);
    }
    for (size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE("float " + std::to_string(floats[i]));
        const float read = m_store->GetFloat("f" + std::to_string(i), 42.0f);
        // The bits are compared because -0.0f == 0.0f is true, so a lost sign would pass an
        // ordinary comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(floats[i]));
    }
    for (size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(m_store->GetInt("i" + std::to_string(i), 42), ints[i]);
    }
}

// SQLite turns a bound NaN into NULL, so it could not be read back as the float that was written.
// A refusal returns false, logs one line, and leaves an existing value in place and an absent key
// absent.
TEST_F(PrefsStoreTest, NaNIsRefusedAndLeavesTheOldValue) {
    ASSERT_TRUE(m_store->SetFloat("volume", 0.75f));
    ErrorLines errors;
    EXPECT_FALSE(m_store->SetFloat("volume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(m_store->SetFloat("fresh", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(m_store->GetFloat("volume", 0.0f), 0.75f);
    EXPECT_FALSE(m_store->HasKey("fresh"));
    ASSERT_EQ(errors.Lines().size(), 2u);
    EXPECT_EQ(errors.Lines()[0], "Prefs store: refused to write NaN to \"volume\"");
}

// What another connection to the same file sees: a batch is there whole or not at all.
TEST_F(PrefsStoreTest, ABatchIsStoredWholeOrNotAtAll) {
    struct Case {
        const char* name;
        bool refuseLast;
        bool throwLast;
        bool stored;
    };
    const Case cases[] = {
        {"every write accepted", false, false, true},
        {"the last write refused", true, false, false},
        {"the batch throwing", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so each starts from the same single entry.
        m_store->DeleteAll();
        ASSERT_TRUE(m_store->SetString("level", "1000"));
        ErrorLines errors;
        // The results of the setters are ignored here, so Batch itself has to notice the refused
        // write and return false.
        const auto writes = [&] {
            m_store->SetString("levelFin", "1000");
            m_store->SetString("level", "1100");
            if (c.refuseLast) {
                m_store->SetFloat("x", std::numeric_limits<float>::quiet_NaN());
            }
            if (c.throwLast) {
                throw std::out_of_range("index 4");
            }
        };
        if (c.throwLast) {
            EXPECT_THROW(m_store->Batch(writes), std::out_of_range);
        } else {
            EXPECT_EQ(m_store->Batch(writes), c.stored);
        }
        const auto other = PrefsStore::OpenFile(m_file);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->GetString("level", "absent"), c.stored ? "1100" : "1000");
        EXPECT_EQ(other->GetString("levelFin", "absent"), c.stored ? "1000" : "absent");
        // The writing store must see the batch undone as well, not just the other connection.
        EXPECT_EQ(m_store->GetString("levelFin", "absent"), other->GetString("levelFin", "absent"));
        // The store takes single writes again afterwards.
        EXPECT_TRUE(m_store->SetInt("Grade", 1));
        // The other store sees this write at once, so a failed batch has left no transaction open.
        EXPECT_EQ(other->GetInt("Grade", 0), 1);
    }
}

TEST_F(PrefsStoreTest, DumpListsEveryEntrySortedByKeyWithItsTypeAndText) {
    ASSERT_TRUE(m_store->SetInt("b", -12));
    ASSERT_TRUE(m_store->SetFloat("a", 0.1f));
    ASSERT_TRUE(m_store->SetString("C", "upper case sorts first"));
    ASSERT_TRUE(m_store->SetFloat("c", 3.0f));

    // Keys sort by byte value, 'C' (67) before 'a' (97), whatever the order of writing. Floats
    // appear in short form: 0.1f as "0.1" and 3.0f as "3", which only the type tells from an int.
    const std::vector<PrefsStore::Entry> expected = {
        {"C", ValueType::String, "upper case sorts first"},
        {"a", ValueType::Float, "0.1"},
        {"b", ValueType::Int, "-12"},
        {"c", ValueType::Float, "3"},
    };
    EXPECT_EQ(m_store->Dump(), expected);
    EXPECT_EQ(ToString(ValueType::Int), "int");
    EXPECT_EQ(ToString(ValueType::Float), "float");
    EXPECT_EQ(ToString(ValueType::String), "string");
}

TEST(PrefsStoreInMemory, KeepsValuesForItsLifetimeOnly) {
    auto store = PrefsStore::OpenInMemory();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Path().empty());
    ASSERT_TRUE(store->SetString("level", "1100"));
    EXPECT_EQ(store->GetString("level", "1000"), "1100");
    // The first store is still alive here, so this also shows that two in-memory stores share
    // nothing.
    EXPECT_FALSE(PrefsStore::OpenInMemory()->HasKey("level"));
}

} // namespace
} // namespace sudsy
