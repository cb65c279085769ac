/*
 * Runs the screen where the player picks a bike and then a track. The handlers ask the event
 * system which object is pressed, parse its name as an index and keep the number in Prefs. Awake
 * resets the race values, then Start reads the store to set up the locks, the coin total and the
 * open tracks. Unlock spends from that total and hides the lock. CarSelection swaps the two pages,
 * and MapSelection leaves for the race scene.
 */
#include "race/selection/selection.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "ads/admob_manager.h"
#include "core/coin_total.h"
#include "core/pref_keys.h"
#include "flow/load_scene_control.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace sudsy {
namespace {

constexpr const char* kRaceScene = "Level1";

// A bike or track button's index: its name in decimal; nullopt (logged) for any other name.
std::optional<int> ButtonIndex(const GameObject* button) {
    if (button == nullptr) {
        Log::Error("Selection: no button was pressed");
        return std::nullopt;
    }
    const std::string& name = button->Name();
    int index = 0;
    // The whole name has to be consumed: "3" gives 3, while "3a" stops early, an empty name
    // reports an error and "-1" parses but fails the range test. Callers then return without
    // storing a choice.
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (error != std::errc() || end != name.data() + name.size() || index < 0) {
        Log::Error("Selection: the button \"" + name + "\" is not named by its index");
        return std::nullopt;
    }
    return index;
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* target = object.get()) {
        target->SetActive(active);
    }
}

void ShowTotal(const Ref<Text>& label) {
    if (Text* text = label.get()) {
        text->text = std::to_string(CoinTotal::Get());
    }
}

// Three lives, no race coins, the checkpoint at the start.
void ResetRace() {
    Prefs::Batch([] {
        Prefs::SetInt(PrefKeys::kCoins, 0);
        Prefs::SetFloat(PrefKeys::kCheckpointX, 0.0f);
        Prefs::SetFloat(PrefKeys::kCheckpointY, 0.0f);
        Prefs::SetFloat(PrefKeys::kCheckpointZ, 0.0f);
        Prefs::SetInt(PrefKeys::kTotalLife, 3);
    });
}

// A lock's unlock flag: its parent's name followed by its own.
std::string LockKey(const GameObject& lock) {
    const Transform* parent = lock.GetTransform().Parent();
    return PrefKeys::ItemUnlocked(parent != nullptr ? parent->GetGameObject().Name() : "", lock.Name());
}

void RemoveBanner() {
    if (AdMobManager* ads = AdMobManager::Instance.get()) {
        ads->RemoveBannerAd();
    }
}

} // namespace

void Selection::describe(TypeInfo<Selection>& t) {
    t.field("carPanel", &Selection::carPanel)
        .field("MapPanel", &Selection::MapPanel)
        .field("CarScroller", &Selection::CarScroller)
        .field("LevelScroller", &Selection::LevelScroller)
        .field("LevelButtons", &Selection::LevelButtons)
        .doc("Made interactable up to the stored \"MapNumber\" when the screen starts.")
        .field("TotalCoins", &Selection::TotalCoins)
        .field("locks", &Selection::locks)
        .doc("Lock overlays, each a button bound to Unlock(price); its key is its parent's name + its own name.")
        .field("loadCtrl", &Selection::loadCtrl)
        .field("Left", &Selection::Left)
        .field("Right", &Selection::Right)
        .field("StartPoint", &Selection::StartPoint)
        .field("EndPoint", &Selection::EndPoint)
        .field("ExitPanel", &Selection::ExitPanel)
        .doc("Shown by the Back key; leave it unset where the surviving exit question answers the key.")
        .field("soundOn", &Selection::soundOn)
        .field("SoundOff", &Selection::SoundOff)
        .field("EnoughCoins", &Selection::EnoughCoins)
        .doc("The not-enough-coins notice.")
        .field("unlockSound", &Selection::unlockSound)
        .method("CarSelection", &Selection::CarSelection)
        .doc("\"BikeNumber\" = the pressed button's name; the track page replaces the bike page.")
        .method("MapSelection", &Selection::MapSelection)
        .doc("\"bgNumber\" = the pressed button's name; the race loads through the transition.")
        .method("MapSelection1", &Selection::MapSelection1)
        .doc("Loads the scene named like the last chosen track button.")
        .method("Level1", &Selection::Level1)
        .method("Unlock", &Selection::Unlock)
        .doc("Buys the pressed lock for this many coins, or shows the not-enough-coins notice.")
        .method("Sound", &Selection::Sound)
        .method("SrollRight", &Selection::SrollRight)
        .method("SrollLeft", &Selection::SrollLeft)
        .method("menu", &Selection::menu)
        .method("menu1", &Selection::menu1)
        .method("MoreGame", &Selection::MoreGame)
        .doc("The store's developer page: put it behind the grown-up question.")
        .method("GameExit", &Selection::GameExit)
        .about("The selection screen: a page of bikes, then a page of tracks; choosing a track loads \"Level1\" "
               "through the transition. Locked bikes and tracks are bought with coins from the total (coins and "
               "unlock in one store write). Entering it restores three lives and clears the race coins and the "
               "checkpoint.");
}

