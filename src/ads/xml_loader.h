#pragma once

#include <memory>
#include <vector>

#include "ads/more_game_info1.h"
#include "platform/net/http_client.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class MoreGameControl;

// Fetches the more-games feed (the build settings' address) when it starts, then every game's icon at once; each
// icon that arrives goes to moregameCtrl's slot of the same index. Every failure logs "Error" and ends that fetch:
// a failed feed leaves the list empty, a failed icon leaves its slot's placeholder. With the fetcher's cache, a feed
// that reads in full is kept, and shown with its kept icons when a later one fails or does not read.
class XMLLoader : public Component {
public:
    static void describe(TypeInfo<XMLLoader>& t);

    Ref<MoreGameControl> moregameCtrl;
    // The feed's games, in feed order; empty until the feed has arrived.
    std::vector<MoreGameInfo1> moreGames1;

    void Start() override;
    void OnDestroy() override;

    // One icon fetch per game of the list.
    void LoadSmallSprs();

    // The games of a more-games feed (first three child nodes of every "//data/game"); false on malformed XML.
    // `cutShort`, when given, tells whether an entry with fewer children ended the reading.
    static bool ReadFeed(const std::string& text, std::vector<MoreGameInfo1>& games, std::string& error,
                         bool* cutShort = nullptr);

private:
    void FeedArrived(const HttpResult& result);
    // Reads the feed as it arrived into moreGames1; false, logged, unless it read in full.
    bool ReadArrived(const HttpResult& result);

    std::vector<RequestId> m_requests;
};

} // namespace sudsy
