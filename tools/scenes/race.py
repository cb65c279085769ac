"""The race scene "Level1": three tracks (one per stored track index), two bikes (one per stored bike index), the
pedals and the jump button, the lives and coin counters and the pause, game-over and level-complete panels.

Each track is a list of stretches (flat, hill, ramp, dip) turned into one ground line; the pieces on it (coins,
signal posts, springs, hurdles to knock away, bursting balloons, a bubble gate, deadly spikes, the finish flag)
stand at given distances along it, its scenery (windmills, trees, palms, a sun, snowflakes) behind it. The ground
is drawn from the same line, in tiles of TILE units, so what the bike rides on is what the child sees. The
pictures come from race_art.py."""
import math
import os

from scene_kit import (tr, art, bind, button, camera, canvas, comp, corner, image, label, new_scene, obj, rect, ref,
                       safe_area, sound, write)
import pieces
from pieces import INK, WHITE
import race_art
from race_art import BIKES, svg
import selection
# World units per ground tile, and the tile pictures' pixels per unit (they are drawn scaled up to 100).
TILE = 20
# Where the track is closed behind the start, with a fence in front of the wall.
BACK_WALL = -25
PPU = 25
DEPTH = 12

TRACKS = [
    # name, sky, grass, soil, far hills, ambient loop, scenery, stretches (kind, length, height change), pieces
    # (kind, x). Each rides past x 660.5, where the hurdle manager drops its stone every three seconds, on a flat
    # stretch.
    ("Meadow", (0.55, 0.82, 0.98, 1), "#7BC96F", "#9A6B43", "#FFFFFF", "race_meadow_loop",
     [("windmill", 30), ("tree", 70), ("tree", 150), ("windmill", 260), ("tree", 380), ("windmill", 520),
      ("tree", 610), ("windmill", 700)],
     [("flat", 20, 0), ("hill", 40, 2.5), ("flat", 20, 0), ("ramp", 12, 1.8), ("flat", 30, 0), ("hill", 50, 3),
      ("flat", 25, 0), ("dip", 40, -2), ("flat", 30, 0), ("hill", 40, 2), ("flat", 30, 0), ("hill", 60, 3.5),
      ("flat", 25, 0), ("ramp", 12, 1.6), ("flat", 30, 0), ("dip", 35, -1.5), ("flat", 25, 0), ("hill", 45, 2.5),
      ("flat", 90, 0), ("hill", 30, 1.5), ("flat", 40, 0)],
     [("coin", 14), ("coin", 16), ("coin", 18), ("knock", 34), ("coin", 45), ("coin", 48), ("signal", 45),
      ("spikes", 94), ("coin", 110), ("coin", 113), ("coin", 116), ("burst", 140), ("knock", 160),
      ("signal", 190), ("spring", 205), ("coin", 230), ("coin", 233), ("knock", 255), ("coin", 280),
      ("gate", 325), ("coin", 360), ("coin", 363), ("coin", 366), ("knock", 400), ("signal", 420),
      ("spikes", 438), ("coin", 470), ("coin", 473), ("burst", 500), ("spring", 530), ("coin", 560),
      ("knock", 590), ("signal", 620), ("coin", 640), ("coin", 680), ("coin", 683), ("flag", 735)]),
    ("Beach", (0.62, 0.88, 1.0, 1), "#F2D98C", "#C9A15B", "#7FD1E8", "race_beach_loop",
     [("sun", 20), ("palm", 60), ("palm", 140), ("sun", 250), ("palm", 330), ("palm", 460), ("sun", 560),
      ("palm", 640)],
     [("flat", 20, 0), ("dip", 40, -1.5), ("flat", 20, 0), ("hill", 40, 2.5), ("ramp", 10, 1.5), ("flat", 35, 0),
      ("hill", 45, 2), ("flat", 30, 0), ("dip", 30, -1.5), ("flat", 40, 0), ("hill", 40, 2.5), ("flat", 30, 0),
      ("ramp", 12, 1.8), ("flat", 35, 0), ("hill", 50, 3), ("flat", 30, 0), ("dip", 40, -2), ("flat", 120, 0),
      ("hill", 35, 2), ("flat", 40, 0)],
     [("coin", 12), ("coin", 15), ("coin", 40), ("coin", 43), ("knock", 62), ("signal", 85), ("spring", 110),
      ("coin", 125), ("coin", 128), ("spikes", 132), ("burst", 150), ("signal", 200), ("knock", 215),
      ("coin", 260), ("coin", 263), ("gate", 300), ("coin", 330), ("spikes", 396), ("coin", 380),
      ("coin", 383), ("signal", 420), ("knock", 450), ("burst", 490), ("coin", 520), ("coin", 523),
      ("spring", 560), ("signal", 600), ("coin", 630), ("knock", 690), ("flag", 730)]),
    ("Snow", (0.78, 0.88, 0.97, 1), "#F4F8FF", "#8FA4C4", "#C9D8F0", "race_snow_loop",
     [("pine", 25), ("snowflake", 60), ("pine", 110), ("pine", 210), ("snowflake", 300), ("pine", 400),
      ("snowflake", 480), ("pine", 560), ("pine", 690)],
     [("flat", 20, 0), ("hill", 35, 2), ("flat", 20, 0), ("hill", 45, 3), ("ramp", 12, 1.5), ("flat", 30, 0),
      ("dip", 45, -2.5), ("flat", 30, 0), ("hill", 40, 2), ("flat", 35, 0), ("ramp", 12, 1.6), ("flat", 30, 0),
      ("hill", 55, 3), ("flat", 25, 0), ("dip", 40, -2), ("flat", 30, 0), ("hill", 40, 2.5), ("flat", 120, 0),
      ("hill", 30, 1.5), ("flat", 40, 0)],
     [("coin", 10), ("coin", 13), ("knock", 30), ("coin", 50), ("signal", 75), ("coin", 90), ("coin", 93),
      ("spikes", 134), ("burst", 150), ("signal", 180), ("spring", 200), ("coin", 220), ("knock", 240),
      ("coin", 260), ("gate", 290), ("spikes", 328), ("coin", 340), ("coin", 343), ("signal", 380),
      ("burst", 420), ("coin", 450), ("knock", 480), ("spring", 520), ("signal", 560), ("coin", 600),
      ("coin", 603), ("knock", 690), ("flag", 725)]),
]
def profile(stretches):
    """The ground line: points every unit from x = -40 (a run-up behind the start at 0)."""
    points = [(float(x), 0.0) for x in range(-40, 0)]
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
    # A run-off past the last stretch, where the finish flag stands.
    points += [(x + i, y) for i in range(1, 21)]
    return points


