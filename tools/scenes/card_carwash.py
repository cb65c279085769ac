"""Card 0 of the level scene: the car wash, then tidying up, a bath for the hippo and a polish, chained by the level's
SceneActivity."""
from scene_kit import (tr, art, bind, button, camera, canvas, comp, drag_trigger, image, label, new_scene, obj,
                       obj_arg, rect, ref, write)
from level_kit import group, hippo
from pieces import INK, WHITE, SOUND_INDEX
import carwash_bath
import carwash_polish
import carwash_tidy
from carwash_kit import speech

CAR = (0, -108)  # canvas pixels: the car stands on the wash-bay floor
# Detachable parts: art name, size, offset from the car centre (art pixels, y up), where the loose part waits.
PARTS = [
    ("car_door", (242, 276), (107, 17), (-770, 130)),
    ("car_mirror", (78, 66), (249, 72), (-640, 330)),
    ("car_headlight", (60, 60), (392, -7), (-560, 190)),
    ("car_bumper", (118, 72), (389, -97), (-600, -60)),
    ("car_wheel_rear", (170, 170), (-215, -130), (-800, -250)),
    ("car_wheel_front", (170, 170), (230, -130), (-590, -300)),
]
TOOLS = [  # art, hit point offset (art pixels, y up)
    ("tool_shower", (40, -82)),
    ("tool_spray_bottle", (-88, 56)),
    ("tool_sponge", (0, -30)),
    ("tool_mop", (-18, -50)),
]
TOOL_HOME = (500, -330)
DUST_PLACES = [(-250, 70), (60, 90), (300, 40), (-220, -130), (230, -130)]  # from the car centre
MUD_PLACES = [(-120, 0), (150, -40), (380, -70), (-330, -40)]  # from the car centre; the foam comes here too
PUDDLES = [("dirt_puddle_big", (420, 120), (-250, -420)), ("dirt_puddle_small", (280, 90), (280, -440))]

INSTRUCTION = tr("instruction.carwash.start")  # the speech bubble of the level scene when this card opens
BACKGROUND = "ui_bg_carwash"


def at(offset):
    return (CAR[0] + offset[0], CAR[1] + offset[1])


