"""The race scene "Level1": three tracks (one per stored track index), two bikes (one per stored bike index), the
pedals and the jump button, the lives and coin counters and the pause, game-over and level-complete panels.

Each track is a list of stretches (flat, hill, ramp, dip) turned into one ground line; the pieces on it (coins,
signal posts, a spring, hurdles to knock away, a bursting hurdle, deadly spikes, the finish flag) stand at given
distances along it. The ground is drawn from the same line, in tiles of TILE units, so what the bike rides on is
what the child sees. Art goes to assets/art/race_*.svg."""
import math
import os

from scene_kit import (art, bind, button, camera, canvas, comp, image, label, new_scene, obj, rect, ref, sound,
                       write)
import pieces
from pieces import INK, WHITE
import selection

ART = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")
# World units per ground tile, and the tile pictures' pixels per unit (they are drawn scaled up to 100).
TILE = 20
PPU = 25
DEPTH = 12

TRACKS = [
    # stretches are (kind, length, height change), pieces (kind, x)
    # name, sky, grass, soil, ambient loop, stretches, pieces
    ("Meadow", (0.55, 0.82, 0.98, 1), "#7BC96F", "#9A6B43", "race_meadow_loop",
     [("flat", 20, 0), ("hill", 40, 2.5), ("flat", 20, 0), ("ramp", 12, 1.8), ("flat", 30, 0), ("hill", 50, 3),
      ("flat", 25, 0), ("dip", 40, -2), ("flat", 30, 0), ("hill", 40, 2), ("flat", 40, 0)],
     [("coin", 14), ("coin", 16), ("coin", 18), ("knock", 34), ("coin", 45), ("coin", 48), ("signal", 45),
      ("spikes", 94), ("coin", 110), ("coin", 113), ("coin", 116), ("burst", 140), ("knock", 160),
      ("signal", 190), ("spring", 205), ("coin", 230), ("coin", 233), ("knock", 255), ("coin", 280), ("flag", 330)]),
    ("Beach", (0.62, 0.88, 1.0, 1), "#F2D98C", "#C9A15B", "race_beach_loop",
     [("flat", 20, 0), ("dip", 40, -1.5), ("flat", 20, 0), ("hill", 40, 2.5), ("ramp", 10, 1.5), ("flat", 35, 0),
      ("hill", 45, 2), ("flat", 30, 0), ("dip", 30, -1.5), ("flat", 40, 0), ("hill", 40, 2.5), ("flat", 40, 0)],
     [("coin", 12), ("coin", 15), ("coin", 40), ("coin", 43), ("knock", 62), ("signal", 85), ("spring", 110),
      ("coin", 125), ("coin", 128), ("burst", 150), ("signal", 200), ("knock", 215), ("spikes", 132),
      ("coin", 260), ("coin", 263), ("coin", 300), ("flag", 360)]),
    ("Snow", (0.78, 0.88, 0.97, 1), "#F4F8FF", "#8FA4C4", "race_snow_loop",
     [("flat", 20, 0), ("hill", 35, 2), ("flat", 20, 0), ("hill", 45, 3), ("ramp", 12, 1.5), ("flat", 30, 0),
      ("dip", 45, -2.5), ("flat", 30, 0), ("hill", 40, 2), ("flat", 45, 0)],
     [("coin", 10), ("coin", 13), ("knock", 30), ("coin", 50), ("signal", 75), ("coin", 90), ("coin", 93),
      ("spikes", 134), ("burst", 150), ("signal", 180), ("spring", 200), ("coin", 220), ("knock", 240),
      ("coin", 260), ("flag", 300)]),
]
BIKES = [("Red Rocket", "#E8505B"), ("Blue Bolt", "#4C8DF0")]


def profile(stretches):
    """The ground line: points every unit from x = -20 (a run-up behind the start at 0)."""
    points = [(-20.0, 0.0)]
    x, y = 0.0, 0.0
    points.append((x, y))
    for kind, length, rise in stretches:
        for i in range(1, length + 1):
            t = i / length
            if kind == "flat":
                dy = 0.0
            elif kind == "ramp":
                dy = rise * t if t < 0.999 else rise
            else:  # hill or dip: a smooth bump up (or down) and back
                dy = rise * 0.5 * (1 - math.cos(2 * math.pi * t))
            points.append((x + i, y + dy))
        x += length
        if kind == "ramp":
            # A ramp ends in a drop back down over two units.
            points.append((x + 1, y + rise * 0.5))
            points.append((x + 2, y))
            x += 2
    points.append((x + 20, y))
    return points