def height_at(points, x):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1]


def ground_tiles(index, points, grass, soil):
    """Tiles of TILE x (DEPTH + 6) units: soil below the line, a grass band on it."""
    tiles = []
    end = points[-1][0]
    start = points[0][0]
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




def sprite_obj(name, sprite, position, order=10, children=(), extra=(), tag=None, active=True, scale=None,
               rotation=None):
    return obj(name, [comp("SpriteRenderer", sprite=art(sprite), sortingOrder=order)] + list(extra), children,
               position=position, tag=tag, active=active, scale=scale, rotation=rotation)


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
                sprite_obj("Red", "race_post_red", (0, 0.9, 0)),
                sprite_obj("Green", "race_post_green", (0, 0.9, 0), active=False)], tag="signal", position=(x, y, 0)))
        elif kind == "spring":
            made.append(sprite_obj("spring", "race_spring", (x, y + 0.35, 0),
                                   extra=[trigger_box((1.0, 0.7)), comp("RoundHurdleController")]))
        elif kind == "knock":
            # It stands on a small round foot that a wheel rolls over, so knocked crates never pile up before
            # the bike.
            made.append(sprite_obj(f"Box {n}", "race_box", (x, y + 0.36, 0), extra=[
                comp("Rigidbody2D", mass=0.3), comp("CircleCollider2D", radius=0.18, offset=[0, -0.15], friction=0.6),
                comp("Hurdle")], children=[obj("Feel", [trigger_box((0.9, 0.9))])]))
        elif kind == "burst":
            made.append(obj("BurningHurdles", [trigger_box((1.0, 3.0), (0, 1.5)), comp("RoundHurdleController")],
                            [sprite_obj(f"Balloon {k}", f"race_balloon_{k}",
                                        (-0.6 + 0.6 * k, 1.7 + 0.3 * (k % 2), 0)) for k in range(3)],
                            position=(x, y, 0)))
        elif kind == "gate":
            # A soap-bubble wall across the track: as the bike comes near (Trigger, far enough ahead that the
            # bike at full speed takes longer than the half second to the wall), a floor under the wall firms up
            # and the wall lets it through. The floor lies just under the ground line, out of the wheels' way.
            made.append(obj("Gate", [comp("PolygonCollider2D", points=[[-0.3, 0], [0.3, 0], [0.3, 2.6], [-0.3, 2.6]])], [
                obj("Floor", [comp("PolygonCollider2D", points=[[-1.5, -0.4], [1.5, -0.4], [1.5, -0.1],
                                                                [-1.5, -0.1]], enabled=False)]),
                obj("Trigger", [trigger_box((0.6, 3.0), (0, 1.5)), comp("RoundHurdleController")],
                    position=(-7.0, 0, 0)),
                sprite_obj("Wall", "race_bubble_wall", (0, 1.3, 0), order=13)], position=(x, y, 0)))
        elif kind == "spikes":
            made.append(sprite_obj(f"Spikes {n}", "race_spikes", (x, y + 0.5, 0), tag="DeadHurdle",
                                   extra=[trigger_box((0.4, 1.0))]))
        elif kind == "flag":
            made.append(obj("Flag", [trigger_box((1.0, 6.0), (0, 3.0)), comp("flag"),
                                     comp("AudioSource", clip=sound("fx_success"), playOnAwake=False)], [
                sprite_obj("Pole", "race_flag", (0, 1.0, 0), children=[
                    sprite_obj("Cloth", "race_flag_cloth", (-0.58, 0.6, 0), order=11)]),
                obj("Cheer", [comp("ParticleSystem", looping=False, duration=1, rateOverTime=0,
                                   bursts=[{"time": 0, "count": 30}], startLifetime=[1, 1.6], startSpeed=[3, 6],
                                   startSize=[0.2, 0.4], gravityModifier=0.5, sprite=art("fx_star"))],
                    position=(0, 2, 0))], tag="flag", position=(x, y, 0)))
    return made


