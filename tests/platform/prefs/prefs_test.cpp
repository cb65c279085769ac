/*
 * Checks that the static Prefs calls reach the store last passed to Prefs::Use, or a private store
 * without a path after a null. Use takes no ownership: the tests keep the unique_ptr and pass the
 * raw pointer, so a store must live as long as it is in use.
 */
#include "platform/prefs/prefs.h"

#include "platform/prefs/prefs_test_support.h"

#include <gtest/gtest.h>

namespace sudsy {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    // The store in use is shared by the whole process; without this reset the next test would
    // start with the one set here.
    void TearDown() override { Prefs::Use(nullptr); }
};

TEST_F(PrefsTest, CallsGoToTheStoreInUse) {
    TempDir dir;
    auto file = PrefsStore::OpenFile(dir.Path() / "prefs.db");
    ASSERT_NE(file, nullptr);
    Prefs::Use(file.get());
    EXPECT_EQ(&Prefs::Store(), file.get());

    Prefs::SetInt("Grade", 2);
    Prefs::SetFloat("BGMVolume", 0.5f);
    Prefs::SetString("level", "1100");
    EXPECT_EQ(file->GetInt("Grade", 0), 2);
    EXPECT_EQ(Prefs::GetFloat("BGMVolume", 1.0f), 0.5f);
    EXPECT_EQ(Prefs::GetString("level", "1000"), "1100");
    EXPECT_TRUE(Prefs::HasKey("Grade"));
    Prefs::DeleteKey("Grade");
    EXPECT_FALSE(file->HasKey("Grade"));
    Prefs::DeleteAll();
    EXPECT_TRUE(file->Dump().empty());

    // The defaults of the facade's reads.
    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    EXPECT_EQ(Prefs::GetFloat("absent"), 0.0f);
    EXPECT_EQ(Prefs::GetString("absent"), "");
}

TEST_F(PrefsTest, WithoutAStoreAFreshPrivateOneIsUsed) {
    TempDir dir;
    auto file = PrefsStore::OpenFile(dir.Path() / "prefs.db");
    ASSERT_NE(file, nullptr);
    Prefs::Use(file.get());
    Prefs::SetInt("Term", 1);

    Prefs::Use(nullptr);
    EXPECT_NE(&Prefs::Store(), file.get());
    EXPECT_TRUE(Prefs::Store().Path().empty());
    EXPECT_FALSE(Prefs::HasKey("Term"));
    Prefs::SetInt("Term", 2);
    EXPECT_EQ(Prefs::GetInt("Term"), 2);
    EXPECT_EQ(file->GetInt("Term", 0), 1);

    // Passing null again drops the private store's values, even though a private store is already
    // in use.
    Prefs::Use(nullptr);
    EXPECT_FALSE(Prefs::HasKey("Term"));
}

} // namespace
} // namespace sudsy
