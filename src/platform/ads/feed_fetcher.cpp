#include "platform/ads/feed_fetcher.h"

#include "platform/ads/feed_address.h"
#include "platform/ads/picture_check.h"
#include "platform/device/build_settings.h"
#include "platform/net/main_thread_queue.h"
#include "platform/net/url.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite.h"
#include "platform/scene/engine.h"

namespace sudsy {

FeedFetcher::FeedFetcher(std::filesystem::path assetRoot) : m_assetRoot(std::move(assetRoot)) {}

// The client goes first: it joins its worker and drops completions not yet run.
FeedFetcher::~FeedFetcher() {
    m_http.reset();
}

FeedFetcher* FeedFetcher::Current() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetService<FeedFetcher>() : nullptr;
}

HttpClient& FeedFetcher::Http() {
    if (!m_http) {
        m_http = std::make_unique<HttpClient>(MainThreadQueue::Get());
    }
    return *m_http;
}

void FeedFetcher::SetLimits(const HttpOptions& text, const HttpOptions& image) {
    m_text = text;
    m_image = image;
}

std::string FeedFetcher::Resolve(const std::string& configuredUrl) const {
    return BuildSettings::ResolveFeedAddress(TrimWhiteSpace(configuredUrl), m_assetRoot);
}

RequestId FeedFetcher::Refuse(const std::string& why, TextDone done) {
    HttpResult result;
    result.error = why;
    // Through the queue like every other completion. Nothing of the fetcher is touched, so no liveness check.
    MainThreadQueue::Get().Post([done = std::move(done), result = std::move(result)] { done(result); });
    return 0;
}

RequestId FeedFetcher::FetchFeed(const std::string& configuredUrl, TextDone done) {
    HttpOptions options = m_text;
    options.allowFile = true;
    return Http().Get(Resolve(configuredUrl), options, std::move(done));
}

RequestId FeedFetcher::FetchPicture(const std::string& configuredFeedUrl, const std::string& reference,
                                    PictureDone done) {
    const FeedReference ref = ResolveFeedReference(Resolve(configuredFeedUrl), reference);
    auto decode = [done = std::move(done), name = ref.url](const HttpResult& result) {
        if (!result.ok) {
            done(nullptr, result.error);
            return;
        }
        const auto* data = reinterpret_cast<const std::uint8_t*>(result.body.data());
        const std::span<const std::uint8_t> bytes(data, result.body.size());
        if (std::string why = PictureCheck::Refusal(bytes); !why.empty()) {
            done(nullptr, why);
            return;
        }
        RenderService* render = RenderService::Current();
        if (render == nullptr) {
            done(nullptr, "no renderer to make the picture's texture");
            return;
        }
        std::string error;
        std::shared_ptr<Sprite> sprite = render->Device().Assets().SpriteFromBytes(bytes, name, error);
        if (!sprite) {
            done(nullptr, error.empty() ? "picture cannot be decoded" : error);
            return;
        }
        done(std::move(sprite), {});
    };
    if (!ref.refusal.empty()) {
        return Refuse("Refused picture address \"" + UrlForLog(TrimWhiteSpace(reference)) + "\": " + ref.refusal,
                      std::move(decode));
    }
    HttpOptions options = m_image;
    options.allowFile = ref.allowFile;
    return Http().Get(ref.url, options, std::move(decode));
}

bool FeedFetcher::Cancel(RequestId id) {
    return id != 0 && m_http && m_http->Cancel(id);
}

} // namespace sudsy