# Scenery kinds: the picture, its height above the ground, its scale, and a turning part (picture, offset,
# degrees per frame) or None.
SCENERY = {
    "windmill": ("race_windmill", 1.3, 1.0, ("race_windmill_blades", (0.1, 1.0), 1.5)),
    "tree": ("race_tree", 1.0, 1.0, None),
    "palm": ("race_palm", 1.3, 1.0, None),
    "sun": (None, 4.6, 1.0, ("race_sun", (0, 0), -0.6)),
    "pine": ("race_pine", 1.1, 1.0, None),
    "snowflake": (None, 4.2, 0.6, ("race_snowflake", (0, 0), 1.0)),
}


def scenery(points, plan):
    made = []
    for n, (kind, x) in enumerate(plan):
        picture, height, scale, turning = SCENERY[kind]
        children = []
        if turning:
            sprite, offset, degrees = turning
            children.append(sprite_obj("Spinner", sprite, (offset[0], offset[1], 0), order=3,
                                       extra=[comp("Rotate", RotatingSpeed=degrees)]))
        parts = [comp("SpriteRenderer", sprite=art(picture), sortingOrder=2)] if picture else []
        made.append(obj(f"{kind.capitalize()} {n}", parts, children,
                        position=(x, height_at(points, x) + height, 2), scale=[scale] * 3))
    return made


def clouds():
    """A strip of drifting clouds that goes along with the camera: they drift right a unit a second, and the
    strip's end (a trigger held in place) puts each cloud that reaches it back ten units to its left."""
    drifting = [obj(f"Cloud {k}", [comp("SpriteRenderer", sprite=art("race_cloud"), sortingOrder=1),
                                   comp("Rigidbody2D", bodyType="Kinematic"),
                                   comp("CircleCollider2D", radius=0.6, isTrigger=True), comp("CloudMover")],
                    tag="cloud", position=(-5.0 + 3.4 * k, 2.6 + 0.5 * (k % 2), 20), scale=[0.8 + 0.15 * (k % 2)] * 3)
                for k in range(3)]
    end = obj("CloudEnd", [comp("Rigidbody2D", gravityScale=0), trigger_box((0.4, 6.0)), comp("cloude")],
              position=(5.2, 2.8, 20))
    return obj("Clouds", [], drifting + [end])


