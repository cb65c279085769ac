#pragma once

#include <vector>

#include "ads/more_game_info.h"
#include "platform/net/http_client.h"
#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class AdPanelControl;
class Image;

// Fetches the full-screen promotion feed (the build settings' address) when it starts, then the first game's
// picture, which goes to the promotion panel (and to BigAdImage when set). Only the first game is ever shown.
// Every failure logs "Error" and ends the fetch; the panel then keeps its loading look. With the fetcher's cache, a
// feed that reads in full is kept, and shown with its kept picture when a later one fails or does not read.
class AdsXMLLoader : public Component {
public:
    static void describe(TypeInfo<AdsXMLLoader>& t);

    Ref<AdPanelControl> adPanelCtrl;
    // Optional.
    Ref<Image> BigAdImage;
    // The feed's games, in feed order.
    std::vector<MoreGameInfo> moreGames;

    void Start() override;
    void OnDestroy() override;

    // The games of a full-screen feed (first four child nodes of every "//data/game1"); false on malformed XML.
    // `cutShort`, when given, tells whether an entry with fewer children ended the reading.
    static bool ReadFeed(const std::string& text, std::vector<MoreGameInfo>& games, std::string& error,
                         bool* cutShort = nullptr);

private:
    void FeedArrived(const HttpResult& result);
    // Reads the feed as it arrived into moreGames; false, logged, unless it read in full.
    bool ReadArrived(const HttpResult& result);

    RequestId m_feed = 0;
    RequestId m_picture = 0;
};

} // namespace sudsy
