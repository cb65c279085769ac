"""The parts every Sudsy scene shares: the sound player, the ad service, the scene transition with its loading and
promotion panels, the settings panel and the more-games panel."""
from scene_kit import (tr, FILL, art, background, bind, button, canvas, comp, corner, image, label, obj, obj_arg, rect,
                       ref, sound)

INK = (0.23, 0.21, 0.38, 1)
WHITE = (1, 1, 1, 1)

EFFECT_CLIPS = ["fx_water_loop", "fx_spray", "fx_scrub_loop", "fx_wipe", "fx_sparkle", "fx_pop", "fx_bubbles",
                "fx_whoosh", "fx_ding", "fx_drip", "fx_boing", "fx_ratchet", "fx_sizzle_loop", "fx_squeak",
                "fx_success",
                # the kitchen
                "fx_chop_loop", "fx_pour_loop", "fx_whisk_loop", "fx_munch_loop",
                # the car wash
                "fx_foam", "fx_towel",
                # the workshop
                "fx_ratchet_loop", "fx_hammer_loop", "fx_paint_loop"]
ONE_SHOTS = ["button_click", "fx_whoosh", "fx_pop", "fx_ding", "star", "coin", "fx_success",
             # A missed drop's soft "try again" (played by name, core/missed_drop.h).
             "fx_try_again",
             # the kitchen
             "fx_timer_ding",
             # the car wash
             "fx_bin_lid",
             # the workshop
             "fx_clank", "fx_horn",
             # the dress-up
             "fx_sparkle", "fx_camera"]
SOUND_INDEX = {name: i for i, name in enumerate(EFFECT_CLIPS)}
MUSIC = ["bgm_home", "bgm_level", "bgm_race"]


def source(name, clip=None, loop=False, volume=1.0, play=False):
    return obj(name, [comp("AudioSource", clip=sound(clip) if clip else None, loop=loop or None, volume=volume,
                           playOnAwake=play)])


def sound_player(music="bgm_home"):
    """The persistent sound player, tagged "Audio". A later scene's copy destroys itself as it wakes."""
    sources = {
        "bgmSrc": source("Music", music, loop=True, volume=0.6, play=True),
        "btnClickSrc": source("Click", "button_click"),
        "settingClickSrc": source("SettingsClick", "settings_click"),
        "revealSrc": source("Reveal", "reveal"),
        "dropSrc": source("Drop", "drop"),
        "fireSrc": source("Fire", "fire_loop", loop=True),
        "levelFinishSrc": source("LevelFinish", "level_finish"),
        "particleSrc1": source("Effect1", loop=True),
        "particleSrc2": source("Effect2"),
        "specialSrc1": source("Special1"),
        "specialSrc2": source("Special2"),
        "starSrc": source("Star", "star"),
        "burstSrc": source("Burst", "burst"),
        "jumpSrc": source("Jump", "jump"),
        "slideSrc": source("Slide", "slide"),
    }
    manager = comp("AudioManager",
                   BGMClips=[sound(n) for n in MUSIC],
                   clips=[sound(n) for n in ONE_SHOTS],
                   particleClips=[sound(n) for n in EFFECT_CLIPS],
                   curBGMId=MUSIC.index(music), BGMvolume=1.0, soundVolume=1.0,
                   **{field: {"object": ref(o), "component": "AudioSource"} for field, o in sources.items()})
    return obj("SoundPlayer", [manager], list(sources.values()), tag="Audio")


def ad_service():
    return obj("AdService", [comp("AdMobManager")])