void Selection::Awake() {
    Time::SetTimeScale(1.0f);
    if (AdMobManager* ads = AdMobManager::Instance.get()) {
        ads->ShowBannerAd();
    }
    ResetRace();
    ScreenKit::PlaceMarkers(StartPoint, EndPoint);
}

void Selection::Start() {
    Time::SetTimeScale(1.0f);
    for (const Ref<GameObject>& lock : locks) {
        if (GameObject* overlay = lock.get()) {
            // An overlay shows while its flag is 0, which is also what a flag never stored reads
            // as. Items already bought have their overlay hidden here.
            overlay->SetActive(Prefs::GetInt(LockKey(*overlay), 0) == 0);
        }
    }
    ShowTotal(TotalCoins);
    m_sound.Collect();
    Prefs::SetInt(PrefKeys::kCarNumber, 1);
    SetActive(carPanel, true);
    SetActive(MapPanel, false);
    // Caps the count so the loop cannot run past the list: with 10 buttons and a stored 4, buttons
    // 0 to 3 open; a stored 15 opens 10. Zero or a negative number opens none. Buttons beyond the
    // count are not disabled here, so they keep the state the scene gave them.
    const int open = std::min(static_cast<int>(LevelButtons.size()), Prefs::GetInt(PrefKeys::kMapNumber, 0));
    for (int i = 0; i < open; ++i) {
        if (GameObject* level = LevelButtons[static_cast<std::size_t>(i)].get()) {
            if (Button* button = level->GetComponent<Button>()) {
                button->interactable = true;
            }
        }
    }
}

void Selection::Update() {
    ScreenKit::ShowOnBack(ExitPanel);
}

void Selection::OnDestroy() {
    m_sound.Restore();
}

void Selection::CarSelection() {
    // The index is checked before anything is stored, so a badly named button leaves both the
    // saved bike and the visible page as they were.
    const std::optional<int> bike = ButtonIndex(ScreenKit::PressedButton());
    if (!bike) {
        return;
    }
    Prefs::SetInt(PrefKeys::kBikeNumber, *bike);
    SetActive(carPanel, false);
    SetActive(MapPanel, true);
}

void Selection::MapSelection() {
    GameObject* pressed = ScreenKit::PressedButton();
    const std::optional<int> track = ButtonIndex(pressed);
    if (!track) {
        return;
    }
    // Remembered for MapSelection1, which uses the button's name as a scene name.
    lastTrackButton = pressed;
    Prefs::SetInt(PrefKeys::kBgNumber, *track);
    // Awake already did this on entry; repeating it at the moment of choice means the race loads
    // with three lives, no race coins and a cleared checkpoint whatever was written in between.
    ResetRace();
    RemoveBanner();
    // The transition is optional. Without it the scene loads directly, so an unset reference costs
    // the effect but not the race.
    if (LoadSceneControl* transition = loadCtrl.get()) {
        transition->LoadScene(kRaceScene);
    } else {
        Log::Info("Selection: Load Ctrl Not Set; loading the race at once");
        SceneManager::LoadScene(kRaceScene);
    }
}

