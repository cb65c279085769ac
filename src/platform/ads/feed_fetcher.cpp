/*
 * Downloads promotion feeds and their pictures, and turns the pictures into sprites.
 * FetchPicture() resolves the reference, downloads it, passes the bytes to the decoder under the
 * same request id and ends in MakeSprite(), which creates the texture. If a picture's download
 * fails, a copy from the optional cache takes its place. Feeds are handed over as text, and it is
 * up to the caller to use KeepFeed() and KeptFeed(). Completions arrive through the main-thread
 * queue.
 */
#include "platform/ads/feed_fetcher.h"

#include <SDL.h>

#include "platform/ads/feed_address.h"
#include "platform/ads/feed_cache.h"
#include "platform/ads/picture_check.h"
#include "platform/ads/picture_decoder.h"
#include "platform/device/build_settings.h"
#include "platform/log/log.h"
#include "platform/net/main_thread_queue.h"
#include "platform/net/url.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite.h"
#include "platform/scene/engine.h"

namespace sudsy {

FeedFetcher::FeedFetcher(std::filesystem::path assetRoot) : m_assetRoot(std::move(assetRoot)) {}

// The client and the decoder go first: they join their workers and drop completions not yet run.
FeedFetcher::~FeedFetcher() {
    m_http.reset();
    m_decoder.reset();
}

FeedFetcher* FeedFetcher::Current() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetService<FeedFetcher>() : nullptr;
}

// Made on first use. Cancel() looks at m_http directly so that it does not create a client that
// has nothing to cancel.
HttpClient& FeedFetcher::Http() {
    if (!m_http) {
        m_http = std::make_unique<HttpClient>(MainThreadQueue::Get());
    }
    return *m_http;
}

PictureDecoder& FeedFetcher::Decoder() {
    if (!m_decoder) {
        m_decoder = std::make_unique<PictureDecoder>(MainThreadQueue::Get());
    }
    return *m_decoder;
}

// Shared ownership lets picture requests already under way finish with the cache they started
// with, even if it is replaced here.
void FeedFetcher::UseCache(const std::filesystem::path& folder, std::uintmax_t capBytes) {
    m_cache = std::make_shared<FeedCache>(folder, capBytes);
}

namespace {

bool IsFileUrl(const std::string& url) {
    return url.rfind("file:", 0) == 0;
}

} // namespace

// Stored under the resolved address, the same key KeptFeed() looks up. Nothing is kept before
// UseCache() has been called, nor for a file feed, which is already local.
void FeedFetcher::KeepFeed(const std::string& configuredUrl, const std::string& body) {
    const std::string url = Resolve(configuredUrl);
    if (m_cache && !IsFileUrl(url)) {
        m_cache->Keep(FeedCache::Kind::Feed, url, body);
    }
}

std::optional<std::string> FeedFetcher::KeptFeed(const std::string& configuredUrl) const {
    const std::string url = Resolve(configuredUrl);
    return m_cache && !IsFileUrl(url) ? m_cache->Find(FeedCache::Kind::Feed, url) : std::nullopt;
}

// Every fetch starts from its own copy of these options, so a change applies to later requests.
void FeedFetcher::SetLimits(const HttpOptions& text, const HttpOptions& image) {
    m_text = text;
    m_image = image;
}

// Trimmed first, so that stray white space in the configured text ends up neither in the request
// nor in the cache key.
std::string FeedFetcher::Resolve(const std::string& configuredUrl) const {
    return BuildSettings::ResolveFeedAddress(TrimWhiteSpace(configuredUrl), m_assetRoot);
}

RequestId FeedFetcher::Refuse(const std::string& why, HttpClient::Completion done) {
    HttpResult result;
    result.error = why;
    // Through the queue like every other completion. Nothing of the fetcher is touched, so no liveness check.
    MainThreadQueue::Get().Post([done = std::move(done), result = std::move(result)] { done(result); });
    // Cancel() turns 0 away, so a refusal cannot be cancelled and its completion still arrives.
    return 0;
}

RequestId FeedFetcher::FetchFeed(const std::string& configuredUrl, TextDone done) {
    HttpOptions options = m_text;
    // A feed's address is passed in by the caller, so it may name a local file. Picture addresses
    // come out of the feed's text and get this permission only from ResolveFeedReference().
    options.allowFile = true;
    return Http().Get(Resolve(configuredUrl), options, std::move(done));
}