def transition(ui_root_children):
    """LoadSceneControl with its loading panel and the promotion panel; returns (transition object, ui objects).
    The ui objects go on a canvas drawn above everything else of the scene."""
    loading = background("LoadingPanel", "ui_loading_bg", active=False, raycast=None, children=[
        label("LoadingText", tr("loading.text"), (800, 200), (0, -20), font_size=96, color=INK)])
    transition_obj = obj("Transition", [])
    # Shown on the picture's own white until the picture comes.
    promo_loading = label("PromoLoading", tr("promo.loading"), (900, 120), (0, 0), font_size=56,
                          color=INK)
    promo_bg = obj("PromoBackground", [], active=False)
    picture = image("GamePicture", None, (1160, 720), (0, 0), color=[1, 1, 1, 1])
    frame = image("PromoFrame", "ui_promo_frame", (1300, 860), raycast=False)
    promo = obj("PromotionPanel", [], active=False, rect=FILL)
    loader = obj("PromoFeed", [comp("AdsXMLLoader")])
    close = button("PromoClose", "ui_btn_close", (600, 380), [])
    promo["children"] = [image("PromoDim", "ui_dim", None, color=[1, 1, 1, 0.85], layout=FILL), picture, frame,
                         promo_loading, promo_bg, close, loader]
    promo["components"] = [comp("AdPanelControl", adXmlLdr={"object": ref(loader), "component": "AdsXMLLoader"},
                                loadCtrl={"object": ref(transition_obj), "component": "LoadSceneControl"},
                                loadBG=ref(promo_bg), loadTxt=ref(promo_loading), adBG=ref(promo_bg),
                                gameImg={"object": ref(picture), "component": "Image"})]
    gate = parental_gate("PromoGate", [bind(promo, "AdPanelControl", "ShowAdGame")])
    picture["components"].append(comp("Button", onClick=[bind(gate, "ParentalGate", "Ask")]))
    close["components"][1]["onClick"] = [bind(promo, "AdPanelControl", "CloseAndLoadScene")]
    loader["components"][0]["adPanelCtrl"] = {"object": ref(promo), "component": "AdPanelControl"}
    transition_obj["components"] = [comp("LoadSceneControl", loadPanel=ref(loading),
                                         adPanelCtrl={"object": ref(promo), "component": "AdPanelControl"},
                                         delayTime=0.5)]
    ui_root_children.extend([loading, promo, gate])
    return transition_obj


def sound_facade(tune="bgm_home"):
    """The sound facade of a scene without the settings panel; it switches the music to the scene's own tune."""
    return obj("SettingPanel", [comp("SettingsManager", sceneBGMId=MUSIC.index(tune))], rect=rect((10, 10)))


def settings_panel(home_target=None, tune="bgm_home"):
    """The round settings button in the top-right corner that spins while a row of buttons unfolds below it
    (music, sound, home when a target is given, and tap-to-place). The scene's music is `tune`."""
    panel = obj("SettingPanel", [], rect=corner((1, 1), (100, 180)))
    settings_btn = button("SettingsButton", "ui_btn_settings", (0, 0), [])
    music = button("MusicButton", "ui_btn_music_on", (0, 0), [])
    sound_btn = button("SoundButton", "ui_btn_sound_on", (0, 0), [])
    row_children = [music, sound_btn]
    if home_target is not None:
        row_children.append(button("HomeButton", "ui_btn_home", (0, 0), home_target))
    row_children.append(language_button())
    row_children.append(tap_to_place_button())
    place_in_settings_row(row_children)
    row = obj("SettingsRow", [comp("Animator", controller="anim/settings_row.json")], row_children,
              rect=rect((160, 520), (0, -90), pivot=(0.5, 1)))
    mask = obj("SettingsMask", [], [row], active=False, rect=rect((160, 520), (0, 0)))
    panel["children"] = [mask, settings_btn]
    panel["components"] = [comp("SettingsManager", settingsBtn=ref(settings_btn), btnsMask=ref(mask),
                                btns=ref(row), bgmBtn=ref(music), soundBtn=ref(sound_btn),
                                btnSprs=[art("ui_btn_music_on"), art("ui_btn_music_off"), art("ui_btn_sound_on"),
                                         art("ui_btn_sound_off")],
                                rotSpeed=5.0, sceneBGMId=MUSIC.index(tune))]
    # The stored volumes reach the sound player when the panel is first used.
    settings_btn["components"][1]["onClick"] = [bind(panel, "SettingsManager", "SettingsControl"),
                                                bind(panel, "SettingsManager", "VolumeControl")]
    music["components"][1]["onClick"] = [bind(panel, "SettingsManager", "BGMControl", 1)]
    sound_btn["components"][1]["onClick"] = [bind(panel, "SettingsManager", "SoundControl", 1)]
    return panel


