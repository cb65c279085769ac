/*
 * Imitates an ad network's interstitials and banners on top of AdsService, which supplies the
 * delays, the full-screen ad and the record of calls and events. LoadInterstitial takes the state
 * from loading to loaded, ShowInterstitial uses it up, and the outcomes reach the game through
 * Send. Initialize has to come first: until then loads fail and no banner is added.
 */
#include "platform/ads/simulated_admob.h"

namespace sudsy {
namespace {

const char* SizeName(AdSize size) {
    return size == AdSize::SmartBanner ? "SmartBanner" : "Banner";
}
const char* PositionName(AdPosition position) {
    return position == AdPosition::TopCenter ? "TopCenter" : "BottomCenter";
}
const char* GenderName(AdGender gender) {
    switch (gender) {
    case AdGender::Male:
        return "male";
    case AdGender::Female:
        return "female";
    case AdGender::Unknown:
        break;
    }
    return "unknown";
}

} // namespace

void SimulatedAdMob::Record(std::string name, std::string detail) {
    m_ads.Record("admob", AdRecord::Kind::Call, std::move(name), std::move(detail));
}

void SimulatedAdMob::Send(const char* eventName, std::string msg) {
    // The closure owns copies of both strings, so it does not depend on the caller's. The handler
    // is looked up when the closure runs, so one replaced before then does not get the event.
    m_ads.Deliver([this, name = std::string(eventName), msg = std::move(msg)] {
        m_ads.Record("admob", AdRecord::Kind::Event, name, msg);
        if (m_handler) {
            m_handler(name, msg);
        }
    });
}

void SimulatedAdMob::SetInterstitialEventHandler(EventHandler handler) {
    Record("SetInterstitialEventHandler");
    m_handler = std::move(handler);
}

void SimulatedAdMob::Initialize(const std::string& bannerId, const std::string& interstitialId) {
    Record("Initialize", bannerId + " " + interstitialId);
    m_initialized = true;
}

void SimulatedAdMob::SetTesting(bool testing) {
    Record("SetTesting", testing ? "true" : "false");
}

void SimulatedAdMob::SetGender(AdGender gender) {
    Record("SetGender", GenderName(gender));
}

void SimulatedAdMob::LoadInterstitial() {
    Record("LoadInterstitial");
    if (!m_initialized) {
        Send(AdMobEvent::kFailedToLoad, "Not initialised");
        return;
    }
    // A repeated request sends no event of its own, and at most one load is pending.
    if (m_loading || m_loaded) {
        return;
    }
    m_loading = true;
    // The delay is read now but the fill only when it has passed, so a setting changed meanwhile
    // decides the outcome.
    m_ads.After(m_ads.Settings().loadDelay, [this] {
        m_loading = false;
        if (!m_ads.Settings().fill) {
            Send(AdMobEvent::kFailedToLoad, "No fill");
            return;
        }
        m_loaded = true;
        Send(AdMobEvent::kLoaded, "");
    });
}

bool SimulatedAdMob::IsInterstitialReady() {
    Record("IsInterstitialReady", m_loaded ? "-> true" : "-> false");
    return m_loaded;
}

void SimulatedAdMob::ShowInterstitial() {
    Record("ShowInterstitial");
    if (!m_loaded) {
        return;
    }
    const bool shown =
        m_ads.ShowFullScreen(FullScreenAd::Interstitial, [this](bool) { Send(AdMobEvent::kClosed, ""); });
    // If the service refuses to show the ad, it stays loaded for another try.
    if (shown) {
        m_loaded = false;
        Send(AdMobEvent::kOpened, "");
    }
}

void SimulatedAdMob::ShowBannerRelative(AdSize size, AdPosition position, int marginY,
                                        const std::string& instanceName) {
    Record("ShowBannerRelative", std::string(SizeName(size)) + " " + PositionName(position) + " " +
                                     std::to_string(marginY) + " " + instanceName);
    if (m_initialized && m_ads.Settings().fill) {
        m_banners.insert(instanceName);
    }
    // Names form a set, so the banner stays up until the last one goes: with "a" and "b" added,
    // removing "a" changes nothing visible and removing "b" hides it.
    m_ads.SetBannerShown(!m_banners.empty());
}

void SimulatedAdMob::RemoveBanner(const std::string& instanceName) {
    Record("RemoveBanner", instanceName);
    m_banners.erase(instanceName);
    m_ads.SetBannerShown(!m_banners.empty());
}

} // namespace sudsy