def car_wash(scene_activity, hud):
    """Grade 0: put the dirty parts on the car, then shower, spray, sponge and mop it clean."""
    game = obj("CarWashGame", [])
    shadow = image("CarShadow", "car_shadow", (828, 28), at((0, -211)), raycast=False)
    dirty_body = image("CarBodyDirty", "car_body_dirty", (860, 306), at((10, 22)), raycast=False)
    clean_body = image("CarBodyClean", "car_body_clean", (860, 306), at((10, 22)), raycast=False)
    slots, placed_dirty, placed_clean, items = [], [], [], []
    for art_name, size, offset, home in PARTS:
        slots.append(image(f"{art_name}_slot", art_name + "_slot", size, at(offset), raycast=False))
        placed_dirty.append(image(f"{art_name}_placed", art_name + "_dirty", size, at(offset), active=False,
                                  raycast=False))
        placed_clean.append(image(f"{art_name}_clean", art_name + "_clean", size, at(offset), raycast=False))
        items.append(image(f"{art_name}_loose", art_name + "_dirty", size, home,
                           group() + [drag_trigger(game, "CleaningManager", "beginDragItems", "onDragItems",
                                                   "EndDragItems")]))
    dirty_car = obj("CarDirty", [], [dirty_body] + slots + placed_dirty, rect=rect((10, 10)))
    clean_car = obj("CarClean", [], [clean_body] + placed_clean, active=False, rect=rect((10, 10)))

    # Dirt pieces: opacity is the dirt. Dust goes with the shower; the spray brings foam over the mud, which the
    # sponge rubs off together; the mop dries the floor.
    dust = [image(f"Dust {i}", "dirt_dust", (200, 160), at(p), group(), raycast=False)
            for i, p in enumerate(DUST_PLACES)]
    mud = [image(f"Mud {i}", "dirt_mud_splat", (220, 180), at(p), group(), raycast=False)
           for i, p in enumerate(MUD_PLACES)]
    foam = [image(f"Foam {i}", "dirt_foam", (260, 190), at(p), group(0.0), raycast=False)
            for i, p in enumerate(MUD_PLACES)]
    puddles = [image(f"Puddle {i}", art_name, size, place, group(), raycast=False)
               for i, (art_name, size, place) in enumerate(PUDDLES)]

    tools, hits, bursts = [], [], []
    for t, (art_name, hit) in enumerate(TOOLS):
        hit_point = obj(f"ToolTip {t}", [], rect=rect((10, 10), hit))
        trigger = drag_trigger(game, "CleaningManager", "BeginClean", "onDrag", "EndClean")
        if t == 0:
            # The hippo shuts its eyes while the shower runs.
            trigger["BeginDrag"].append(bind(hud["lids"], "EyeBlinkControl", "CloseEye"))
            trigger["EndDrag"].append(bind(hud["lids"], "EyeBlinkControl", "OpenEye"))
        elif t == 1:
            # A shower that finishes under the finger is put away before its drag ends, so no end of drag comes:
            # the eyes open when the spray is taken.
            trigger["BeginDrag"].append(bind(hud["lids"], "EyeBlinkControl", "OpenEye"))
        burst = obj(f"ToolBubbles {t}", [comp("ParticleSystem", playOnAwake=False, looping=True, rateOverTime=0,
                                              startLifetime=[0.4, 0.8], startSpeed=[0.5, 1.5],
                                              startSize=[0.2, 0.45], gravityModifier=-0.05,
                                              sprite=art("fx_bubble"), sortingLayerName="Overlay",
                                              simulationSpace=1, maxParticles=80)],
                    active=False, rect=rect((10, 10), hit))
        tool = image(f"Tool {t}", art_name, (220, 220), TOOL_HOME, group() + [trigger], [hit_point, burst],
                     active=False)
        tools.append(tool)
        hits.append(hit_point)
        bursts.append(burst)

    star = obj("StarBurst", [comp("ParticleSystem", playOnAwake=False, looping=False, rateOverTime=0,
                                  bursts=[{"time": 0, "count": 18}], startLifetime=[0.5, 0.9],
                                  startSpeed=[2, 4], startSize=[0.3, 0.6], sprite=art("fx_star"),
                                  sortingLayerName="Overlay", maxParticles=40)], rect=rect((10, 10)))
    bar = image("ProgressBar", "ui_progress_fill", (700, 56), (-350, 0), pivot=(0, 0.5), raycast=False,
                scale=[0.01, 1, 1])
    loader = image("ProgressLoader", "ui_progress_frame", (760, 100), (0, 420), active=False, raycast=False,
                   children=[bar])
    clock_hands = [image(f"Clock{h}", f"clock_hand_{h.lower()}", (300, 300), (0, 0), raycast=False)
                   for h in ("Hour", "Minute", "Second")]
    clock = image("WallClock", "clock_face", (300, 300), (659, 281), raycast=False, scale=0.7,
                  children=clock_hands)
    hand = image("HandHint", "ui_hand_pointer", (200, 230), (0, 0), active=False, raycast=False, pivot=(0.305, 0.887))
    popup = image("CarWashPopup", "ui_speech_bubble", (560, 240), (-120, 300), raycast=False,
                  children=[label("CarWashPopupText", tr("instruction.carwash.parts"), (480, 140), (0, 27),
                                  font_size=44, color=INK)])
    count = label("PartCount", f"0/{len(PARTS)}", (240, 100), (420, 300), font_size=64, color=INK)

    game["components"] = [comp(
        "CleaningManager",
        CleanObjects=[ref(t) for t in tools], CleanHit=[ref(h) for h in hits],
        DragObjects=[ref(i) for i in items], DragHit=[ref(s) for s in slots],
        DragEndObjs=[ref(p) for p in placed_dirty], dragItemsSeperator=["1"] * len(PARTS),
        dust1=[ref(d) for d in dust], dirtyMud=[ref(m) for m in mud], sprayWater=[ref(f) for f in foam],
        floorWater=[ref(p) for p in puddles], loader=ref(loader), bar=ref(bar), handArrow=ref(hand),
        secondStick=ref(clock_hands[2]), MinuteStick=ref(clock_hands[1]), HourStick=ref(clock_hands[0]),
        popup=ref(popup), StarParticle={"object": ref(star), "component": "ParticleSystem"},
        CleanParticle=[{"object": ref(b), "component": "ParticleSystem"} for b in bursts],
        dragCountText={"object": ref(count), "component": "Text"}, soundStartIndex=0,
        isDragObjAtStart=True, isPopupAvailable=False, isSelfStart=True, proceedToClean=True,
        cleaningOrder="0123",
        onCompleteDragItem=[bind(dirty_car, "GameObject", "SetActive", False),
                            bind(clean_car, "GameObject", "SetActive", True)],
        onCompleteCleaning=[bind(scene_activity, "SceneActivity", "GotoActivity")])]
    root = obj("CarWash", [], [shadow, dirty_car, clean_car] + dust + mud + foam + puddles + [clock, loader, count,
                                                                                               popup] + items
               + tools + [star, hand, game], rect=rect((1920, 1080)))
    return card(root, scene_activity, hud)


