/*
 * Runs the simulated ads on three pieces of shared state: a list of timers, the kind of
 * full-screen ad now up, and two views built on first use. After() queues work that
 * PlatformEvents() fires once it is due, while Deliver() sends events through the main-thread
 * queue instead. ShowFullScreen() claims the screen and may start an auto-close timer. A click and
 * that timer both end in CloseFullScreen(), which clears the state before it tells whoever put the
 * ad up.
 */
#include "platform/ads/ads_service.h"

#include <algorithm>

#include "platform/ads/ad_view.h"
#include "platform/ads/feed_fetcher.h"
#include "platform/ads/simulated_admob.h"
#include "platform/ads/simulated_vexa.h"
#include "platform/device/build_settings.h"
#include "platform/log/log.h"
#include "platform/net/main_thread_queue.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/instantiate.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace sudsy {
namespace {

// Has no default case, so a compiler that checks switches over enums can point out a kind added
// later.
const char* Caption(FullScreenAd kind) {
    switch (kind) {
    case FullScreenAd::Interstitial:
        return "Interstitial";
    case FullScreenAd::RewardedVideo:
        return "Rewarded video: watch it to the end for the reward";
    case FullScreenAd::Video:
        return "Video";
    case FullScreenAd::None:
        break;
    }
    return "";
}

// The view sits under its own root canvas.
void SetRootActive(AdView& view, bool active) {
    Transform* root = view.GetTransform().Parent();
    (root != nullptr ? root->GetGameObject() : view.GetGameObject()).SetActive(active);
}

} // namespace

// The networks receive a service that is still under construction: m_timers and m_alive are
// declared after them and do not exist yet. Their constructors may store the reference but must
// not call After() or Deliver() on it.
AdsService::AdsService(const SimulatedAdSettings& settings)
    : m_settings(settings), m_adMob(std::make_unique<SimulatedAdMob>(*this)),
      m_vexa(std::make_unique<SimulatedVexa>(*this)) {}

// Defined here because the unique_ptr members need the complete network types, which the header
// only forward-declares.
AdsService::~AdsService() = default;

AdsService* AdsService::Current() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetService<AdsService>() : nullptr;
}

AdMobBridge& AdsService::AdMob() {
    return *m_adMob;
}

VexaAds& AdsService::Vexa() {
    return *m_vexa;
}

double AdsService::Now() const {
    return Time::RealTimeSinceStart();
}

// A negative delay counts as zero, and even then `fire` does not run inside this call. Ids start
// at 1, which leaves 0 free to mean "no timer" in m_autoClose.
AdsService::TimerId AdsService::After(double seconds, std::function<void()> fire) {
    const TimerId id = m_nextTimer++;
    m_timers.push_back({id, Now() + std::max(0.0, seconds), std::move(fire)});
    return id;
}

// An id that matches no pending timer, such as 0, is ignored.
void AdsService::CancelTimer(TimerId id) {
    std::erase_if(m_timers, [id](const Timer& timer) { return timer.id == id; });
}

void AdsService::Deliver(std::function<void()> event) {
    MainThreadQueue::Get().Post([alive = std::weak_ptr<int>(m_alive), event = std::move(event)] {
        if (alive.lock()) {
            event();
        }
    });
}

void AdsService::Record(const char* network, AdRecord::Kind kind, std::string name, std::string detail) {
    m_recorder.Add({network, kind, std::move(name), std::move(detail), Now()});
}

void AdsService::PlatformEvents() {
    const double now = Now();
    // Fired in due order; a timer started by a firing one waits for a later frame.
    std::vector<Timer> due;
    // Due timers are moved out of the list before the first one fires, because a callback may call
    // After() or CancelTimer(), and changing m_timers during this loop would invalidate its
    // iterators.
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        // The small tolerance keeps a rounding error in the sum of start time and delay from
        // holding a timer back for another frame.
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
    // Stable, so timers due at the same moment fire in the order they were started: with due times
    // 2.0, 1.5 and 1.5 the second fires first, then the third, then the first.
    std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    for (Timer& timer : due) {
        timer.fire();
    }
}

// On a 1920 x 1080 screen the side is 108 and the margin 32.4, so the control starts at x =
// 1779.6, y = 32.4. Below a height of 240 pixels the 24-pixel minimum takes over.
RectF AdsService::CloseControlRect(glm::vec2 screen) {
    const float side = std::max(24.0f, screen.y * kCloseSide);
    const float margin = screen.y * kCloseMargin;
    return {screen.x - margin - side, margin, side, side};
}

RectF AdsService::BannerRect(glm::vec2 screen) {
    return {0.0f, 0.0f, screen.x, screen.y * kBannerHeight};
}

