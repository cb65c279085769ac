"""The race's screens: "Selection" (a page of bikes, then a page of tracks, each a big card with its picture and,
while locked, a padlock and its price in coins) and "Upgrade" (plus and minus for speed, rotation and brake); the
loaders of the race scene; and the demo's race part, `play(s)`.

The bikes and tracks are those of race.py. Every price shows beside a coin, so a child who cannot read sees what a
lock costs. Interactive pieces stay inside the central 1440 x 1080; the corner buttons sit in the safe area."""
import os

from scene_kit import (FILL, art, background, bind, button, camera, canvas, comp, corner, image, label, new_scene,
                       obj, rect, ref, safe_area, sound, tr, write)
import pieces
import race
from pieces import INK

DRIVE = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "race", "drive_track0.txt")
# Coins a bike or track costs, by index (0: open from the start).
BIKE_PRICES = [0, 30]
TRACK_PRICES = [0, 5, 15]
# The lock objects' names: a lock's key is its card's name (the index) followed by this.
BIKE_LOCK = "BikeLock"
TRACK_LOCK = "TrackLock"


def write_art():
    svg = race.svg
    svg("race_card", 440, 560, '  <rect x="10" y="16" width="420" height="536" rx="44" fill="#3B3561" '
                               'opacity="0.25"/>\n  <rect x="6" y="6" width="420" height="536" rx="44" '
                               'fill="#FFFFFF" stroke="#3B3561" stroke-width="10"/>\n')
    svg("race_price_tag", 260, 110, '  <rect x="5" y="5" width="250" height="100" rx="50" fill="#FFF4C2" '
                                    'stroke="#3B3561" stroke-width="8"/>\n')
    svg("race_notice", 1100, 700, '  <rect x="8" y="8" width="1084" height="684" rx="60" fill="#FFF4C2" '
                                  'stroke="#3B3561" stroke-width="14"/>\n')
    svg("ui_btn_race", 320, 260,
        '  <rect x="8" y="8" width="304" height="244" rx="60" fill="#FF9F1C" stroke="#3B3561" stroke-width="10"/>\n'
        '  <circle cx="90" cy="180" r="42" fill="#3B3561"/>\n  <circle cx="90" cy="180" r="20" fill="#FFFFFF"/>\n'
        '  <circle cx="230" cy="180" r="42" fill="#3B3561"/>\n  <circle cx="230" cy="180" r="20" fill="#FFFFFF"/>\n'
        '  <path d="M90,180 L140,110 L215,110 L230,180" fill="none" stroke="#E8505B" stroke-width="18" '
        'stroke-linejoin="round"/>\n  <path d="M140,110 L125,80 L165,80" fill="none" stroke="#3B3561" '
        'stroke-width="12" stroke-linecap="round"/>\n  <circle cx="190" cy="62" r="24" fill="#FFCC99" '
        'stroke="#3B3561" stroke-width="7"/>\n')
    svg("race_btn_upgrade", 200, 200,
        '  <circle cx="100" cy="100" r="92" fill="#5CCB5F" stroke="#3B3561" stroke-width="10"/>\n'
        '  <path d="M100,40 L150,100 L120,100 L120,160 L80,160 L80,100 L50,100 Z" fill="#FFFFFF" '
        'stroke="#3B3561" stroke-width="8" stroke-linejoin="round"/>\n')
    for kind, shape in (("speed", '<path d="M40,100 L90,60 L90,85 L160,85 L160,115 L90,115 L90,140 Z" '
                                  'transform="rotate(180 100 100)"/>'),
                        ("turn", '<path d="M100,40 A60,60 0 1 1 40,100 L20,100 L55,60 L90,100 L70,100 '
                                 'A30,30 0 1 0 100,70 Z"/>'),
                        ("brake", '<polygon points="70,30 130,30 170,70 170,130 130,170 70,170 30,130 30,70"/>')):
        svg(f"race_up_{kind}", 200, 200, '  <circle cx="100" cy="100" r="92" fill="#4C8DF0" stroke="#3B3561" '
                                         f'stroke-width="10"/>\n  <g fill="#FFFFFF" stroke="#3B3561" '
                                         f'stroke-width="8" stroke-linejoin="round">{shape}</g>\n')
    for i, (name, sky, grass, soil, *_rest) in enumerate(race.TRACKS):
        r, g, b, _ = sky
        svg(f"race_track_{i}", 360, 240,
            f'  <rect x="0" y="0" width="360" height="240" rx="30" fill="rgb({int(r * 255)},{int(g * 255)},'
            f'{int(b * 255)})"/>\n  <path d="M0,170 Q90,90 180,150 Q270,200 360,130 L360,240 L0,240 Z" '
            f'fill="{soil}"/>\n  <path d="M0,170 Q90,90 180,150 Q270,200 360,130" fill="none" stroke="{grass}" '
            'stroke-width="22"/>\n  <rect x="285" y="60" width="8" height="80" fill="#6B5B7B"/>\n'
            '  <path d="M293,62 L335,76 L293,90 Z" fill="#5CCB5F"/>\n')


