#include "platform/prefs/prefs_store.h"

#include "platform/log/log.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

namespace sudsy {
namespace {

// Long enough to ride out another process's commit or checkpoint, short enough not to freeze the game for good.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kApplicationId = 0x53756473; // "Suds" in the file header tells our stores from other databases
constexpr int kSchemaVersion = 1;
// The text is compared with the stored schema on open, so it must not change without a new kSchemaVersion.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL, "
    "CHECK ((type = 0 AND typeof(value) = 'integer') OR (type = 1 AND typeof(value) = 'real') OR "
    "(type = 2 AND typeof(value) = 'text'))) WITHOUT ROWID";

enum class Outcome { Ok, Damaged, Failed };

struct Check {
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

// Busy, locked, full, unreadable or unwritable files and failed I/O are left alone: they say nothing of the file's
// contents. Any other failure to open is the file's own (damaged, not a database, or "unsupported file format" for
// a header SQLite cannot read), and the file is moved aside.
Outcome Classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_PROTOCOL:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT:
        return Outcome::Failed;
    default:
        return Outcome::Damaged;
    }
}

Check Failure(sqlite3* db, int rc) {
    return {Classify(rc), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// Resets a kept statement and drops its bindings (which point into the caller's strings) when leaving scope.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : m_statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_statement;
};

// A one-off statement for opening; the first failing call keeps its code and message.
class OneOff {
public:
    OneOff(sqlite3* db, const char* sql) : m_db(db) { Keep(sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr)); }
    ~OneOff() { sqlite3_finalize(m_statement); }
    OneOff(const OneOff&) = delete;
    OneOff& operator=(const OneOff&) = delete;

    bool Next() { return m_rc == SQLITE_OK && Keep(sqlite3_step(m_statement)) == SQLITE_ROW; }
    sqlite3_int64 Int(int column) const { return sqlite3_column_int64(m_statement, column); }
    std::string Text(int column) const { return ColumnText(m_statement, column); }
    void Bind(int index, const char* text) { Keep(sqlite3_bind_text(m_statement, index, text, -1, SQLITE_STATIC)); }
    std::optional<Check> Error() const {
        return m_rc == SQLITE_OK ? std::nullopt : std::optional<Check>(Check{Classify(m_rc), m_error});
    }

private:
    int Keep(int rc) {
        if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE && m_rc == SQLITE_OK) {
            m_rc = rc;
            m_error = sqlite3_errmsg(m_db);
        }
        return rc;
    }

    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
    int m_rc = SQLITE_OK;
    std::string m_error;
};

Check Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Check{} : Failure(db, rc);
}

// Runs inside the opening transaction: the file must pass SQLite's own check and hold exactly our table, or be
// an empty database, which becomes a store.
Check CheckContents(sqlite3* db) {
    OneOff integrity(db, "PRAGMA quick_check");
    if (!integrity.Next()) {
        return integrity.Error().value_or(Check{Outcome::Damaged, "integrity check returned nothing"});
    }
    if (const std::string verdict = integrity.Text(0); verdict != "ok") {
        return {Outcome::Damaged, "integrity check: " + verdict};
    }

    OneOff identity(db, "SELECT (SELECT application_id FROM pragma_application_id), "
                        "(SELECT user_version FROM pragma_user_version), (SELECT count(*) FROM sqlite_master), "
                        "(SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs' AND sql = ?1)");
    identity.Bind(1, kCreateTable);
    if (!identity.Next()) {
        return identity.Error().value_or(Check{Outcome::Failed, "schema query returned nothing"});
    }
    const sqlite3_int64 applicationId = identity.Int(0);
    const sqlite3_int64 version = identity.Int(1);
    const sqlite3_int64 objects = identity.Int(2);
    const sqlite3_int64 ours = identity.Int(3);

    if (objects == 0 && applicationId == 0 && version == 0) {
        const std::string create = std::string(kCreateTable) +
                                   "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
        return Exec(db, create.c_str());
    }
    if (objects != 1 || ours != 1 || applicationId != kApplicationId || version != kSchemaVersion) {
        return {Outcome::Damaged, "not a preferences store of this version"};
    }
    return {};
}

Check Initialise(sqlite3* db, bool onDisk) {
    // IMMEDIATE takes the write lock first, so two processes creating one new store do not both create it.
    Check check = Exec(db, "BEGIN IMMEDIATE");
    if (check.outcome != Outcome::Ok) {
        return check;
    }
    check = CheckContents(db);
    if (check.outcome == Outcome::Ok) {
        check = Exec(db, "COMMIT");
    }
    if (check.outcome != Outcome::Ok) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return check;
    }
    // Only once the file is known to be ours: switching a file to WAL rewrites its header, which must not
    // happen to a file that is about to be moved aside untouched.
    // WAL with synchronous=NORMAL: a commit is complete once it is in the log, so a killed process loses
    // nothing it committed; only a power cut may roll back the latest commits, never corrupt the file.
    // It costs no fsync per write (about 16 us against 250 us for WAL+FULL and 800 us for a rollback
    // journal on this machine), which matters because the race writes on every coin it collects.
    return onDisk ? Exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;") : Check{};
}