SETTINGS_ROW_DEPTH = 2  # buttons under each other before the row goes on in a column to the left


def place_in_settings_row(buttons):
    """Lays the row's buttons out under the settings button, two to a column, further columns to the left, so that
    the open row stays clear of the buttons in the bottom corners on every screen."""
    for i, b in enumerate(buttons):
        column, place = divmod(i, SETTINGS_ROW_DEPTH)
        b["rect"]["position"] = [-170 * column, -10 - 170 * place]


def language_button():
    """The settings row's language button: the language's own name on a globe; each tap switches to the next."""
    name = label("LanguageName", tr("language.name"), (130, 70), (0, 3), font_size=40, color=INK)
    b = button("LanguageButton", "ui_btn_language", (0, 0), [], children=[name])
    b["components"].append(comp("LanguageButton"))
    b["components"][1]["onClick"] = [bind(b, "LanguageButton", "NextLanguage")]
    return b


def tap_to_place_button():
    """The settings row's tap-to-place switch (a finger tapping): off by default, kept under "TapToPlace"."""
    btn = button("TapPlaceButton", "ui_btn_tap_off", (0, 0), [],
                 extra=[comp("TapToPlaceButton", onSprite=art("ui_btn_tap_on"), offSprite=art("ui_btn_tap_off"))])
    btn["components"][1]["onClick"] = [bind(btn, "TapToPlaceButton", "TapPlaceControl")]
    return btn


def more_games_panel(panel_parent_children):
    """The two-page more-games panel filled from the bundled feed, each icon behind the grown-up question; returns
    the panel."""
    panel = obj("MoreGamesPanel", [], active=False, rect=FILL)
    feed = obj("MoreGamesFeed", [comp("XMLLoader")])
    # The gate hands the icon's number on to ShowMoreGame.
    gate = parental_gate("MoreGamesGate", [bind(panel, "MoreGameControl", "ShowMoreGame")])
    slots, placeholders, icons = [], [], []
    # Nothing clips the strip, so the page that is not shown waits off screen.
    page_offset = 980
    content = obj("MoreGamesStrip", [], rect=rect((2 * page_offset + 1200, 500), (page_offset, -40)))
    for i in range(8):
        page, col = divmod(i, 4)
        x = (-page_offset if page == 0 else page_offset) + (col - 1.5) * 290
        icon = image(f"Icon {i}", None, (200, 200), (0, 0), color=[1, 1, 1, 1], raycast=False)
        wait = image(f"IconLoading {i}", "ui_icon_loading", (240, 240))
        slot = button(f"IconSlot {i}", "ui_icon_slot", (x, 0), [], size=(240, 240), children=[icon, wait])
        slots.append(slot)
        placeholders.append(wait)
        icons.append(icon)
    content["children"] = slots
    start = obj("StripLeft", [], rect=rect((10, 10), (page_offset, -40)))
    end = obj("StripRight", [], rect=rect((10, 10), (-page_offset, -40)))
    dot = image("PageDots", "ui_dots_page1", (120, 40), (0, -330))
    left = button("PageLeft", "ui_btn_back", (-560, -330), [], size=(120, 120))
    right = button("PageRight", "ui_btn_next", (560, -330), [], size=(120, 120))
    close = button("MoreGamesClose", "ui_btn_close", (650, 380), [bind(panel, "GameObject", "SetActive", False)])
    window = image("MoreGamesWindow", "ui_more_games_panel", (1400, 860), (0, 0), children=[
        label("MoreGamesTitle", tr("moregames.title"), (700, 100), (40, 330), font_size=60, color=WHITE),
        content, start, end, dot, left, right, close])
    panel["children"] = [image("MoreGamesDim", "ui_dim", None, color=[1, 1, 1, 0.8], layout=FILL), window, feed]
    panel["components"] = [comp("MoreGameControl", xmlldr={"object": ref(feed), "component": "XMLLoader"},
                                content=ref(content), startPos=ref(start), endPos=ref(end), dot=ref(dot),
                                dotSprs=[art("ui_dots_page1"), art("ui_dots_page2")],
                                smallImgs=[{"object": ref(i), "component": "Image"} for i in icons],
                                loadObjs=[ref(p) for p in placeholders])]
    feed["components"][0]["moregameCtrl"] = {"object": ref(panel), "component": "MoreGameControl"}
    for i, slot in enumerate(slots):
        slot["components"][1]["onClick"] = [bind(gate, "ParentalGate", "AskFor", i)]
    left["components"][1]["onClick"] = [bind(panel, "MoreGameControl", "ShowLeftGroup")]
    right["components"][1]["onClick"] = [bind(panel, "MoreGameControl", "ShowRightGroup")]
    panel_parent_children.extend([panel, gate])
    return panel