def coin_amount(name, amount, position, font_size=64, coin=80):
    """A coin picture with a number beside it: a price or the coin total."""
    # The coin ends a little before the number's box begins (x = -40), so that no digit sits under it.
    return obj(name, [], [image(name + "Coin", "race_coin", (coin, coin), (-50 - coin / 2, 0), raycast=False),
                          label(name + "Text", str(amount), (200, 100), (60, 0), font_size=font_size, color=INK,
                                align=3)], rect=rect((280, 110), position))


def bike_picture(index):
    """The bike as the race draws it: wheels, frame and rider, at 1.6 canvas pixels per art pixel."""
    scale = 1.6
    parts = [image(f"BikeWheel {index} {k}", "race_wheel", (90 * scale, 90 * scale), (dx * 100 * scale, -40 * scale),
                   raycast=False) for k, dx in enumerate((-0.8, 0.8))]
    parts.append(image(f"BikeFrame {index}", f"race_bike_frame_{index}", (240 * scale, 130 * scale), (0, 0),
                       raycast=False))
    parts.append(image(f"BikeRider {index}", f"race_rider_{index}", (120 * scale, 140 * scale),
                       (5 * scale, 75 * scale), raycast=False))
    return obj(f"BikePicture {index}", [], parts, rect=rect((420, 300), (0, 40)))


def track_picture(index):
    return image(f"TrackPicture {index}", f"race_track_{index}", (380, 253), (0, 60), raycast=False)


def card(index, picture, title, price, lock_name, on_pick, size, x, screen, locks):
    """A big button named by its index: picture, title and, while locked, the padlock with the price."""
    children = [picture,
                label(f"{lock_name}Title {index}", title, (size[0] - 40, 90), (0, -150), font_size=56, color=INK)]
    if price:
        lock = button(lock_name, "ui_card_lock", (0, 0), [bind(screen, "Selection", "Unlock", price)], size=size,
                      children=[image(f"{lock_name}Tag {index}", "race_price_tag", (260, 110),
                                      (0, -size[1] / 2 + 20), raycast=False,
                                      children=[coin_amount(f"{lock_name}Price {index}", price, (0, 0))])])
        children.append(lock)
        locks.append(lock)
    return button(str(index), "race_card", (x, -40), [bind(screen, "Selection", on_pick)], size=size,
                  children=children)


def page(name, heading, cards, card_size):
    """A page: its heading and a horizontal scroll view of its cards."""
    content = obj(name + "Cards", [], cards, rect=rect((1440, card_size[1]), (0, 0)))
    # A clear picture under the cards, so that a swipe between them moves the view too.
    view = obj(name + "Scroller", [comp("Image", color=[1, 1, 1, 0]),
                                   comp("ScrollRect", content=ref(content), vertical=False, inertia=False)],
               [content], rect=rect((1440, card_size[1] + 40), (0, -40)))
    return obj(name, [], [label(name + "Heading", heading, (760, 110), (-140, 340), font_size=80, color=INK), view],
               rect=FILL), view


