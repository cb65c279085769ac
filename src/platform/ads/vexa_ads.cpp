#include "platform/ads/vexa_ads.h"

#include "platform/ads/ads_service.h"
#include "platform/log/log.h"
#include "platform/net/main_thread_queue.h"

namespace sudsy {
namespace {

// No ad service in this engine: never ready; a show with a callback reports failed a frame later.
class InertVexa : public VexaAds {
public:
    void Initialize(const std::string&, bool) override {}
    bool IsReady() override { return false; }
    bool IsReady(const std::string&) override { return false; }
    void Show() override {}
    void Show(const std::string&, ShowOptions options) override {
        if (options.resultCallback) {
            MainThreadQueue::Get().Post(
                [callback = std::move(options.resultCallback)] { callback(ShowResult::Failed); });
        }
    }
};

} // namespace

VexaAds& VexaAds::Instance() {
    if (AdsService* ads = AdsService::Current()) {
        return ads->Vexa();
    }
    static bool logged = false;
    if (!logged) {
        logged = true;
        Log::Info("No ad service: Vexa serves nothing");
    }
    static InertVexa inert;
    return inert;
}

} // namespace sudsy