def track(index):
    name, sky, grass, soil, hills, _, plan_scenery, stretches, plan = TRACKS[index]
    points = profile(stretches)
    # The line the bike rides on, closed by a wall at each end (not drawn) that it cannot leave the track over.
    walled = [(BACK_WALL, 8.0)] + [p for p in points if p[0] >= BACK_WALL] + [(points[-1][0], 8.0)]
    ground = obj("Ground", [comp("EdgeCollider2D", points=[list(p) for p in walled], friction=0.9)],
                 ground_tiles(index, points, grass, soil), tag="Ground")
    far = [sprite_obj(f"Far {k}", f"race_hill_far_{index}", (k * 30.0, 2.0, 5), order=1, scale=[3, 3, 1])
           for k in range(int(points[-1][0] / 30) + 2)]
    # The track's own sky, behind everything, going along with the camera (the same follow as the camera's).
    sky_colour = "#" + "".join(f"{round(c * 255):02X}" for c in sky[:3])
    race_art.sky(index, sky_colour)
    backdrop = sprite_obj("Sky", f"race_sky_{index}", (0, 0, 10), order=-10, scale=[5, 5, 1],
                          extra=[comp("CameraController")])
    fences = [sprite_obj(f"Fence {k}", "race_fence", (x, height_at(points, x) + 0.6, 0), order=6)
              for k, x in enumerate((BACK_WALL + 0.6, points[-1][0] - 0.6))]
    return obj(f"Track {index} {name}", [], [backdrop, ground] + fences + far + scenery(points, plan_scenery)
               + track_pieces(points, plan), active=False), sky


def particles(name, sprite, position, rotation, colour, rate, size, speed, life, order, extra=None):
    fields = dict(looping=True, playOnAwake=True, rateOverTime=rate, startLifetime=life, startSpeed=speed,
                  startSize=size, startColor=colour, colorOverLifetimeEnd=[1, 1, 1, 0], sizeOverLifetimeEnd=2.0,
                  angle=20, simulationSpace=1, maxParticles=40, sprite=art(sprite), sortingOrder=order)
    fields.update(extra or {})
    return obj(name, [comp("ParticleSystem", **fields)], position=position, rotation=(0, 0, rotation))


def bike(index):
    name, _, _ = BIKES[index]
    dust = particles("Dust", "dirt_dust", (-0.8, -0.85, 0), 40, [0.85, 0.72, 0.55, 0.9], 24, [0.25, 0.45],
                     [1.0, 2.2], [0.4, 0.7], 13, {"gravityModifier": 0.2})
    smoke = particles("Smoke", "fx_steam", (-1.05, -0.05, 0), 70, [0.8, 0.8, 0.86, 0.7], 10, [0.2, 0.3],
                      [0.6, 1.2], [0.6, 0.9], 9, {"gravityModifier": -0.05})
    body = obj("Bike", [comp("Rigidbody2D", mass=10, angularDrag=2), comp("BoxCollider2D", size=[1.8, 0.5],
                                                                        offset=[0, 0.15]),
                        comp("CarController", isMobile=False, motorPower=1100, maxSpeed=11, RotateForce=20,
                             groundDistance=1.6, useSmoke=True),
                        comp("BikeCollider"),
                        comp("AudioSource", clip=sound("engine_loop"), loop=True, volume=0.5, playOnAwake=True)],
               [obj("Rider", [comp("Animator", controller="anim/race_rider.json")],
                    [sprite_obj("Driver", f"race_rider_{index}", (0.05, 0.7, 0), order=12)]),
                sprite_obj("Frame", f"race_bike_frame_{index}", (0, -0.05, 0), order=11),
                obj("Head", [comp("CircleCollider2D", radius=0.25, isTrigger=True), comp("GameOver")],
                    position=(0.2, 1.1, 0), tag="Player"),
                obj("COM", [], position=(0, -0.3, 0)),
                obj("DustSpot", [], position=(-0.8, -0.85, 0)),
                smoke], tag="Player", position=(0, 0.5, 0))
    wheels = []
    for side, dx in (("Rear", -0.8), ("Front", 0.8)):
        wheels.append(obj(f"{side}Wheel", [comp("Rigidbody2D", mass=1), comp("CircleCollider2D", radius=0.42,
                                                                            friction=1.2),
                                           comp("SpriteRenderer", sprite=art("race_wheel"), sortingOrder=10)]
                          + ([comp("Wheels")] if side == "Rear" else []), position=(dx, 0.05, 0), tag="Player"))
    slot = obj(f"Bike {index} {name}", [], [body] + wheels + [dust], active=False)
    joints = []
    for side, dx in (("Rear", -0.8), ("Front", 0.8)):
        joints.append(comp("WheelJoint2D", connectedBody={"object": ref(wheels[0 if side == "Rear" else 1]),
                                                          "component": "Rigidbody2D"},
                           anchor=[dx, -0.45], suspensionFrequency=4, suspensionDampingRatio=0.7,
                           useMotor=side == "Rear", maxMotorTorque=45))
    body["components"] += joints
    car = body["components"][2]
    car["motorWheel"] = {"object": ref(body), "component": "WheelJoint2D"}
    car["centerOfMass"] = ref(body["children"][3])
    car["particlePosition"] = ref(body["children"][4])
    car["wheelParticle"] = {"object": ref(dust), "component": "ParticleSystem"}
    car["smoke"] = {"object": ref(smoke), "component": "ParticleSystem"}
    return slot