void Selection::MapSelection1() {
    RemoveBanner();
    // Empty until MapSelection has accepted a track, and also once that button is gone. A button
    // named "2" loads the scene "2", unlike MapSelection, which loads the fixed race scene.
    if (GameObject* track = lastTrackButton.get()) {
        SceneManager::LoadScene(track->Name());
    } else {
        Log::Info("Selection: no track chosen yet");
    }
}

void Selection::Level1() {
    SceneManager::LoadScene(kRaceScene);
}

void Selection::Unlock(int Coins) {
    // The price comes from the button's binding but the item comes from the pressed object, so the
    // lock overlay itself must be the selected button for the right key to be built.
    GameObject* lock = ScreenKit::PressedButton();
    if (lock == nullptr) {
        Log::Error("Selection: Unlock without a pressed lock");
        return;
    }
    const std::string key = LockKey(*lock);
    if (Prefs::GetInt(key, 0) != 0) {
        // Bought already (a second tap before the lock went): nothing more to pay.
        lock->SetActive(false);
        return;
    }
    // With 300 coins and a price of 500 the notice shows and nothing is spent; a total equal to
    // the price is enough. A negative price skips this test and is left to Spend to answer.
    if (Coins >= 0 && CoinTotal::Get() < Coins) {
        SetActive(EnoughCoins, true);
        return;
    }
    // The unlock flag is written inside the callback so that it joins the spending in one store
    // write; setting it afterwards could leave coins gone and the item still locked. If Spend
    // returns false, the sound, the label and the lock stay untouched.
    if (!CoinTotal::Spend(Coins, [&] { Prefs::SetInt(key, 1); })) {
        return;
    }
    if (AudioSource* sound = unlockSound.get()) {
        sound->Play();
    }
    ShowTotal(TotalCoins);
    lock->SetActive(false);
}

void Selection::Sound() {
    m_sound.Toggle(isSoundOff, soundOn, SoundOff);
}

void Selection::SrollRight() {
    ScrollRect* tracks = LevelScroller.get();
    if (tracks == nullptr) {
        return;
    }
    const float position = tracks->HorizontalNormalizedPosition();
    // The stops are 0.098, 0.55 and 1. From 0.098 a press goes to 0.55, and from there to 1. The
    // threshold sits just under the middle stop, so a position read back slightly below 0.55 still
    // counts as having reached it. A negative position does nothing.
    if (position >= 0.54f) {
        SetScroll(1.0f);
    } else if (position >= 0.0f) {
        SetScroll(0.55f);
    }
}

void Selection::SrollLeft() {
    ScrollRect* tracks = LevelScroller.get();
    if (tracks == nullptr) {
        return;
    }
    const float position = tracks->HorizontalNormalizedPosition();
    // Mirrors SrollRight with the threshold just above the middle stop: from 1 a press goes to
    // 0.55, and from 0.55 to 0.098. Positions above 1.2 are ignored.
    if (position <= 0.56f) {
        SetScroll(0.098f);
    } else if (position <= 1.2f) {
        SetScroll(0.55f);
    }
}

void Selection::SetScroll(float position) {
    // Both pages move together, although the callers read the position from LevelScroller alone.
    // With LevelScroller unset, the scroll buttons therefore leave the bike page still too.
    for (const Ref<ScrollRect>& view : {CarScroller, LevelScroller}) {
        if (ScrollRect* scroller = view.get()) {
            scroller->SetHorizontalNormalizedPosition(position);
        }
    }
}

void Selection::menu() {
    Time::SetTimeScale(1.0f);
    SceneManager::LoadScene("menu");
}

void Selection::menu1() {
    menu();
}

void Selection::MoreGame() {
    ScreenKit::OpenDeveloperPage();
}

void Selection::GameExit() {
    ScreenKit::Quit();
}

} // namespace sudsy
