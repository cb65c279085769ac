#pragma once

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/net/http_client.h"

namespace sudsy {

// A feed as it arrived, read into `games` by its loader's reader (`ReadFeed`). A failed fetch and a malformed feed
// go to `logError`; an entry cut short ends the feed with `cutShortLine`. Each of the three returns false: the
// loader then fetches no picture.
template <class Game, class Reader, class ErrorLog>
bool ReadFetchedFeed(const HttpResult& result, std::vector<Game>& games, Reader read, ErrorLog logError,
                     const char* cutShortLine) {
    if (!result.ok) {
        logError(result.error);
        return false;
    }
    std::string error;
    bool cutShort = false;
    if (!read(result.body, games, error, &cutShort)) {
        logError("malformed feed: " + error);
        return false;
    }
    if (cutShort) {
        Log::Info(cutShortLine);
        return false;
    }
    return true;
}

} // namespace sudsy