Check OpenConnection(const std::string& file, bool onDisk, sqlite3*& db) {
    db = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    Check check = rc == SQLITE_OK ? Check{} : Failure(db, rc);
    if (check.outcome == Outcome::Ok) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        check = Initialise(db, onDisk);
    }
    if (check.outcome != Outcome::Ok) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    return check;
}

// A file that does not even start like a database is judged before SQLite opens it: SQLite would apply a log
// lying beside it to the file and so change what is moved aside. So is one whose header gives file format
// versions past 2 (1 rollback journal, 2 WAL): SQLite opens those read-only, and every write would be refused
// ("attempt to write a readonly database") for as long as the file stays.
std::optional<std::string> HeaderProblem(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char header[20] = {};
    in.read(header, sizeof header);
    const auto length = static_cast<size_t>(in.gcount());
    if (length == 0) {
        return std::nullopt;
    }
    if (std::string_view(header, std::min<size_t>(length, 16)) != std::string_view("SQLite format 3\0", 16)) {
        return "file is not a database";
    }
    const auto write = static_cast<unsigned char>(header[18]);
    const auto read = static_cast<unsigned char>(header[19]);
    if (length == sizeof header && (write < 1 || write > 2 || read < 1 || read > 2)) {
        return "file format versions " + std::to_string(write) + " and " + std::to_string(read) +
               ", not those of a store";
    }
    return std::nullopt;
}

// SQLite itself drops the log and journal of a file it cannot read when the failed connection closes, and
// ignores a stale log beside an empty file, so moving the file itself is enough.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const std::string base = path.string() + ".broken-" + std::to_string(std::time(nullptr));
    fs::path target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) {
        target = base + "." + std::to_string(n);
    }
    fs::rename(path, target, ec);
    return ec ? std::nullopt : std::optional<fs::path>(target);
}

} // namespace

std::string_view ToString(PrefsStore::ValueType type) {
    switch (type) {
    case PrefsStore::ValueType::Int:
        return "int";
    case PrefsStore::ValueType::Float:
        return "float";
    case PrefsStore::ValueType::String:
        return "string";
    }
    return "unknown";
}

PrefsStore::PrefsStore(sqlite3* db, std::filesystem::path path) : m_db(db), m_path(std::move(path)) {}

PrefsStore::~PrefsStore() {
    for (sqlite3_stmt* statement : {m_select, m_upsert, m_delete, m_deleteAll, m_dump}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(m_db);
}

std::unique_ptr<PrefsStore> PrefsStore::Wrap(sqlite3* db, std::filesystem::path path) {
    std::unique_ptr<PrefsStore> store(new PrefsStore(db, std::move(path)));
    if (!store->PrepareStatements()) {
        Log::Error("Prefs store " + store->m_path.string() + " cannot be used: " + sqlite3_errmsg(db));
        return nullptr;
    }
    return store;
}

bool PrefsStore::PrepareStatements() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&m_select, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&m_upsert, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&m_deleteAll, "DELETE FROM prefs"},
        {&m_dump, "SELECT key, type, value FROM prefs ORDER BY key"},
    };
    for (const auto& [statement, sql] : statements) {
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const std::string shown = path.string();
    if (path.empty()) {
        Log::Error("Prefs store: no file path given");
        return nullptr;
    }
    std::error_code ec;
    if (const fs::path parent = path.parent_path(); !parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) {
            Log::Error("Prefs store " + shown + " cannot be created: " + ec.message());
            return nullptr;
        }
    }
    // SQLite here reads "file:..." names as URIs with options; an absolute path never starts that way.
    const fs::path absolute = fs::absolute(path, ec);
    const std::string file = ec ? shown : absolute.string();

    sqlite3* db = nullptr;
    const std::optional<std::string> headerProblem = HeaderProblem(path);
    Check check = headerProblem ? Check{Outcome::Damaged, *headerProblem} : OpenConnection(file, true, db);
    if (check.outcome == Outcome::Damaged) {
        const auto moved = MoveAside(path);
        if (!moved) {
            Log::Error("Prefs store " + shown + " is not a valid store (" + check.reason +
                       ") and cannot be moved aside");
            return nullptr;
        }
        Log::Error("Prefs store " + shown + " is not a valid store (" + check.reason + "); moved aside to " +
                   moved->string() + ", starting from defaults");
        check = OpenConnection(file, true, db);
    }
    if (check.outcome != Outcome::Ok) {
        Log::Error("Prefs store " + shown + " cannot be opened: " + check.reason);
        return nullptr;
    }
    return Wrap(db, path);
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    sqlite3* db = nullptr;
    if (const Check check = OpenConnection(":memory:", false, db); check.outcome != Outcome::Ok) {
        Log::Error("Prefs store in memory cannot be opened: " + check.reason);
        return nullptr;
    }
    return Wrap(db, {});
}