def exit_panel():
    """The exit question that the Back key opens on every screen: a root of its own (it survives scene loads),
    drawn above everything."""
    root = obj("ExitQuestion", [], tag="GameController")
    yes = button("ExitYes", "ui_btn_yes", (-160, -170), [bind(root, "ExitPanel", "ExitApplication")])
    no = button("ExitNo", "ui_btn_no", (160, -170), [bind(root, "ExitPanel", "ClosePanel")])
    content = image("ExitWindow", "ui_panel", (1000, 700), (0, 0), children=[
        label("ExitTitle", tr("exit.title"), (800, 100), (0, 256), font_size=60, color=WHITE),
        label("ExitText", tr("exit.text"), (800, 200), (0, 40), font_size=56, color=INK),
        yes, no])
    question = image("ExitBackdrop", "ui_dim", None, color=[1, 1, 1, 0.85], active=False, children=[content],
                     layout=FILL)
    root["components"] = [comp("ExitPanel", panelCtrl={"object": ref(root), "component": "PanelHandler"},
                               panel=ref(question)),
                          comp("PanelHandler")]
    root["children"] = [canvas("ExitCanvas", [question], order=20)]
    return root


def parental_gate(name, passed):
    """The grown-up question in front of a way out of the game (a link, the reset of all progress): the way out's
    button asks the gate (bind(gate, "ParentalGate", "Ask"), or "AskFor" with a number handed on to `passed`), and
    `passed` holds the way out's own action. Its backdrop covers the screen and takes every touch while it asks;
    put the gate on a canvas above what it guards."""
    gate = obj(name, [], rect=FILL)
    question = label(f"{name}Question", "", (900, 160), (0, 140), font_size=56, color=INK)
    answer = label(f"{name}Answer", "", (500, 90), (0, 20), font_size=72, color=INK)
    keys = []
    for digit in range(10):
        row, col = divmod(digit, 5)
        keys.append(button(f"{name}Key {digit}", "ui_icon_slot", ((col - 2) * 190, -125 - row * 180),
                           [bind(gate, "ParentalGate", "Press", digit)], size=(160, 160),
                           children=[label(f"{name}Digit {digit}", str(digit), (140, 140), font_size=88,
                                           color=INK)]))
    back = button(f"{name}Back", "ui_btn_close", (560, 360), [bind(gate, "ParentalGate", "Close")])
    window = image(f"{name}Window", "ui_panel", (1240, 900), (0, -20), children=[
        label(f"{name}Title", tr("gate.title"), (800, 100), (0, 326), font_size=60, color=WHITE),
        question, answer] + keys + [back])
    backdrop = image(f"{name}Backdrop", "ui_dim", None, color=[1, 1, 1, 0.9], active=False, children=[window],
                     layout=FILL)
    gate["children"] = [backdrop]
    gate["components"] = [comp("ParentalGate", panel=ref(backdrop),
                               question={"object": ref(question), "component": "Text"},
                               answer={"object": ref(answer), "component": "Text"}, passed=passed)]
    return gate
