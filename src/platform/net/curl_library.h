#pragma once

#include <curl/curl.h>

#include <string>

namespace sudsy {

// libcurl's functions, opened with dlopen the first time an HTTP client is made rather than linked: most sessions
// make no request, and a linked libcurl has the dynamic loader map and initialise it and its TLS, Kerberos and LDAP
// libraries at start-up. Each member is the libcurl function of the same name (`easySetopt` is curl_easy_setopt);
// <curl/curl.h> still gives the types and constants.
struct CurlLibrary {
    static constexpr char kSoname[] = "libcurl.so.4";

    // The library of that soname, opened and initialised (curl_global_init) the first time it is asked for, once
    // per process whichever thread asks; it stays loaded until the process ends. Null when it cannot be loaded,
    // lacks a function or does not initialise: `error` then says why, the same on every call, and the first call
    // logged it as an error. The soname is a fixed name, never one read from input.
    static const CurlLibrary* Get(const std::string& soname, std::string& error);

    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
};

} // namespace sudsy