def controls(level):
    """The pedals at the bottom corners of the screen's safe area (brake left, accelerator right), the jump button
    beside the accelerator and pause in the top-left corner, below the banner as every screen's top corners are:
    all far bigger than a small thumb."""
    def pedal(name, sprite, which, size, down):
        return image(name, sprite, size, extra=[comp("EventTrigger", PointerDown=[bind(level, "LevelManager", down)],
                                                     PointerUp=[bind(level, "LevelManager", "ReleaseBrakeGase")])],
                     layout=corner(which, (60 + size[0] / 2, 50 + size[1] / 2), size))

    jump = button("Jump", "race_jump", (0, 0), [bind(level, "LevelManager", "jump")],
                  layout=corner((1, 0), (370 + 110, 60 + 110), (220, 220)))
    pause = button("PauseButton", "race_pause", (0, 0), [bind(level, "LevelManager", "Pause")],
                   layout=corner((0, 1), (110, 180), (140, 140)))
    return safe_area([pedal("BrakePedal", "race_brake", (0, 0), (270, 250), "Brake"),
                      pedal("GasPedal", "race_gas", (1, 0), (230, 280), "Acceleration"), jump, pause])


def write_race(out):
    new_scene()
    race_art.write_all([t[4] for t in TRACKS])
    tracks = [track(i) for i in range(len(TRACKS))]
    bikes = [bike(i) for i in range(len(BIKES))]
    for b in bikes:
        for part in [b] + b["children"]:
            part["layer"] = "Ignore Raycast"
    level = obj("Level", [])
    heart = image("LifeHeart", "race_heart", (110, 98), (-600, 360), raycast=False)
    lives = label("Lives", "3", (140, 100), (-500, 360), font_size=72, color=INK)
    coins = label("CoinsText", "0", (160, 100), (620, 360), font_size=72, color=INK)
    total = image("TotalCoins", "race_coin", (100, 100), (510, 360), raycast=False)
    pause = obj("PausePanel", [comp("Image", color=[0, 0, 0, 0.5])], [
        label("Paused", tr("race.paused"), (800, 160), (0, 120), font_size=110, color=WHITE),
        button("Resume", "race_panel_button", (0, -120), [bind(level, "LevelManager", "Resume")], size=(300, 160),
               children=[label("ResumeText", tr("race.go"), (260, 120), font_size=72, color=INK)])],
        active=False, rect=rect((4000, 2000)))

    def result_panel(name, prefix, title, colour):
        """A full-screen panel with a title, the race time and coins (returned for LevelManager) and Again."""
        time = label(prefix + "Time", "", (600, 100), (0, 0), font_size=64, color=WHITE)
        score = label(prefix + "Coins", "", (600, 100), (0, -100), font_size=64, color=WHITE)
        panel = obj(name, [comp("Image", color=list(colour))], [
            label(prefix + "Title", title, (900, 160), (0, 200), font_size=120, color=WHITE), time, score,
            button(prefix + "Again", "race_panel_button", (0, -280), [bind(level, "LevelManager", "Selection")],
                   size=(300, 160), children=[label(prefix + "AgainText", tr("race.again"), (280, 120), font_size=64,
                                                    color=INK)])],
            active=False, rect=rect((4000, 2000)))
        return panel, time, score

    over, over_time, over_coins = result_panel("GameOverPanel", "Over", tr("race.over"), (0.2, 0.1, 0.3, 0.8))
    done, done_time, done_coins = result_panel("LevelCompletePanel", "Done", tr("race.done"), (0.1, 0.4, 0.2, 0.8))
    ui = canvas("Canvas", [controls(level), heart, lives, coins, total, pause, over, done], order=10)
    ambient = [obj(f"Ambient {i}", [comp("AudioSource", clip=sound(t[5]), loop=True, volume=0.4, playOnAwake=True)],
                   active=False) for i, t in enumerate(TRACKS)]
    effects = [obj(name, [comp("AudioSource", clip=sound(clip), playOnAwake=False)])
               for name, clip in (("CoinSound", "coin"), ("WinSound", "level_finish"), ("CrashSound", "race_crash"))]
    level["components"] = [comp(
        "LevelManager", Bikes=[ref(b) for b in bikes], backGrounds=[ref(t) for t, _ in tracks],
        bgsSounds=[ref(a) for a in ambient], gameOverPanel=ref(over), PausePanel=ref(pause),
        LevelCompletePanel=ref(done), CoinsSound={"object": ref(effects[0]), "component": "AudioSource"},
        WinSound={"object": ref(effects[1]), "component": "AudioSource"},
        FailedSoound={"object": ref(effects[2]), "component": "AudioSource"},
        LifeText={"object": ref(lives), "component": "Text"},
        CoinsText={"object": ref(coins), "component": "Text"},
        TimeText={"object": ref(over_time), "component": "Text"},
        GameOverScore={"object": ref(over_coins), "component": "Text"},
        timer2={"object": ref(done_time), "component": "Text"},
        score2={"object": ref(done_coins), "component": "Text"})]
    # The stone the hurdle manager drops every three seconds onto the flat stretch at x 660.5 of every track:
    # it lands, rolls a little and is gone three seconds later.
    stone = sprite_obj("Stone", "race_stone", (0, 0, 0), active=False, order=11,
                       extra=[comp("Rigidbody2D", mass=1, angularDrag=1),
                              comp("CircleCollider2D", radius=0.3, friction=0.8)])
    # Where a balloon bursts: a puff of soap bubbles.
    puff = obj("BurstPuff", [comp("ParticleSystem", looping=False, playOnAwake=False, duration=0.3, rateOverTime=0,
                                  bursts=[{"time": 0, "count": 14}], startLifetime=[0.5, 0.9], startSpeed=[2, 4],
                                  angle=180, startSize=[0.2, 0.45], gravityModifier=-0.1, maxParticles=60,
                                  sprite=art("fx_bubble"), sortingOrder=14)])
    hurdles = obj("HurdleManager", [comp("HurdleManager", stone=ref(stone),
                                         BurstParticles={"object": ref(puff), "component": "ParticleSystem"})],
                  [puff])
    cam = camera(tracks[0][1])
    cam["components"].append(comp("CameraController"))
    cam["components"].append(comp("AudioSource", clip=sound("bgm_race"), loop=True, volume=0.3, playOnAwake=True))
    cam["children"] = [clouds()]
    write(os.path.join(out, "Level1.json"),
          selection.race_loaders(bikes, effects[0])
          + [cam, pieces.sound_player(), pieces.exit_panel(), level, hurdles, stone]
          + [t for t, _ in tracks] + bikes + ambient + effects + [ui],
          "The bike race: the stored track and bike; pedals, jump, lives, coins, checkpoints and the finish.")
