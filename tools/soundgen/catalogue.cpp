/*
 * Builds the list of clips, each pairing an output file name with a recipe, a kind and a target
 * peak, and turns an entry into finished samples. Catalogue::All hands out the list, and nothing
 * is synthesised until Catalogue::Render calls the entry's make. The recipes only shape the sound;
 * the closing steps on DC, edges and level are done here, in one order for every clip.
 */
#include "catalogue.h"

#include <stdexcept>

#include "effects.h"
#include "effects_feedback.h"
#include "effects_dressup.h"
#include "effects_kitchen.h"
#include "effects_carwash.h"
#include "effects_race.h"
#include "effects_selection.h"
#include "effects_workshop.h"
#include "music.h"

namespace sudsy::soundgen {

namespace {

// One-shots peak at -3 dBFS; steady loops sit lower since they play on under everything; music lower still.
constexpr double kEffectPeak = -3.0;
constexpr double kLoopPeak = -6.0;
constexpr double kMusicPeak = -8.0;
// Long tonal one-shots (a whistle, a squeak) would sound far louder than clicks at the same peak.
constexpr double kOneShotRmsCap = -14.0;

std::vector<ClipSpec> Build() {
    using namespace effects;
    // Each of these lambdas fixes kind and peak together, so a new row needs only a file name and
    // a recipe.
    const auto oneShot = [](std::string file, Clip (*make)()) {
        return ClipSpec{std::move(file), ClipKind::OneShot, kEffectPeak, make};
    };
    const auto loop = [](std::string file, Clip (*make)()) {
        return ClipSpec{std::move(file), ClipKind::Loop, kLoopPeak, make};
    };
    const auto music = [](std::string file, Song (*song)()) {
        // The Song function is captured and called only when make runs, so listing a tune does not
        // render it.
        return ClipSpec{std::move(file), ClipKind::Music, kMusicPeak, [song] { return RenderSong(song()); }};
    };
    std::vector<ClipSpec> all{
        oneShot("button_click.wav", ButtonClick),
        oneShot("settings_click.wav", SettingsClick),
        oneShot("reveal.wav", Reveal),
        oneShot("drop.wav", Drop),
        loop("fire_loop.wav", Fire),
        oneShot("level_finish.wav", LevelFinish),
        loop("fx_water_loop.wav", Water),
        oneShot("fx_spray.wav", Spray),
        loop("fx_scrub_loop.wav", Scrub),
        oneShot("fx_squeak.wav", Squeak),
        oneShot("fx_sparkle.wav", Sparkle),
        oneShot("fx_pop.wav", Pop),
        oneShot("fx_bubbles.wav", Bubbles),
        oneShot("fx_whoosh.wav", Whoosh),
        oneShot("fx_ding.wav", Ding),
        oneShot("fx_drip.wav", Drip),
        oneShot("fx_boing.wav", Boing),
        oneShot("fx_ratchet.wav", Ratchet),
        loop("fx_sizzle_loop.wav", Sizzle),
        oneShot("fx_wipe.wav", Wipe),
        oneShot("fx_success.wav", Success),
        oneShot("star.wav", Star),
        oneShot("burst.wav", Burst),
        oneShot("jump.wav", Jump),
        oneShot("slide.wav", Slide),
        oneShot("coin.wav", Coin),
        loop("engine_loop.wav", Engine),
        music("bgm_home.wav", HomeTune),
        music("bgm_level.wav", LevelTune),
        music("bgm_race.wav", RaceTune),
        // Feedback for the drag activities.
        oneShot("fx_try_again.wav", TryAgain),
        // The kitchen.
        loop("fx_chop_loop.wav", Chop),
        loop("fx_pour_loop.wav", Pour),
        loop("fx_whisk_loop.wav", Whisk),
        loop("fx_munch_loop.wav", Munch),
        oneShot("fx_timer_ding.wav", TimerDing),
        oneShot("fx_bin_lid.wav", BinLid),
        oneShot("fx_foam.wav", Foam),
        oneShot("fx_towel.wav", Towel),
        oneShot("race_crash.wav", RaceCrash),
        loop("race_meadow_loop.wav", MeadowAmbience),
        loop("race_beach_loop.wav", BeachAmbience),
        loop("race_snow_loop.wav", SnowAmbience),
        // The workshop.
        loop("fx_ratchet_loop.wav", RatchetLoop),
        loop("fx_hammer_loop.wav", HammerLoop),
        loop("fx_paint_loop.wav", PaintLoop),
        oneShot("fx_clank.wav", Clank),
        oneShot("fx_horn.wav", Horn),
        // The dress-up.
        oneShot("fx_camera.wav", Camera),
        // The race's selection screen.
        oneShot("race_unlock.wav", Unlock),
    };
    for (int i = 0; i < kVoiceBlips; ++i) {
        // Captures i by value, since the recipe runs after the loop has ended. File numbers start
        // at 1 while VoiceBlip counts from 0, so i = 0 yields voice_blip_1.wav.
        all.push_back({"voice_blip_" + std::to_string(i + 1) + ".wav", ClipKind::OneShot, kEffectPeak,
                       [i] { return VoiceBlip(i); }});
    }
    return all;
}

} // namespace

const std::vector<ClipSpec>& Catalogue::All() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<ClipSpec> all = Build();
    return all;
}

Clip Catalogue::Render(const ClipSpec& spec) {
    Clip clip = spec.make();
    // Music counts as looping here, so a song must also render into a loop clip. On a mismatch
    // RemoveDc and Fade, which go by the clip's own flag, would take the wrong branch.
    if (clip.IsLoop() != (spec.kind != ClipKind::OneShot)) {
        throw std::logic_error(spec.file + ": recipe and catalogue disagree on whether it loops");
    }
    clip.RemoveDc();
    clip.Fade(0.002, 0.01);
    // Comes after the filter and the fade because both can change the peak.
    clip.NormalisePeak(spec.peakDb);
    if (spec.kind == ClipKind::OneShot) {
        // Runs last, as it may pull the peak back below kEffectPeak. A steady sine peaking at -3
        // dBFS has an RMS of about -6 dB, so it is turned down by 8 dB and ends up peaking near
        // -11 dBFS.
        clip.LimitRms(kOneShotRmsCap);
    }
    return clip;
}

} // namespace sudsy::soundgen
