#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace sudsy {

// The scheme of `url` in lower case ("https" for "HTTPS://x"), or "" when it does not start with one
// (letter, then letters, digits, '+', '-', '.', then ':').
std::string UrlScheme(std::string_view url);

// Why `url` may not be used, or "" when it may. It must read scheme "://" rest, with a scheme from `allowed`
// (compared without case), a non-empty rest, at most 4096 bytes, and only characters a URL may hold (RFC 3986:
// no spaces, control characters, quotes, angle brackets, backslashes or non-ASCII bytes; '%' escapes are fine).
std::string UrlRefusal(std::string_view url, std::initializer_list<std::string_view> allowed);

// `url` fit for one log line: control and non-ASCII bytes escaped as \xNN, cut after 200 bytes.
std::string UrlForLog(std::string_view url);

} // namespace sudsy
