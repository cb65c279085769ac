#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sudsy {

// The persistent key-value store of the game on SQLite: each key holds one int, float or string together with
// its type. Every write is its own committed transaction, visible to the next read and surviving a killed
// process. Use from one thread at a time; several stores, also in other processes, may share one file.
class PrefsStore {
public:
    enum class ValueType { Int, Float, String };
    struct Entry {
        std::string key;
        ValueType type;
        std::string value; // as text; a float in its shortest form that reads back exactly
        bool operator==(const Entry&) const = default;
    };

    // Opens (creating when absent, with its directories) the store file. A file that is not a valid store
    // (garbage, truncated, wrong schema, not a database) is moved aside to "<path>.broken-<unix time>" with
    // an error log line and a fresh store takes its place. Returns nullptr, after logging why, only when no
    // usable store can be had at the path (directory not creatable, file unreadable, disk errors).
    static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& path);
    // A store that lives as long as the object; nullptr only when SQLite cannot allocate one.
    static std::unique_ptr<PrefsStore> OpenInMemory();
    // $XDG_DATA_HOME/sudsy/prefs.db, else $HOME/.local/share/sudsy/prefs.db. Creates nothing.
    static std::filesystem::path DefaultPath();

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    ~PrefsStore();

    // A key that is absent, or that holds a value of another type, reads as the default.
    int GetInt(const std::string& key, int defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;

    // Replaces the key's value and type, committed at once. False, with an error log line, when refused
    // (disk full, file locked beyond the busy timeout, a NaN float).
    bool SetInt(const std::string& key, int value);
    bool SetFloat(const std::string& key, float value);
    bool SetString(const std::string& key, const std::string& value);

    // Runs `writes` as one transaction: the writes it makes are committed together, or none of them is (a write
    // refused, the commit refused, or `writes` throwing, which rolls back and rethrows). False, logged, when
    // nothing was committed. A batch inside a batch joins the outer one.
    bool Batch(const std::function<void()>& writes);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<Entry> Dump() const; // sorted by key, byte-wise

    const std::filesystem::path& Path() const; // as given to OpenFile; empty for in-memory

private:
    PrefsStore(sqlite3* db, std::filesystem::path path);
    static std::unique_ptr<PrefsStore> Wrap(sqlite3* db, std::filesystem::path path);
    bool PrepareStatements();
    std::optional<ValueType> SelectRow(const std::string& key) const; // leaves m_select on the row
    bool StoreRow(const std::string& key, ValueType type);
    bool RunWrite(sqlite3_stmt* statement, std::string_view action, const std::string* key);

    sqlite3* m_db = nullptr;
    std::filesystem::path m_path;
    // While a batch runs: whether one of its writes was refused.
    bool m_inBatch = false;
    bool m_batchRefused = false;
    // Prepared once, kept for the store's lifetime.
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;
    sqlite3_stmt* m_dump = nullptr;
};

// "int", "float", "string".
std::string_view ToString(PrefsStore::ValueType type);

} // namespace sudsy