def card(car_wash_root, scene_activity, hud):
    """The whole card: the car wash, then the activities after it. Each completion calls the level's GotoActivity,
    which hides what is done and brings on the next part with its own words in the speech bubble."""
    drag_layer = obj("CarWashDragLayer", [], rect=rect((1920, 1080)))
    sounds = hud["sounds"]
    bins, hooks, bins_bubble, hooks_bubble, tidy_stars = carwash_tidy.build(scene_activity, drag_layer, sounds)
    bath, bath_bubbles = carwash_bath.build(scene_activity, drag_layer)
    polish, brush_bubble, polish_bubbles = carwash_polish.build(scene_activity, drag_layer, sounds)

    def active(target, on):
        return bind(target, "GameObject", "SetActive", on)

    def flow(method, target):
        return bind(scene_activity, "SceneActivity", method, {"object": ref(target)})

    hud["activities"] = [
        [flow("HideObjWithFun", car_wash_root)],
        [active(car_wash_root, False), active(hud["bubble"], False), active(bins, True), flow("ShowObj", bins_bubble)],
        [flow("HideObjWithFun", bins)],
        [active(bins, False), active(bins_bubble, False), active(hooks, True), flow("ShowObj", hooks_bubble)],
        [flow("HideObjWithFun", hooks)],
        [active(hooks, False), active(hooks_bubble, False), active(hud["hippo"], False), active(bath, True),
         flow("ShowObj", bath_bubbles[0])],
        [flow("HideObjWithFun", bath)],
        [active(bath, False), active(hud["hippo"], True), active(polish, True), flow("ShowObj", brush_bubble)],
        [active(polish_bubbles[-1], False), bind(scene_activity, "SceneActivity", "LevelFinished1")],
    ]
    bubbles = [bins_bubble, hooks_bubble] + bath_bubbles + [brush_bubble] + polish_bubbles
    return obj("CarWashCard", [], [car_wash_root, bins, hooks, bath, polish, tidy_stars] + bubbles + [drag_layer],
               active=False, rect=rect((1920, 1080)))


def play(s):
    """The demo's car wash: every part onto the car (half by tap-to-place), then each tool over its dirt (the shower
    by tap-to-place, held on the dust)."""
    from demo_kit import midpoint

    def rub(tool, spots, events=None):
        art_name, hit = TOOLS[tool]
        extra = {} if events is None else {"events": events}
        s.rub(f"tool {tool}: {art_name}", TOOL_HOME, hit, spots, **extra)

    s.add("tapobj \"Card 0\"", "wait 2.5")
    s.shot("03-carwash", "car wash: the parts wait beside the car")
    # Half the parts by tap-to-place (the cleaning manager names the places by their index), half by drags.
    s.tap_to_place(True)
    half = len(PARTS) // 2
    for i in range(half):
        s.place(f"DragObjects-{i}-{i}", i)
    s.add(f"tapobj DragObjects-{half}-{half}", "wait 0.3")
    s.shot("03a-carwash-picked", "car wash: tap-to-place, a part picked up")
    s.add(f"tapobj {half}", "wait 0.8")
    s.tap_to_place(False)
    for i in range(half + 1, len(PARTS)):
        s.add(f"dragobj DragObjects-{i}-{i} {i} 0.6", "wait 0.3")
    s.add("wait 1.5")
    s.shot("04-carwash-assembled", "car wash: every part in place, the shower comes")

    # The shower by tap-to-place: picked up once, held on the dust spot after spot; the other tools by drags.
    dust = [at(p) for p in DUST_PLACES]
    s.tap_to_place(True)
    s.hold("tool 0 by tap-to-place", 0, TOOLS[0][1], [midpoint(dust[0], dust[3]), dust[1],
                                                         midpoint(dust[2], dust[4])], 4.2)
    s.tap_to_place(False)
    s.shot("05-carwash-showered", "car wash: dust washed off, here is the spray")
    mud = [at(p) for p in MUD_PLACES]
    rub(1, mud, events=8)
    s.shot("06-carwash-foam", "car wash: foam on the mud")
    rub(2, [midpoint(mud[0], mud[3]), midpoint(mud[1], mud[2])])
    s.shot("07-carwash-sponged", "car wash: mud sponged off, now the mop")
    puddles = [p[2] for p in PUDDLES]
    rub(3, [midpoint(puddles[0], puddles[1])])
    s.add("wait 1.5")
    carwash_tidy.play(s)
    carwash_bath.play(s)
    carwash_polish.play(s)
    s.leave_level("08-carwash")
