/*
 * Drives the upgrade screen, where plus and minus buttons move the bike's speed, rotation and
 * brake through fixed levels. The six handlers differ just in the table, direction and label they
 * hand to Step, which does the reading, limiting, storing and display. Start writes the lowest
 * level of each upgrade before any press, so Step begins from a known level. Prefs holds the
 * levels; the screen keeps no copy of its own.
 */
#include "race/selection/ui_manager.h"

#include <string>

#include "ads/admob_manager.h"
#include "flow/load_scene_control.h"
#include "platform/device/build_settings.h"
#include "platform/device/url_opener.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"

namespace sudsy {

void UIManager::describe(TypeInfo<UIManager>& t) {
    t.field("newScrollBar", &UIManager::newScrollBar)
        .field("StartPoint", &UIManager::StartPoint)
        .field("EndPoint", &UIManager::EndPoint)
        .field("ExitPanel", &UIManager::ExitPanel)
        .doc("Shown by the Back key; leave it unset where the surviving exit question answers the key.")
        .field("soundOn", &UIManager::soundOn)
        .field("SoundOff", &UIManager::SoundOff)
        .field("CurrentValue1", &UIManager::CurrentValue1)
        .doc("Shows the speed after a press.")
        .field("CurrentValue2", &UIManager::CurrentValue2)
        .doc("Shows the rotation after a press.")
        .field("CurrentValue3", &UIManager::CurrentValue3)
        .doc("Shows the brake after a press.")
        .field("loadCtrl", &UIManager::loadCtrl)
        .field("myScrollRect", &UIManager::myScrollRect)
        .field("Left", &UIManager::Left)
        .field("Right", &UIManager::Right)
        .field("coin1", &UIManager::coin1)
        .field("coin2", &UIManager::coin2)
        .field("coin3", &UIManager::coin3)
        .method("plus1", &UIManager::plus1)
        .doc("Speed one level up (200, 300, 400).")
        .method("Minus", &UIManager::Minus)
        .method("plus2", &UIManager::plus2)
        .doc("Rotation one level up (10, 12, 14).")
        .method("Minus2", &UIManager::Minus2)
        .method("plus3", &UIManager::plus3)
        .doc("Brake one level up (14, 16, 18).")
        .method("Minus3", &UIManager::Minus3)
        .method("Sound", &UIManager::Sound)
        .method("Selection", &UIManager::Selection)
        .method("GotoSelection", &UIManager::GotoSelection)
        .method("setScroll", &UIManager::setScroll)
        .method("scrollValue", &UIManager::scrollValue)
        .method("RateUs", &UIManager::RateUs)
        .doc("This game's store page: put it behind the grown-up question.")
        .method("MoreGame", &UIManager::MoreGame)
        .doc("The store's developer page: put it behind the grown-up question.")
        .method("GameExit", &UIManager::GameExit)
        .about("The upgrade screen: plus and minus for the bike's speed, rotation and brake, each within its levels. "
               "The upgrades start from the lowest levels whenever the screen starts; the bike reads them when it "
               "wakes.");
}

void UIManager::Awake() {
    Time::SetTimeScale(1.0f);
    ScreenKit::PlaceMarkers(StartPoint, EndPoint);
}

void UIManager::Start() {
    Time::SetTimeScale(1.0f);
    if (AdMobManager* ads = AdMobManager::Instance.get()) {
        ads->ShowBannerAd();
    }
    // Scrolls at once and again when the coroutine's delay has passed, so the bar ends at 1 even
    // if something moves it in between.
    ScrollToEnd();
    StartCoroutine("scrollValue");
    m_sound.Collect();
    // Levels chosen on an earlier visit are overwritten here. The value labels are not touched, so
    // they keep their authored text until a press on their upgrade.
    Prefs::Batch([] {
        for (const UpgradeLevels* levels : {&kSpeedLevels, &kRotationLevels, &kBrakeLevels}) {
            Prefs::SetInt(levels->key, levels->lowest);
        }
    });
}

void UIManager::Update() {
    ScreenKit::ShowOnBack(ExitPanel);
}

void UIManager::OnDestroy() {
    m_sound.Restore();
}

void UIManager::Step(const UpgradeLevels& levels, int direction, const Ref<Text>& label) {
    // Read through the table rather than straight from Prefs, so an odd stored number is first
    // brought to a valid level.
    const int stored = levels.Stored();
    int value = stored + direction * levels.step;
    // The ends are held, not wrapped. For speed, plus takes 200 to 300 and leaves 400 at 400,
    // while minus leaves 200 at 200. From a level of the table the result is again a level of the
    // table.
    if (direction > 0 && stored >= levels.highest) {
        value = levels.highest;
    } else if (direction < 0 && stored <= levels.lowest) {
        value = levels.lowest;
    }
    Prefs::SetInt(levels.key, value);
    if (Text* text = label.get()) {
        // Shows what the store returns after the write, so the label and the saved level agree. A
        // missing label does not stop the upgrade from being stored.
        text->text = std::to_string(Prefs::GetInt(levels.key, 0));
    }
}

void UIManager::plus1() {
    Step(kSpeedLevels, 1, CurrentValue1);
}

void UIManager::Minus() {
    Step(kSpeedLevels, -1, CurrentValue1);
}

void UIManager::plus2() {
    Step(kRotationLevels, 1, CurrentValue2);
}

void UIManager::Minus2() {
    Step(kRotationLevels, -1, CurrentValue2);
}

void UIManager::plus3() {
    Step(kBrakeLevels, 1, CurrentValue3);
}

void UIManager::Minus3() {
    Step(kBrakeLevels, -1, CurrentValue3);
}

void UIManager::Sound() {
    m_sound.Toggle(isSoundOff, soundOn, SoundOff);
}

void UIManager::Selection() {
    // The levels were saved on each press, so leaving needs no extra save. The scene loads
    // directly, without the transition.
    SceneManager::LoadScene("Selection");
}

void UIManager::GotoSelection() {
    Selection();
}

void UIManager::setScroll() {
    ScrollToEnd();
    StartCoroutine("scrollValue");
}

Routine UIManager::scrollValue() {
    // The wait makes this a late second scroll; both callers have already scrolled once before
    // starting it.
    co_await WaitForSeconds{0.3f};
    ScrollToEnd();
}

void UIManager::ScrollToEnd() {
    if (Scrollbar* bar = newScrollBar.get()) {
        bar->SetValue(1.0f);
    }
}

void UIManager::RateUs() {
    UrlOpener::Open(BuildSettings::StorePageUrl());
}

void UIManager::MoreGame() {
    ScreenKit::OpenDeveloperPage();
}

void UIManager::GameExit() {
    ScreenKit::Quit();
}

} // namespace sudsy
