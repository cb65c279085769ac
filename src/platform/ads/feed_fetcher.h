#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/net/http_client.h"
#include "platform/scene/engine_service.h"

namespace sudsy {

class FeedCache;
class PictureBudget;
class PictureDecoder;
class Sprite;

// Fetches the promotion feeds and the pictures they name, for the game's feed loaders: one HTTP client (started on
// first use) for the whole engine, completions on the game thread when the engine drains the MainThreadQueue,
// never inside a call. Every failure (a refused address, no connection, an HTTP error, a body over the limit, a
// timeout, a picture that is not one) completes with ok false and a reason, never throws, and never blocks the
// game thread on the network.
class FeedFetcher : public EngineService {
public:
    using TextDone = std::function<void(const HttpResult& result)>;
    // `sprite` is nullptr exactly when `error` is set.
    using PictureDone = std::function<void(std::shared_ptr<Sprite> sprite, const std::string& error)>;

    explicit FeedFetcher(std::filesystem::path assetRoot);
    ~FeedFetcher() override;

    // The running engine's fetcher, or nullptr.
    static FeedFetcher* Current();

    // A feed at its configured address (build settings): http, https, or a file URL ("file://feeds/x.xml" is
    // relative to the asset root). At most 1 MiB.
    RequestId FetchFeed(const std::string& configuredUrl, TextDone done);
    // A picture named in the feed read from `configuredFeedUrl` (ResolveFeedReference says what may be named),
    // made into a sprite of the whole picture with its pivot in the middle. At most 8 MiB and PictureCheck::kMaxSide
    // pixels on a side. It is decoded off the game thread (PictureDecoder), charged to `budget` (the feed's, may be
    // nullptr), no larger than `slot` needs (its size on screen in pixels; 0: the picture's own size); the sprite
    // keeps the picture's own size in world units. Only the texture is made on the game thread, which needs the
    // render service.
    RequestId FetchPicture(const std::string& configuredFeedUrl, const std::string& reference, glm::ivec2 slot,
                           std::shared_ptr<PictureBudget> budget, PictureDone done);
    bool Cancel(RequestId id);

    // The feed address as fetched: the configured one with a relative file URL made absolute.
    std::string Resolve(const std::string& configuredUrl) const;

    // Keeps the last good copy of every feed and picture fetched over the network in `folder` (FeedCache), from
    // now on: a picture that fails to download is then made from its kept copy. Without it nothing is kept.
    void UseCache(const std::filesystem::path& folder, std::uintmax_t capBytes);
    FeedCache* Cache() const { return m_cache.get(); }
    // The feed loaders keep a feed once it has passed all their checks, and read the kept copy when the feed fails.
    // Feeds read from files are never copied (they are on the disk already).
    void KeepFeed(const std::string& configuredUrl, const std::string& body);
    std::optional<std::string> KeptFeed(const std::string& configuredUrl) const;

    // Limits of the requests made from now on (tests shorten the timeouts). allowFile is decided per request.
    void SetLimits(const HttpOptions& text, const HttpOptions& image);

private:
    HttpClient& Http();
    PictureDecoder& Decoder();
    // Completes `done` with a refusal through the queue, as a refused request would.
    RequestId Refuse(const std::string& why, HttpClient::Completion done);

    std::filesystem::path m_assetRoot;
    HttpOptions m_text = HttpOptions::Text();
    HttpOptions m_image = HttpOptions::Image();
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<PictureDecoder> m_decoder;
    std::shared_ptr<FeedCache> m_cache; // shared with the decoder's worker, which keeps pictures
};

} // namespace sudsy
