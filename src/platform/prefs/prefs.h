#pragma once

#include "platform/prefs/prefs_store.h"

#include <functional>
#include <string>

namespace sudsy {

// The static face of the preferences store that game components call. A refused write has already been
// logged by the store, so the setters return nothing. Game thread only.
class Prefs {
public:
    // Makes store the current one; the caller keeps it alive until it is replaced. nullptr switches to a
    // fresh private in-memory store, which is also what is used before the first call.
    static void Use(PrefsStore* store);
    static PrefsStore& Store();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // The writes `writes` makes are stored together or not at all (PrefsStore::Batch).
    static bool Batch(const std::function<void()>& writes);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

} // namespace sudsy