// While `view` still refers to a view, that one is returned and the other arguments are ignored;
// they matter only when a new one is built.
AdView* AdsService::View(Ref<AdView>& view, const char* name, int sortingOrder, bool banner) {
    if (AdView* existing = view.get()) {
        return existing;
    }
    GameObject* root = GameObject::Create(name);
    DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    GameObject* child = root->GetWorld().CreateObject("View", &root->GetTransform());
    AdView* created = child->AddComponent<AdView>();
    created->banner = banner;
    // An ad takes only the touches that land on it.
    created->fingerSized = false;
    RectTransform& rect = created->GetRectTransform();
    // The banner covers the top kBannerHeight of the screen, the full-screen ad all of it.
    rect.SetAnchors({0.0f, banner ? 1.0f - kBannerHeight : 0.0f}, {1.0f, 1.0f});
    // With no size delta the rectangle is exactly its anchor span, which for the banner runs from
    // 0.92 to 1 of the height.
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    if (!banner) {
        GameObject* close = root->GetWorld().CreateObject("Close", &child->GetTransform());
        RectTransform* closeRect = close->AddComponent<RectTransform>();
        const float side = Canvas::kReferenceHeight * kCloseSide;
        // Matches CloseControlRect() in canvas units. The position is that of the control's
        // centre, hence the added half side: 0.03 + 0.05 = 0.08 of the height from the top and
        // right edges.
        const float inset = Canvas::kReferenceHeight * kCloseMargin + side / 2.0f;
        closeRect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        closeRect->SetSizeDelta({side, side});
        closeRect->SetAnchoredPosition({-inset, -inset});
    }
    view = created;
    return created;
}

// When this returns false, `onClosed` is dropped without being called. The view is reused between
// ads, so its title, caption, closing time and click handler are all set again here.
bool AdsService::ShowFullScreen(FullScreenAd kind, std::function<void(bool byPlayer)> onClosed) {
    if (m_showing != FullScreenAd::None || kind == FullScreenAd::None) {
        return false;
    }
    m_showing = kind;
    m_onClosed = std::move(onClosed);
    AdView* view = View(m_fullScreenView, "TestAd", kFullScreenSortingOrder, false);
    view->title = "Test ad";
    view->caption = Caption(kind);
    view->closesAt = -1.0;
    // The view belongs to the scene and can outlive this service, so a late click must find the
    // weak pointer expired before `this` is touched.
    view->onClose = [alive = std::weak_ptr<int>(m_alive), this] {
        if (alive.lock()) {
            ClickClose();
        }
    };
    // Zero or less leaves the ad up until ClickClose(). The timer does the closing, while closesAt
    // only tells the view when that will be. The timer needs no liveness check, since it is
    // destroyed along with the service's list.
    if (m_settings.autoClose > 0.0f) {
        view->closesAt = Now() + m_settings.autoClose;
        m_autoClose = After(m_settings.autoClose, [this] { CloseFullScreen(false); });
    }
    SetRootActive(*view, true);
    return true;
}

bool AdsService::ClickClose() {
    if (m_showing == FullScreenAd::None) {
        return false;
    }
    CloseFullScreen(true);
    return true;
}

// The early return makes a second close harmless, so `onClosed` runs at most once per ad.
void AdsService::CloseFullScreen(bool byPlayer) {
    if (m_showing == FullScreenAd::None) {
        return;
    }
    // If the auto-close timer led here, it has already left the list and this finds nothing to
    // remove.
    CancelTimer(m_autoClose);
    m_autoClose = 0;
    m_showing = FullScreenAd::None;
    if (AdView* view = m_fullScreenView.get()) {
        view->onClose = nullptr;
        SetRootActive(*view, false);
    }
    // Taken out first: the callback may put the next ad up.
    auto onClosed = std::move(m_onClosed);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. This must
    // come before the call, which may store a new callback through ShowFullScreen().
    m_onClosed = nullptr;
    if (onClosed) {
        onClosed(byPlayer);
    }
}

// Hiding a banner that has no view records the state but builds nothing.
void AdsService::SetBannerShown(bool shown) {
    m_bannerShown = shown;
    if (!shown && !m_bannerView.get()) {
        return;
    }
    AdView* view = View(m_bannerView, "TestBannerAd", kBannerSortingOrder, true);
    view->title = "Test banner ad";
    SetRootActive(*view, shown);
}

// One settings object takes both texts in turn, so `overrides` wins where they disagree. An error
// in either is logged and does not stop the installation.
AdsService& InstallAdsServices(Engine& engine, const std::string& overrides) {
    SimulatedAdSettings settings;
    std::string error;
    if (!settings.Apply(BuildSettings::Get().simulatedAds, error)) {
        Log::Error("Build settings: " + error);
    }
    if (!settings.Apply(overrides, error)) {
        Log::Error("--ads: " + error);
    }
    engine.AddService(std::make_unique<FeedFetcher>(engine.AssetRoot()));
    return engine.AddService(std::make_unique<AdsService>(settings));
}

} // namespace sudsy