def write_selection(out):
    new_scene()
    write_art()
    screen = obj("Selection", [])
    overlay = []
    transition = pieces.transition(overlay)
    locks = []
    bike_size, track_size = (560, 600), (440, 600)
    bikes = [card(i, bike_picture(i), tr(f"race.bike.{i}"), BIKE_PRICES[i], BIKE_LOCK, "CarSelection", bike_size,
                  (i - (len(race.BIKES) - 1) / 2) * 640, screen, locks) for i in range(len(race.BIKES))]
    tracks = [card(i, track_picture(i), tr(f"race.track.{i}"), TRACK_PRICES[i], TRACK_LOCK, "MapSelection", track_size,
                   (i - (len(race.TRACKS) - 1) / 2) * 480, screen, locks) for i in range(len(race.TRACKS))]
    upgrade_load = obj("UpgradeLoad", [comp("LoadSceneControl")])
    bike_page, bike_view = page("BikePage", tr("race.pick_bike"), bikes, bike_size)
    bike_page["children"].append(button("UpgradeButton", "race_btn_upgrade", (620, -420),
                                        [bind(upgrade_load, "LoadSceneControl", "LoadScene", "Upgrade")],
                                        size=(150, 150)))
    track_page, track_view = page("TrackPage", tr("race.pick_track"), tracks, track_size)
    track_page["active"] = False
    track_page["children"].append(button("BackToBikes", "ui_btn_back", (-620, -420), [
        bind(track_page, "GameObject", "SetActive", False), bind(bike_page, "GameObject", "SetActive", True)],
        size=(150, 150)))

    total = coin_amount("CoinTotal", 0, (400, 340))
    total_text = total["children"][1]
    ad = obj("CoinVideo", [])
    not_available = label("VideoNotAvailable", tr("race.no_video"), (900, 100), (0, -220), font_size=56,
                          color=INK, active=False)
    ok = button("EnoughCoinsOk", "ui_btn_yes", (140, -180), [], size=(180, 180))
    # A notice covers the screen: its backdrop takes every touch until it is closed.
    notice = image("EnoughCoins", "ui_dim", None, color=[1, 1, 1, 0.85], active=False, layout=FILL, children=[
        image("EnoughCoinsWindow", "race_notice", (1100, 700), (0, 0), children=[
            image("EnoughCoinsCoin", "race_coin", (200, 200), (0, 150), raycast=False),
            label("EnoughCoinsText", tr("race.not_enough_coins"), (900, 110), (0, -10), font_size=64, color=INK),
            button("EnoughCoinsVideo", "ui_lock_video", (-140, -180), [bind(ad, "VexaAd", "ShowRewardedAd")],
                   size=(180, 180)), ok, not_available])])
    ok["components"][1]["onClick"] = [bind(notice, "GameObject", "SetActive", False)]
    ad["components"] = [comp("VexaAd", TotalCoins={"object": ref(total_text), "component": "Text"},
                             VideoNotAvailable=ref(not_available), Panel1=ref(notice))]
    video = button("VideoButton", "ui_lock_video", (640, 340), [bind(ad, "VexaAd", "ShowRewardedAd")],
                   size=(130, 130))
    more_gate = pieces.parental_gate("MoreGamesGate", [bind(screen, "Selection", "MoreGame")])
    overlay.insert(0, notice)
    overlay.append(more_gate)
    sound_toggle = button("SoundToggle", "ui_btn_sound_on", None, [bind(screen, "Selection", "Sound")],
                          layout=corner((1, 1), (100, 180)))
    corners = [button("HomeButton", "ui_btn_home", None, [bind(screen, "Selection", "menu")],
                      layout=corner((0, 1), (100, 180))),
               sound_toggle,
               button("MoreGamesButton", "ui_btn_more_games", None, [bind(more_gate, "ParentalGate", "Ask")],
                      layout=corner((0, 0), (100, 100)))]
    main = canvas("Canvas", [background("Background", "ui_bg_home"), bike_page, track_page, total, video,
                             safe_area(corners), pieces.sound_facade("bgm_race")])
    unlock = obj("UnlockSound", [comp("AudioSource", clip=sound("race_unlock"), playOnAwake=False)])
    start = obj("StartPoint", [], position=(-6, -3, 0))
    end = obj("EndPoint", [], position=(6, -3, 0))
    screen["components"] = [comp(
        "Selection", carPanel=ref(bike_page), MapPanel=ref(track_page),
        CarScroller={"object": ref(bike_view), "component": "ScrollRect"},
        LevelScroller={"object": ref(track_view), "component": "ScrollRect"},
        TotalCoins={"object": ref(total_text), "component": "Text"}, locks=[ref(l) for l in locks],
        loadCtrl={"object": ref(transition), "component": "LoadSceneControl"}, StartPoint=ref(start),
        EndPoint=ref(end), soundOn=art("ui_btn_sound_on"), SoundOff=art("ui_btn_sound_off"),
        EnoughCoins=ref(notice), unlockSound={"object": ref(unlock), "component": "AudioSource"})]
    write(os.path.join(out, "Selection.json"),
          [camera(), pieces.ad_service(), pieces.sound_player(), pieces.exit_panel(), main,
           canvas("OverlayCanvas", overlay, order=10), screen, ad, transition, upgrade_load, unlock, start, end],
          "The race's selection screen: bikes, then tracks, as big cards; locked ones are bought with coins.")


