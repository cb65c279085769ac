/*
 * Opens libcurl at run time and hands out one table of its function pointers per soname. Get()
 * looks the soname up in a process-wide map under a mutex; the first request for a name runs
 * Load(), which opens the library, binds the pointers through BindAll() and then runs curl's
 * global initialisation. The outcome, table or error text, stays in the map, so a failed load is
 * not tried again.
 */
#include "platform/net/curl_library.h"

#include "platform/log/log.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace sudsy {
namespace {

struct Loaded {
    std::unique_ptr<CurlLibrary> library;
    std::string error;
};

// dlerror() clears the error it returns, so call this once per failure.
std::string LoaderError() {
    const char* why = dlerror();
    return why != nullptr ? why : "unknown error";
}

template <class Function> bool Bind(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

// Stops at the first missing symbol, so that dlerror() still describes that one.
bool BindAll(void* handle, CurlLibrary& curl) {
    return Bind(handle, "curl_global_init", curl.globalInit) && Bind(handle, "curl_easy_init", curl.easyInit) &&
           Bind(handle, "curl_easy_cleanup", curl.easyCleanup) && Bind(handle, "curl_easy_setopt", curl.easySetopt) &&
           Bind(handle, "curl_easy_getinfo", curl.easyGetinfo) &&
           Bind(handle, "curl_easy_strerror", curl.easyStrerror) && Bind(handle, "curl_multi_init", curl.multiInit) &&
           Bind(handle, "curl_multi_cleanup", curl.multiCleanup) &&
           Bind(handle, "curl_multi_add_handle", curl.multiAddHandle) &&
           Bind(handle, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
           Bind(handle, "curl_multi_perform", curl.multiPerform) && Bind(handle, "curl_multi_poll", curl.multiPoll) &&
           Bind(handle, "curl_multi_info_read", curl.multiInfoRead) &&
           Bind(handle, "curl_multi_wakeup", curl.multiWakeup);
}

Loaded Load(const std::string& soname) {
    Loaded loaded;
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a later call.
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto curl = std::make_unique<CurlLibrary>();
    if (handle == nullptr || !BindAll(handle, *curl)) {
        // The reason is read before dlclose(), which may change what dlerror() reports.
        loaded.error = "cannot load the network library " + soname + ": " + LoaderError();
        if (handle != nullptr) {
            dlclose(handle);
        }
        return loaded;
    }
    if (const CURLcode code = curl->globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        // Stays mapped: a half-run initialisation may have left callbacks registered inside it.
        loaded.error = "cannot initialise the network library " + soname + ": " + curl->easyStrerror(code);
        return loaded;
    }
    loaded.library = std::move(curl);
    return loaded;
}

} // namespace

const CurlLibrary* CurlLibrary::Get(const std::string& soname, std::string& error) {
    static std::mutex mutex;
    // Never destroyed, like the libraries it holds: a client kept by a static object may outlive it.
    static auto& loads = *new std::map<std::string, Loaded>;
    // Held during Load() too: a second thread asking meanwhile waits for the finished entry.
    std::lock_guard lock(mutex);
    auto [it, first] = loads.try_emplace(soname);
    if (first) {
        it->second = Load(soname);
        if (it->second.library == nullptr) {
            Log::Error("HTTP client unavailable: " + it->second.error);
        }
    }
    error = it->second.error;
    return it->second.library.get();
}

} // namespace sudsy