def height_at(points, x):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1]


def svg(name, width, height, body):
    with open(os.path.join(ART, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


def ground_tiles(index, points, grass, soil):
    """Tiles of TILE x (DEPTH + 6) units: soil below the line, a grass band on it."""
    tiles = []
    end = points[-1][0]
    start = -20
    k = 0
    while start < end:
        top = 6
        w, h = TILE * PPU, (DEPTH + top) * PPU
        line = [(x, y) for x, y in points if start - 1 <= x <= start + TILE + 1]
        path = " ".join(f"{(x - start) * PPU:.1f},{(top - y) * PPU:.1f}" for x, y in line)
        body = (f'  <polygon points="{path} {w + PPU},{h} {-PPU},{h}" fill="{soil}"/>\n'
                f'  <polyline points="{path}" fill="none" stroke="{grass}" stroke-width="{0.5 * PPU}"/>\n')
        name = f"race_ground_{index}_{k}"
        svg(name, w, h, body)
        tiles.append(obj(f"Tile {k}", [comp("SpriteRenderer", sprite=art(name), sortingOrder=5)],
                         position=(start + TILE / 2, top - (DEPTH + top) / 2, 0), scale=[100 / PPU] * 3))
        start += TILE
        k += 1
    return tiles


def write_art():
    svg("race_coin", 60, 60, '  <circle cx="30" cy="30" r="26" fill="#FFD23F" stroke="#C98A00" stroke-width="5"/>\n'
                             '  <circle cx="30" cy="30" r="13" fill="none" stroke="#FFF2A8" stroke-width="4"/>\n')
    svg("race_wheel", 90, 90, '  <circle cx="45" cy="45" r="41" fill="#3B3561"/>\n'
                              '  <circle cx="45" cy="45" r="24" fill="#D9E2F2" stroke="#3B3561" stroke-width="4"/>\n'
                              '  <rect x="41" y="8" width="8" height="74" fill="#3B3561"/>\n'
                              '  <rect x="8" y="41" width="74" height="8" fill="#3B3561"/>\n')
    for i, (_, colour) in enumerate(BIKES):
        svg(f"race_bike_{i}", 240, 170,
            f'  <path d="M30,120 L95,70 L160,70 L210,120 Z" fill="{colour}" stroke="#3B3561" stroke-width="6"/>\n'
            '  <rect x="150" y="45" width="14" height="35" fill="#3B3561"/>\n'
            '  <circle cx="118" cy="28" r="22" fill="#FFCC99" stroke="#3B3561" stroke-width="5"/>\n'
            f'  <path d="M96,22 Q118,-6 140,22 Z" fill="{colour}" stroke="#3B3561" stroke-width="4"/>\n'
            '  <path d="M112,50 L100,95 L140,95 L150,60 Z" fill="#5B8DEF" stroke="#3B3561" stroke-width="5"/>\n')
    svg("race_post_red", 40, 160, '  <rect x="15" y="20" width="10" height="140" fill="#6B5B7B"/>\n'
                                  '  <circle cx="20" cy="22" r="18" fill="#E8505B" stroke="#3B3561" stroke-width="4"/>\n')
    svg("race_post_green", 40, 160, '  <rect x="15" y="20" width="10" height="140" fill="#6B5B7B"/>\n'
                                    '  <circle cx="20" cy="22" r="18" fill="#5CCB5F" stroke="#3B3561" stroke-width="4"/>\n')
    svg("race_spring", 100, 60, '  <rect x="5" y="45" width="90" height="15" rx="5" fill="#6B5B7B"/>\n'
                                '  <path d="M20,45 L80,35 L20,25 L80,15" fill="none" stroke="#9DB5DA" stroke-width="8"/>\n'
                                '  <rect x="5" y="0" width="90" height="14" rx="5" fill="#FF9F1C"/>\n')
    svg("race_box", 70, 70, '  <rect x="4" y="4" width="62" height="62" rx="8" fill="#F4A259" stroke="#8C5A2B" '
                            'stroke-width="6"/>\n  <path d="M10,10 L60,60 M60,10 L10,60" stroke="#8C5A2B" '
                            'stroke-width="5"/>\n')
    svg("race_balloon", 60, 80, '  <ellipse cx="30" cy="32" rx="26" ry="30" fill="#C77DFF" stroke="#3B3561" '
                                'stroke-width="4"/>\n  <path d="M30,62 L30,80" stroke="#3B3561" stroke-width="3"/>\n')
    svg("race_spikes", 60, 120, '  <path d="M0,120 L10,20 L20,120 L30,0 L40,120 L50,20 L60,120 Z" fill="#9AA5B8" '
                                'stroke="#3B3561" stroke-width="4"/>\n')
    svg("race_flag", 100, 200, '  <rect x="10" y="0" width="10" height="200" fill="#6B5B7B"/>\n'
                               '  <path d="M20,5 L95,30 L20,55 Z" fill="#5CCB5F" stroke="#3B3561" stroke-width="4"/>\n')
    svg("race_hill_far", 800, 200, '  <path d="M0,200 Q200,0 400,150 Q600,40 800,200 Z" fill="#FFFFFF" '
                                   'opacity="0.35"/>\n')
    svg("race_pedal", 220, 220, '  <rect x="10" y="10" width="200" height="200" rx="40" fill="#FFFFFF" '
                                'stroke="#3B3561" stroke-width="10"/>\n')


def sprite_obj(name, sprite, position, order=10, size=None, children=(), extra=(), tag=None, active=True, scale=None):
    return obj(name, [comp("SpriteRenderer", sprite=art(sprite), sortingOrder=order)] + list(extra), children,
               position=position, tag=tag, active=active, scale=scale)


def trigger_box(size, offset=(0, 0)):
    return comp("BoxCollider2D", size=list(size), offset=list(offset), isTrigger=True)


def track_pieces(points, plan):
    made = []
    for n, (kind, x) in enumerate(plan):
        y = height_at(points, x)
        if kind == "coin":
            made.append(sprite_obj(f"Coin {n}", "race_coin", (x, y + 1.2, 0), tag="coin",
                                   extra=[comp("CircleCollider2D", radius=0.35, isTrigger=True), comp("Coins")]))
        elif kind == "signal":
            made.append(obj(f"Signal {n}", [trigger_box((0.6, 4), (0, 1.5))], [
                sprite_obj("Red", "race_post_red", (0, 0.8, 0)),
                sprite_obj("Green", "race_post_green", (0, 0.8, 0), active=False)], tag="signal", position=(x, y, 0)))
        elif kind == "spring":
            made.append(sprite_obj("spring", "race_spring", (x, y + 0.3, 0),
                                   extra=[trigger_box((1.0, 0.6)), comp("RoundHurdleController")]))
        elif kind == "knock":
            made.append(sprite_obj(f"Box {n}", "race_box", (x, y + 0.36, 0), extra=[
                comp("Rigidbody2D", mass=0.3), comp("BoxCollider2D", size=[0.66, 0.66], friction=0.6),
                comp("Hurdle")], children=[obj("Feel", [trigger_box((0.9, 0.9))])]))
        elif kind == "burst":
            made.append(obj("BurningHurdles", [trigger_box((1.0, 3.0), (0, 1.5)), comp("RoundHurdleController")],
                            [sprite_obj(f"Balloon {k}", "race_balloon", (-0.6 + 0.6 * k, 1.6 + 0.3 * (k % 2), 0))
                             for k in range(3)], position=(x, y, 0)))
        elif kind == "spikes":
            made.append(sprite_obj(f"Spikes {n}", "race_spikes", (x, y + 0.5, 0), tag="DeadHurdle",
                                   extra=[trigger_box((0.4, 1.0))]))
        elif kind == "flag":
            made.append(obj("Flag", [trigger_box((1.0, 6.0), (0, 3.0)), comp("flag")], [
                sprite_obj("Pole", "race_flag", (0, 1.0, 0), children=[obj("Cloth", [])]),
                obj("Cheer", [comp("ParticleSystem", looping=False, duration=1, rateOverTime=0,
                                   bursts=[{"time": 0, "count": 30}], startLifetime=[1, 1.6], startSpeed=[3, 6],
                                   startSize=[0.2, 0.4], gravityModifier=0.5, sprite=art("fx_star"))],
                    position=(0, 2, 0))], tag="flag", position=(x, y, 0)))
    return made


def track(index):
    name, sky, grass, soil, _, stretches, plan = TRACKS[index]
    points = profile(stretches)
    ground = obj("Ground", [comp("EdgeCollider2D", points=[list(p) for p in points], friction=0.9)],
                 ground_tiles(index, points, grass, soil), tag="Ground")
    far = [sprite_obj(f"Far {k}", "race_hill_far", (k * 30.0, 2.0, 5), order=1, scale=[3, 3, 1])
           for k in range(int(points[-1][0] / 30) + 2)]
    return obj(f"Track {index} {name}", [], [ground] + far + track_pieces(points, plan), active=False), sky


def bike(index):
    name, _ = BIKES[index]
    body = obj("Bike", [comp("Rigidbody2D", mass=10, angularDrag=2), comp("BoxCollider2D", size=[1.8, 0.5],
                                                                        offset=[0, 0.15]),
                        comp("CarController", isMobile=False, motorPower=900, maxSpeed=9, RotateForce=20,
                             groundDistance=1.6),
                        comp("BikeCollider"),
                        comp("AudioSource", clip=sound("engine_loop"), loop=True, volume=0.5, playOnAwake=True)],
               [obj("Rider", [comp("SpriteRenderer", sprite=art(f"race_bike_{index}"), sortingOrder=12)],
                    position=(0, 0.35, 0)),
                obj("Head", [comp("CircleCollider2D", radius=0.25, isTrigger=True), comp("GameOver")],
                    position=(0.2, 1.1, 0), tag="Player"),
                obj("COM", [], position=(0, -0.3, 0))], tag="Player", position=(0, 0.5, 0))
    wheels = []
    for side, dx in (("Rear", -0.8), ("Front", 0.8)):
        wheels.append(obj(f"{side}Wheel", [comp("Rigidbody2D", mass=1), comp("CircleCollider2D", radius=0.42,
                                                                            friction=1.2),
                                           comp("SpriteRenderer", sprite=art("race_wheel"), sortingOrder=11)]
                          + ([comp("Wheels")] if side == "Rear" else []), position=(dx, 0.05, 0), tag="Player"))
    slot = obj(f"Bike {index} {name}", [], [body] + wheels, active=False)
    joints = []
    for side, dx in (("Rear", -0.8), ("Front", 0.8)):
        joints.append(comp("WheelJoint2D", connectedBody={"object": ref(wheels[0 if side == "Rear" else 1]),
                                                          "component": "Rigidbody2D"},
                           anchor=[dx, -0.45], suspensionFrequency=4, suspensionDampingRatio=0.7,
                           useMotor=side == "Rear", maxMotorTorque=45))
    body["components"] += joints
    body["components"][2]["motorWheel"] = {"object": ref(body), "component": "WheelJoint2D"}
    body["components"][2]["centerOfMass"] = ref(body["children"][2])
    return slot


def write_race(out):
    new_scene()
    write_art()
    tracks = [track(i) for i in range(len(TRACKS))]
    bikes = [bike(i) for i in range(len(BIKES))]
    for b in bikes:
        for part in [b] + b["children"]:
            part["layer"] = "Ignore Raycast"
    level = obj("Level", [])
    lives = label("Lives", "3", (200, 100), (-760, 440), font_size=64, color=INK)
    coins = label("CoinsText", "0", (200, 100), (760, 440), font_size=64, color=INK)
    total = image("TotalCoins", "race_coin", (90, 90), (660, 440), raycast=False)
    pause = obj("PausePanel", [comp("Image", color=[0, 0, 0, 0.5])], [
        label("Paused", "Paused", (800, 160), (0, 120), font_size=110, color=WHITE),
        button("Resume", "race_pedal", (0, -120), [bind(level, "LevelManager", "Resume")], size=(260, 200),
               children=[label("ResumeText", "Go!", (240, 120), font_size=72, color=INK)])],
        active=False, rect=rect((4000, 2000)))
    def result_panel(name, prefix, title, colour):
        """A full-screen panel with a title, the race time and coins (returned for LevelManager) and Again."""
        time = label(prefix + "Time", "", (600, 100), (0, 0), font_size=64, color=WHITE)
        score = label(prefix + "Coins", "", (600, 100), (0, -100), font_size=64, color=WHITE)
        panel = obj(name, [comp("Image", color=list(colour))], [
            label(prefix + "Title", title, (900, 160), (0, 200), font_size=120, color=WHITE), time, score,
            button(prefix + "Again", "race_pedal", (0, -280), [bind(level, "LevelManager", "Selection")],
                   size=(300, 160), children=[label(prefix + "AgainText", "OK", (280, 120), font_size=64,
                                                    color=INK)])],
            active=False, rect=rect((4000, 2000)))
        return panel, time, score

    over, over_time, over_coins = result_panel("GameOverPanel", "Over", "Oh no!", (0.2, 0.1, 0.3, 0.8))
    done, done_time, done_coins = result_panel("LevelCompletePanel", "Done", "Hooray!", (0.1, 0.4, 0.2, 0.8))

    def pedal(name, position, down, text):
        return image(name, "race_pedal", (240, 240), position, [comp("EventTrigger",
                     PointerDown=[bind(level, "LevelManager", down)],
                     PointerUp=[bind(level, "LevelManager", "ReleaseBrakeGase")])],
                     [label(name + "Text", text, (220, 140), font_size=90, color=INK)])

    ui = canvas("Canvas", [
        pedal("BrakePedal", (-560, -370), "Brake", "<"), pedal("GasPedal", (560, -370), "Acceleration", ">"),
        button("Jump", "race_pedal", (300, -370), [bind(level, "LevelManager", "jump")], size=(200, 200),
               children=[label("JumpText", "^", (180, 140), font_size=100, color=INK)]),
        button("PauseButton", "race_pedal", (-560, 400), [bind(level, "LevelManager", "Pause")], size=(120, 120),
               children=[label("PauseText", "II", (110, 100), font_size=60, color=INK)]),
        lives, coins, total, pause, over, done], order=10)
    ambient = [obj(f"Ambient {i}", [comp("AudioSource", clip=sound(t[4]), loop=True, volume=0.4, playOnAwake=True)],
                   active=False) for i, t in enumerate(TRACKS)]
    effects = [obj(name, [comp("AudioSource", clip=sound(clip), playOnAwake=False)])
               for name, clip in (("CoinSound", "coin"), ("WinSound", "level_finish"), ("CrashSound", "race_crash"))]
    level["components"] = [comp(
        "LevelManager", Bikes=[ref(b) for b in bikes], backGrounds=[ref(t) for t, _ in tracks],
        bgsSounds=[ref(a) for a in ambient], gameOverPanel=ref(over), PausePanel=ref(pause),
        LevelCompletePanel=ref(done), CoinsSound={"object": ref(effects[0]), "component": "AudioSource"},
        WinSound={"object": ref(effects[1]), "component": "AudioSource"},
        FailedSoound={"object": ref(effects[2]), "component": "AudioSource"}, LifeText={"object": ref(lives), "component": "Text"},
        CoinsText={"object": ref(coins), "component": "Text"},
        TimeText={"object": ref(over_time), "component": "Text"},
        GameOverScore={"object": ref(over_coins), "component": "Text"},
        timer2={"object": ref(done_time), "component": "Text"},
        score2={"object": ref(done_coins), "component": "Text"})]
    stone = sprite_obj("Stone", "race_box", (0, 0, 0), active=False,
                       extra=[comp("Rigidbody2D", mass=1), comp("CircleCollider2D", radius=0.3)])
    hurdles = obj("HurdleManager", [comp("HurdleManager", stone=ref(stone))])
    cam = camera(tracks[0][1])
    cam["components"].append(comp("CameraController"))
    cam["components"].append(comp("AudioSource", clip=sound("bgm_race"), loop=True, volume=0.3, playOnAwake=True))
    write(os.path.join(out, "Level1.json"),
          selection.race_loaders(bikes, effects[0])
          + [cam, pieces.sound_player(), pieces.exit_panel(), level, hurdles, stone]
          + [t for t, _ in tracks] + bikes + ambient + effects + [ui],
          "The bike race: the stored track and bike; pedals, jump, lives, coins, checkpoints and the finish.")