namespace {

// On the game thread: the texture of a decoded picture, as a sprite as large in world units as the picture itself.
void MakeSprite(DecodedPicture picture, const std::string& name, const FeedFetcher::PictureDone& done) {
    for (const std::string& warning : picture.warnings) {
        Log::Info("Picture " + UrlForLog(name) + ": " + warning);
    }
    // Each way out from here calls `done` once, with either a sprite or null and a reason.
    if (!picture.surface) {
        done(nullptr, picture.error);
        return;
    }
    const SDL_Surface& surface = *picture.surface;
    if (surface.w < 1 || surface.h < 1 || surface.w > PictureCheck::kMaxSide || surface.h > PictureCheck::kMaxSide) {
        done(nullptr, "decoded picture of " + std::to_string(surface.w) + " x " + std::to_string(surface.h) +
                          " pixels, over the limit of " + std::to_string(PictureCheck::kMaxSide));
        return;
    }
    RenderService* render = RenderService::Current();
    if (render == nullptr) {
        done(nullptr, "no renderer to make the picture's texture");
        return;
    }
    std::string error;
    std::shared_ptr<Texture> texture = render->Device().CreateTexture(picture.surface.get(), error);
    if (!texture) {
        done(nullptr, error);
        return;
    }
    // The surface may be smaller than the original picture. If one 512 pixels wide was decoded to
    // 128, the default density is scaled by 128 / 512, a quarter, and the sprite is as wide in
    // world units as the full 512 pixels would have been.
    const float pixelsPerUnit =
        Sprite::kDefaultPixelsPerUnit * static_cast<float>(surface.w) / static_cast<float>(picture.pictureSize.x);
    done(std::make_shared<Sprite>(std::move(texture), RectF{}, name, pixelsPerUnit), {});
}

} // namespace

RequestId FeedFetcher::FetchPicture(const std::string& configuredFeedUrl, const std::string& reference, glm::ivec2 slot,
                                    std::shared_ptr<PictureBudget> budget, PictureDone done) {
    const FeedReference ref = ResolveFeedReference(Resolve(configuredFeedUrl), reference);
    // The request's id, known once Get() has returned; its completion never runs before that.
    auto id = std::make_shared<RequestId>(0);
    // Refused addresses and files are never copied.
    std::shared_ptr<FeedCache> cache = ref.refusal.empty() && !IsFileUrl(ref.url) ? m_cache : nullptr;
    auto downloaded = [this, id, slot, cache, budget = std::move(budget), done = std::move(done),
                       name = ref.url](HttpResult result) mutable {
        PictureDecoder::Decoded keep;
        if (result.ok && cache) {
            // Captures the cache and the address but not the fetcher, because the decoder runs
            // this on its worker.
            keep = [cache, name](const std::string& bytes) { cache->Keep(FeedCache::Kind::Picture, name, bytes); };
        } else if (!result.ok) {
            // A refused address has no cache here and goes straight to `done`. A kept copy is
            // decoded with an empty `keep`, so it is not written again and its age for eviction
            // stays the same.
            std::optional<std::string> kept = cache ? cache->Find(FeedCache::Kind::Picture, name) : std::nullopt;
            if (!kept) {
                done(nullptr, result.error);
                return;
            }
            Log::Info("Picture " + UrlForLog(name) + ": " + result.error + "; showing the copy kept offline");
            result.body = std::move(*kept);
        }
        // Under the same id, so that cancelling the request also cancels its decoding.
        Decoder().Decode(
            *id, std::move(result.body), slot, std::move(budget),
            [done = std::move(done), name](DecodedPicture picture) { MakeSprite(std::move(picture), name, done); },
            std::move(keep));
    };
    // A refusal takes the same completion as a failed download, so the caller has one path for
    // both and is not called back inside this method.
    if (!ref.refusal.empty()) {
        return Refuse("Refused picture address \"" + UrlForLog(TrimWhiteSpace(reference)) + "\": " + ref.refusal,
                      std::move(downloaded));
    }
    HttpOptions options = m_image;
    options.allowFile = ref.allowFile;
    *id = Http().Get(ref.url, options, std::move(downloaded));
    return *id;
}

bool FeedFetcher::Cancel(RequestId id) {
    if (id == 0) {
        return false;
    }
    // The id may belong to either stage, so both are asked. The client's answer is stored first
    // because `||` would skip its Cancel() whenever the decoder had already said yes.
    const bool downloading = m_http && m_http->Cancel(id);
    return (m_decoder && m_decoder->Cancel(id)) || downloading;
}

} // namespace sudsy