def write_upgrade(out):
    new_scene()
    screen = obj("Upgrades", [])
    rows, values = [], []
    for n, (icon, start, minus, plus) in enumerate((("race_up_speed", 200, "Minus", "plus1"),
                                                    ("race_up_turn", 10, "Minus2", "plus2"),
                                                    ("race_up_brake", 14, "Minus3", "plus3"))):
        value = label(f"Value {n}", str(start), (220, 120), (160, 0), font_size=80, color=INK)
        values.append(value)
        rows.append(obj(f"Upgrade {n}", [], [
            image(f"Icon {n}", icon, (170, 170), (-360, 0), raycast=False),
            button(f"Minus {n}", "ui_icon_slot", (-120, 0), [bind(screen, "UIManager", minus)], size=(170, 170),
                   children=[label(f"MinusText {n}", "-", (150, 150), font_size=120, color=INK)]),
            value,
            button(f"Plus {n}", "ui_icon_slot", (440, 0), [bind(screen, "UIManager", plus)], size=(170, 170),
                   children=[label(f"PlusText {n}", "+", (150, 150), font_size=120, color=INK)])],
            rect=rect((1000, 200), (0, 190 - 230 * n))))
    overlay = []
    rate_gate = pieces.parental_gate("RateGate", [bind(screen, "UIManager", "RateUs")])
    overlay.append(rate_gate)
    corners = [button("BackButton", "ui_btn_back", None, [bind(screen, "UIManager", "GotoSelection")],
                      layout=corner((0, 1), (100, 180))),
               button("SoundToggle", "ui_btn_sound_on", None, [bind(screen, "UIManager", "Sound")],
                      layout=corner((1, 1), (100, 180))),
               button("RateButton", "ui_stars_3", None, [bind(rate_gate, "ParentalGate", "Ask")],
                      layout=corner((1, 0), (200, 100), (300, 100)))]
    main = canvas("Canvas", [background("Background", "ui_bg_home"),
                             label("Heading", tr("race.upgrade_heading"), (1200, 110), (0, 400), font_size=72,
                                   color=INK)] + rows + [safe_area(corners), pieces.sound_facade("bgm_race")])
    start = obj("StartPoint", [], position=(-6, -3, 0))
    end = obj("EndPoint", [], position=(6, -3, 0))
    screen["components"] = [comp(
        "UIManager", StartPoint=ref(start), EndPoint=ref(end), soundOn=art("ui_btn_sound_on"),
        SoundOff=art("ui_btn_sound_off"),
        **{f"CurrentValue{n + 1}": {"object": ref(v), "component": "Text"} for n, v in enumerate(values)})]
    write(os.path.join(out, "Upgrade.json"),
          [camera(), pieces.ad_service(), pieces.sound_player(), pieces.exit_panel(), main,
           canvas("OverlayCanvas", overlay, order=10), screen, start, end],
          "The race's upgrade screen: plus and minus for speed, rotation and brake.")