std::filesystem::path PrefsStore::DefaultPath() {
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return base / "sudsy" / "prefs.db";
}

const std::filesystem::path& PrefsStore::Path() const {
    return m_path;
}

std::optional<PrefsStore::ValueType> PrefsStore::SelectRow(const std::string& key) const {
    sqlite3_bind_text64(m_select, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    const int rc = sqlite3_step(m_select);
    if (rc == SQLITE_ROW) {
        return static_cast<ValueType>(sqlite3_column_int(m_select, 0));
    }
    if (rc != SQLITE_DONE) {
        Log::Error("Prefs store: could not read \"" + key + "\": " + sqlite3_errmsg(m_db));
    }
    return std::nullopt;
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    StatementUse use(m_select);
    if (SelectRow(key) != ValueType::Int) {
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(m_select, 1);
    const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(value) : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    StatementUse use(m_select);
    if (SelectRow(key) != ValueType::Float) {
        return defaultValue;
    }
    return static_cast<float>(sqlite3_column_double(m_select, 1));
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    StatementUse use(m_select);
    if (SelectRow(key) != ValueType::String) {
        return defaultValue;
    }
    return ColumnText(m_select, 1);
}

bool PrefsStore::HasKey(const std::string& key) const {
    StatementUse use(m_select);
    return SelectRow(key).has_value();
}

bool PrefsStore::Batch(const std::function<void()>& writes) {
    if (m_inBatch) {
        writes();
        return !m_batchRefused;
    }
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error(std::string("Prefs store: could not begin a batch of writes: ") + sqlite3_errmsg(m_db));
        return false;
    }
    m_inBatch = true;
    m_batchRefused = false;
    const auto rollBack = [this] {
        m_inBatch = false;
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    };
    try {
        writes();
    } catch (...) {
        rollBack();
        throw;
    }
    if (m_batchRefused) {
        rollBack();
        Log::Error("Prefs store: a batch of writes was rolled back, none of it is stored");
        return false;
    }
    m_inBatch = false;
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error(std::string("Prefs store: could not commit a batch of writes: ") + sqlite3_errmsg(m_db));
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

bool PrefsStore::RunWrite(sqlite3_stmt* statement, std::string_view action, const std::string* key) {
    if (sqlite3_step(statement) == SQLITE_DONE) {
        return true;
    }
    m_batchRefused = m_batchRefused || m_inBatch;
    std::string line = "Prefs store: could not " + std::string(action);
    if (key) {
        line += " \"" + *key + "\"";
    }
    Log::Error(line + ": " + sqlite3_errmsg(m_db));
    return false;
}

bool PrefsStore::StoreRow(const std::string& key, ValueType type) {
    sqlite3_bind_text64(m_upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(m_upsert, 2, static_cast<int>(type));
    return RunWrite(m_upsert, "write", &key);
}

bool PrefsStore::SetInt(const std::string& key, int value) {
    StatementUse use(m_upsert);
    sqlite3_bind_int(m_upsert, 3, value);
    return StoreRow(key, ValueType::Int);
}

bool PrefsStore::SetFloat(const std::string& key, float value) {
    // SQLite would store a NaN as NULL, which is no float at all.
    if (std::isnan(value)) {
        Log::Error("Prefs store: refused to write NaN to \"" + key + "\"");
        m_batchRefused = m_batchRefused || m_inBatch;
        return false;
    }
    StatementUse use(m_upsert);
    sqlite3_bind_double(m_upsert, 3, value);
    return StoreRow(key, ValueType::Float);
}

bool PrefsStore::SetString(const std::string& key, const std::string& value) {
    StatementUse use(m_upsert);
    sqlite3_bind_text64(m_upsert, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    return StoreRow(key, ValueType::String);
}

void PrefsStore::DeleteKey(const std::string& key) {
    StatementUse use(m_delete);
    sqlite3_bind_text64(m_delete, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    RunWrite(m_delete, "delete", &key);
}

void PrefsStore::DeleteAll() {
    StatementUse use(m_deleteAll);
    RunWrite(m_deleteAll, "delete all keys", nullptr);
}

std::vector<PrefsStore::Entry> PrefsStore::Dump() const {
    StatementUse use(m_dump);
    std::vector<Entry> entries;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(m_dump)) == SQLITE_ROW) {
        Entry entry;
        entry.key = ColumnText(m_dump, 0);
        entry.type = static_cast<ValueType>(sqlite3_column_int(m_dump, 1));
        if (entry.type == ValueType::Float) {
            char text[32];
            const auto end =
                std::to_chars(std::begin(text), std::end(text), static_cast<float>(sqlite3_column_double(m_dump, 2)));
            entry.value.assign(text, end.ptr);
        } else {
            // SQLite's own text of an integer is its plain decimal form.
            entry.value = ColumnText(m_dump, 2);
        }
        entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) {
        Log::Error(std::string("Prefs store: could not list the keys: ") + sqlite3_errmsg(m_db));
    }
    return entries;
}

} // namespace sudsy
