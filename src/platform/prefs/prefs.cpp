/*
 * Forwards static preference calls to one current store, looked up again on every call. That store
 * is either one the caller owns, set through Use, or a private in-memory one owned here and
 * created on demand.
 */
#include "platform/prefs/prefs.h"

#include "platform/log/log.h"

#include <cstdlib>
#include <memory>

namespace sudsy {
namespace {

// fallback owns the private store while that is in use and is empty otherwise; store points at
// whichever one is current.
struct StoreInUse {
    PrefsStore* store = nullptr;
    std::unique_ptr<PrefsStore> fallback;
};

StoreInUse& InUse() {
    static StoreInUse current;
    return current;
}

PrefsStore& UsePrivate() {
    StoreInUse& current = InUse();
    // Destroys any earlier private store, so references to it obtained from Store() end here.
    current.fallback = PrefsStore::OpenInMemory();
    if (!current.fallback) {
        // Only when SQLite cannot allocate an empty in-memory database; nothing sensible is left to do.
        Log::Error("Prefs: no store can be created at all");
        std::abort();
    }
    current.store = current.fallback.get();
    return *current.store;
}

} // namespace

void Prefs::Use(PrefsStore* store) {
    if (!store) {
        UsePrivate();
        return;
    }
    InUse().store = store;
    InUse().fallback.reset();
}

PrefsStore& Prefs::Store() {
    PrefsStore* store = InUse().store;
    return store ? *store : UsePrivate();
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
// Types are not converted: a key written with SetInt gives the default value here.
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
// Writes made through Prefs inside the callback look up the store again, so the callback must not
// call Use, or later writes would land outside this batch.
bool Prefs::Batch(const std::function<void()>& writes) {
    return Store().Batch(writes);
}
bool Prefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}

} // namespace sudsy
