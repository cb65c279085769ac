// The store on a real file: damaged files, several writers and killed writers.
#include "platform/prefs/prefs_store.h"

#include "platform/prefs/prefs_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

namespace sudsy {
namespace {

namespace fs = std::filesystem;

// An unreadable file yields an empty string, just as an empty one does.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Works on the file through plain SQLite, past PrefsStore. sqlite3_open creates a missing file,
// which the cases that start without a store depend on. A failed ASSERT leaves only this helper,
// not the calling test.
void RawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The store is closed on return, so the caller may edit the file afterwards. With 300 keys the
// values alone take 60,000 bytes, which puts plenty of data beyond the first 4096 bytes.
void WriteRealStore(const fs::path& file, int keys) {
    auto store = PrefsStore::OpenFile(file);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < keys; ++i) {
        ASSERT_TRUE(store->SetString("key" + std::to_string(i), std::string(200, 'v')));
    }
}

// Runs body in a forked child (no exec, so it works under the sanitizers) and returns its pid.
pid_t Spawn(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        // _exit skips destructors, exit handlers and stream flushing, so the child does not repeat
        // the cleanup of the test process it was copied from.
        _exit(body());
    }
    return pid;
}

// Returns the raw wait status, to be taken apart with WIFEXITED, WIFSIGNALED and WEXITSTATUS.
int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(PrefsStoreFile, ADamagedFileIsMovedAsideAndAFreshStoreTakesItsPlace) {
    struct Damage {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Damage damages[] = {
        {"garbage bytes",
         [](const fs::path& file) {
             // The fixed seed gives the same garbage on every run.
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (char& byte : bytes) {
                 byte = static_cast<char>(random());
             }
             WriteFile(file, bytes);
         }},
        {"a text file", [](const fs::path& file) { WriteFile(file, "level=1100\nGrade=2\n"); }},
        {"a truncated store",
         [](const fs::path& file) {
             WriteRealStore(file, 300);
             fs::resize_file(file, fs::file_size(file) / 2);
         }},
        {"a store whose bytes were overwritten in the middle",
         [](const fs::path& file) {
             WriteRealStore(file, 300);
             std::string bytes = ReadFile(file);
             // Offsets 4104 to 4135 lie well beyond the file header, so the file still begins like
             // a valid database.
             std::fill(bytes.begin() + 4096 + 8, bytes.begin() + 4096 + 40, '\xff');
             WriteFile(file, bytes);
         }},
        // SQLite opens such a file read-only: every write would be refused for as long as it stays.
        {"a store whose header gives a file format only later readers may write",
         [](const fs::path& file) {
             WriteRealStore(file, 1);
             std::string bytes = ReadFile(file);
             // Offset 18 is the header's write version. The read version at 19 stays as it was, so
             // reading the file still works.
             bytes[18] = '\x09';
             WriteFile(file, bytes);
         }},
        // SQLite calls it "unsupported file format", an error of no particular kind.
        {"a store whose header gives a schema format SQLite does not know",
         [](const fs::path& file) {
             WriteRealStore(file, 1);
             std::string bytes = ReadFile(file);
             // The schema format is a big-endian 32-bit number at offset 44, so offset 47 is its
             // lowest byte; 89 is far above 4, the highest format SQLite defines.
             bytes[47] = 89;
             WriteFile(file, bytes);
         }},
        {"another application's database",
         [](const fs::path& file) { RawSql(file, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
        {"a prefs table with other columns",
         [](const fs::path& file) { RawSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT)"); }},
        {"a store of a later version",
         [](const fs::path& file) {
             WriteRealStore(file, 1);
             RawSql(file, "PRAGMA user_version = 2");
         }},
        {"a store with an extra trigger",
         [](const fs::path& file) {
             WriteRealStore(file, 1);
             // If the store accepted this file, the trigger would empty the table after every
             // insert while the insert itself still succeeded.
             RawSql(file, "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
         }},
        {"garbage beside the live log of another store, which must not leak into the fresh one",
         [](const fs::path& file) {
             const fs::path other = file.string() + ".other";
             auto store = PrefsStore::OpenFile(other);
             ASSERT_NE(store, nullptr);
             ASSERT_TRUE(store->SetString("stale", "from the log"));
             // The log has to be copied while the store is open, because closing the last
             // connection checkpoints the log and deletes it. Left beside a fresh prefs.db, the
             // copy could be replayed into it, and "stale" would turn up in the Dump below.
             fs::copy_file(other.string() + "-wal", file.string() + "-wal");
             store.reset();
             fs::remove(other);
             WriteFile(file, std::string(4096, 'x'));
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        const fs::path file = dir.Path() / "prefs.db";
        damage.make(file);
        // Taken before the open, which moves the file away.
        const std::string original = ReadFile(file);
        {
            ErrorLines errors;
            auto store = PrefsStore::OpenFile(file);
            ASSERT_NE(store, nullptr);
            EXPECT_TRUE(store->Dump().empty());
            EXPECT_TRUE(store->SetInt("Grade", 2));

            std::optional<fs::path> moved;
            for (const auto& entry : fs::directory_iterator(dir.Path())) {
                if (std::regex_match(entry.path().filename().string(), std::regex(R"(prefs\.db\.broken-\d+)"))) {
                    moved = entry.path();
                }
            }
            ASSERT_TRUE(moved.has_value());
            ASSERT_EQ(errors.Lines().size(), 1u);
            EXPECT_NE(errors.Lines()[0].find("Prefs store " + file.string() + " is not a valid store ("),
                      std::string::npos)
                << errors.Lines()[0];
            EXPECT_NE(errors.Lines()[0].find("moved aside to " + moved->string()), std::string::npos);
            EXPECT_TRUE(ReadFile(*moved) == original) << "the old file is kept byte for byte";
        }
        // The first store is closed by now, so this reads what it left on disk. No error lines
        // means that the replacement counts as a valid store and is not moved aside in its turn.
        ErrorLines errors;
        auto reopened = PrefsStore::OpenFile(file);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->GetInt("Grade", 0), 2);
        EXPECT_TRUE(errors.Lines().empty());
    }
}

TEST(PrefsStoreFile, AnEmptyFileBecomesAStoreWithoutComplaint) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    WriteFile(file, "");
    ErrorLines errors;
    auto store = PrefsStore::OpenFile(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->SetString("level", "1100"));
    EXPECT_TRUE(errors.Lines().empty());
    // A fourth entry would be the empty file moved aside. The store must still be open here, as
    // SQLite removes -wal and -shm when the last connection closes.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 3); // db, -wal, -shm
}

TEST(PrefsStoreFile, OpeningCreatesMissingDirectoriesButNeverMovesAnUnopenablePath) {
    TempDir dir;
    auto nested = PrefsStore::OpenFile(dir.Path() / "a" / "b" / "prefs.db");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->Path(), dir.Path() / "a" / "b" / "prefs.db");
    EXPECT_TRUE(nested->SetInt("Term", 1));

    WriteFile(dir.Path() / "plain", "a file, not a directory");
    fs::create_directory(dir.Path() / "folder");
    // The first path has a plain file where a directory is needed, the second is itself a
    // directory. Neither is a damaged store, so both must stay where they are.
    const fs::path unopenable[] = {dir.Path() / "plain" / "prefs.db", dir.Path() / "folder"};
    for (const fs::path& path : unopenable) {
        SCOPED_TRACE(path);
        ErrorLines errors;
        EXPECT_EQ(PrefsStore::OpenFile(path), nullptr);
        ASSERT_EQ(errors.Lines().size(), 1u);
        EXPECT_EQ(errors.Lines()[0].rfind("Prefs store " + path.string() + " cannot be", 0), 0u) << errors.Lines()[0];
    }
    EXPECT_TRUE(fs::is_directory(dir.Path() / "folder"));
    EXPECT_EQ(ReadFile(dir.Path() / "plain"), "a file, not a directory");
}

TEST(PrefsStoreFile, TwoStoresOnOneFileSeeEachOthersWritesAtOnce) {
    TempDir dir;
    auto first = PrefsStore::OpenFile(dir.Path() / "prefs.db");
    auto second = PrefsStore::OpenFile(dir.Path() / "prefs.db");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    ASSERT_TRUE(first->SetInt("CoinCount", 5));
    // The second store was opened before this write. If it answered from a copy of the values made
    // at opening, it would return 0.
    EXPECT_EQ(second->GetInt("CoinCount", 0), 5);
    ASSERT_TRUE(second->SetInt("CoinCount", 6));
    EXPECT_EQ(first->GetInt("CoinCount", 0), 6);
    second->DeleteAll();
    EXPECT_FALSE(first->HasKey("CoinCount"));
}

TEST(PrefsStoreFile, TwoProcessesWritingOneNewFileAtOnceLoseNothing) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    constexpr int kWrites = 300;
    // Both sides open the not yet existing file at the same time, then write interleaved.
    const auto writeAll = [&file](const std::string& prefix) {
        auto store = PrefsStore::OpenFile(file);
        // A store that fails to open counts as 300 refused writes, so it cannot pass for success.
        int refused = store ? 0 : kWrites;
        for (int i = 0; store && i < kWrites; ++i) {
            refused += store->SetInt(prefix + std::to_string(i), i) ? 0 : 1;
        }
        return refused;
    };
    // The fork comes before this process opens a store on the file, since an SQLite connection
    // must not be carried across a fork. The child answers by exit status, because gtest failures
    // recorded in it would not reach the parent.
    const pid_t child = Spawn([&] { return writeAll("child") == 0 ? 0 : 1; });
    ASSERT_GT(child, 0);
    EXPECT_EQ(writeAll("parent"), 0);
    const int status = WaitFor(child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    auto store = PrefsStore::OpenFile(file);
    ASSERT_NE(store, nullptr);
    // The prefixes keep the two sets of keys apart, so 600 entries means that no write of either
    // side was lost.
    EXPECT_EQ(store->Dump().size(), 2u * kWrites);
    EXPECT_EQ(store->GetInt("child" + std::to_string(kWrites - 1), -1), kWrites - 1);
}

// read may deliver fewer bytes than asked for, so this loops until a whole int has arrived. It
// returns false at the end of the pipe or on an error; value may then be partly overwritten, so
// callers use it only after true.
bool ReadValue(int fd, int& value) {
    char* into = reinterpret_cast<char*>(&value);
    size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, into + got, sizeof value - got);
        if (n <= 0) {
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST(PrefsStoreFile, AKilledWriterNeverLosesACommittedValue) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.db";
    // Each round continues the counter of the previous one, so later rounds also recover a killed round's log.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = Spawn([&] {
            close(pipeEnds[0]);
            auto store = PrefsStore::OpenFile(file);
            if (!store) {
                return 2;
            }
            for (int value = store->GetInt("counter", 0) + 1;; ++value) {
                if (!store->SetInt("counter", value)) {
                    return 3;
                }
                // Reported only once committed.
                if (write(pipeEnds[1], &value, sizeof value) != sizeof value) {
                    return 4;
                }
            }
        });
        ASSERT_GT(child, 0);
        // As long as the parent held a write end of its own, the pipe would never report its end,
        // and the draining loop below would block after the child's death.
        close(pipeEnds[1]);

        int last = -1;
        int value = 0;
        for (int reported = 0; reported < 200 && ReadValue(pipeEnds[0], value); ++reported) {
            last = value;
        }
        // SIGKILL cannot be caught, so the child gets no chance to close its store and the next
        // open has to cope with what is left.
        kill(child, SIGKILL);
        // Values reported before the kill may still sit in the pipe. Without reading them, last
        // would be too low and the upper bound below could fail.
        while (ReadValue(pipeEnds[0], value)) {
            last = value;
        }
        close(pipeEnds[0]);
        const int status = WaitFor(child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        ASSERT_GT(last, 0);

        ErrorLines errors;
        auto store = PrefsStore::OpenFile(file);
        ASSERT_NE(store, nullptr);
        // The kill may land between a commit and its report, never before the commit of a reported value.
        const int stored = store->GetInt("counter", -1);
        // If 250 was the last value reported, the store holds 250, or 251 when the kill fell
        // between that commit and its report.
        EXPECT_GE(stored, last);
        EXPECT_LE(stored, last + 1);
        EXPECT_TRUE(errors.Lines().empty());
    }
}

// Sets a variable for the length of a scope, or unsets it when value is null, and puts the former
// state back on destruction. It is not copyable, as a copy would restore the variable a second
// time.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because the setenv below may invalidate the pointer that
            // getenv returned.
            m_old = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvironmentVariable() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    // Kept as a pointer, so the name must outlive the object; string literals do.
    const char* m_name;
    // Empty when the variable was not set at all, which differs from being set to an empty string.
    std::optional<std::string> m_old;
};

TEST(PrefsStoreFile, DefaultPathFollowsTheDataHomeOfTheUser) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data/kid", "/home/kid", "/data/kid/sudsy/prefs.db"},
        {nullptr, "/home/kid", "/home/kid/.local/share/sudsy/prefs.db"},
        {"", "/home/kid", "/home/kid/.local/share/sudsy/prefs.db"},
        {"relative/dir", "/home/kid", "/home/kid/.local/share/sudsy/prefs.db"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both variables are set or unset in every case, so the result does not depend on the
        // environment the test was started in. An empty or relative XDG_DATA_HOME is expected to
        // count as unset.
        EnvironmentVariable xdg("XDG_DATA_HOME", c.xdgDataHome);
        EnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(PrefsStore::DefaultPath(), c.expected);
    }
}

} // namespace
} // namespace sudsy