def race_loaders(bikes, coin_sound):
    """The loaders of the race scene, to go before everything else in it: UpgradeLoader must set a bike's table
    values before the bike wakes and adds the upgrade screen's speed. Each bike's tables start from its own
    tuning, so level 0 (what the store holds until something buys more) rides as the bike was made."""
    loaders = []
    for i, slot in enumerate(bikes):
        body = slot["children"][0]
        car = next(c for c in body["components"] if c["type"] == "CarController")
        power, top = car["motorPower"], car["maxSpeed"]
        loaders.append(obj(f"UpgradeLoader {i}", [comp(
            "UpgradeLoader", carID=i, carController={"object": ref(body), "component": "CarController"},
            engineUpgrade=[power, round(power * 1.1, 1), round(power * 1.2, 1)], speedUpgrade=[top, top + 1, top + 2])]))
    loaders.append(obj("SettingsLoader", [comp("SettingsLoader",
                                               coinAudio={"object": ref(coin_sound), "component": "AudioSource"})]))
    return loaders


def race_drive():
    """The ride of the first track as assets/race/drive_track0.txt has it, its screenshots named for the demo; the
    right arrow is held until the level-complete panel shows, however long the track."""
    lines = []
    with open(DRIVE) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("screenshot "):
                line = "screenshot 21-" + line.split(" ", 1)[1]
            if line == "key right up":
                lines.append("waitfor 180 active LevelCompletePanel")
            lines.append(line)
    return lines


def play(s):
    """The demo's race: from the home screen to the selection screen; a locked bike with no coins shows the
    notice; the first track ridden to the finish; its coins buy the second track; back home."""
    s.add("log DEMO: race", "tapobj RaceButton", "wait 1.0")
    s.add("waitfor 8 active PromoClose", "tapobj PromoClose", "waitfor 5 scene Selection", "wait 0.5")
    s.shot("19-selection-bikes", "race: the bikes")
    s.add("expect text CoinTotalText 0", f'tapobj "Canvas/BikePage/BikePageScroller/BikePageCards/1/{BIKE_LOCK}"',
          "waitfor 2 active EnoughCoins")
    s.shot("19-selection-not-enough-coins", "race: not enough coins for the blue bike")
    s.add(f"expect active \"Canvas/BikePage/BikePageScroller/BikePageCards/1/{BIKE_LOCK}\"", "tapobj EnoughCoinsOk",
          "wait 0.3", 'tapobj "Canvas/BikePage/BikePageScroller/BikePageCards/0"', "waitfor 2 active TrackPage")
    s.shot("20-selection-tracks", "race: the tracks")
    s.add('tapobj "Canvas/TrackPage/TrackPageScroller/TrackPageCards/0"', "waitfor 8 active PromoClose",
          "tapobj PromoClose", "waitfor 5 scene Level1")
    s.add(*race_drive())
    s.add("waitfor 5 active LevelCompletePanel", "wait 1.0")
    s.shot("21-race-finished", "race: the first track finished")
    s.add("tapobj DoneAgain", "waitfor 5 scene Selection", "wait 0.5", 'tapobj "Canvas/BikePage/BikePageScroller/'
          'BikePageCards/0"', "waitfor 2 active TrackPage",
          f'tapobj "Canvas/TrackPage/TrackPageScroller/TrackPageCards/1/{TRACK_LOCK}"',
          f'waitfor 2 not active "Canvas/TrackPage/TrackPageScroller/TrackPageCards/1/{TRACK_LOCK}"',
          f"expect store 1{TRACK_LOCK} 1", "expect not active EnoughCoins")
    s.shot("22-selection-track-bought", "race: the second track bought with the race's coins")
    s.add("tapobj HomeButton", "waitfor 5 scene menu", "wait 1.0")
