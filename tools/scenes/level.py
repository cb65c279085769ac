"""The level scene "L1": one scene for all four cards; GradeControl switches on the activity of the chosen card."""
import os

from scene_kit import (art, bind, button, camera, canvas, comp, drag_trigger, image, label, new_scene, obj,
                       obj_arg, rect, ref, write)
import pieces
from pieces import INK, WHITE, SOUND_INDEX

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


def at(offset):
    return (CAR[0] + offset[0], CAR[1] + offset[1])


def group(alpha=None):
    return [comp("CanvasGroup", alpha=alpha)]


def hippo(name, position, scale, blink=True):
    """The hippo with an eyelid overlay that blinks (and can be held shut) and a mouth."""
    lids = image(f"{name}Eyelids", "char_eyelid_open", (220, 110), (0, 127), raycast=False)
    if blink:
        lids["components"].append(comp("EyeBlinkControl", isScriptControl=True,
                                       sprs0=[art("char_eyelid_open"), art("char_eyelid_half"),
                                              art("char_eyelid_closed")]))
    body = image(name, "char_hippo", (500, 600), position, raycast=False, children=[lids], scale=scale)
    return body, lids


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
                  children=[label("CarWashPopupText", "Put the parts on the car!", (480, 140), (0, 27),
                                  font_size=44, color=INK)])
    count = label("PartCount", "0/15", (240, 100), (420, 300), font_size=64, color=INK)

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
        onCompleteCleaning=[bind(scene_activity, "SceneActivity", "LevelFinished1")])]
    root = obj("CarWash", [], [shadow, dirty_car, clean_car] + dust + mud + foam + puddles + [clock, loader, count,
                                                                                               popup] + items
               + tools + [star, hand, game], active=False, rect=rect((1920, 1080)))
    return root


def kitchen(scene_activity):
    """Grade 1: tap the egg three times to fry it, then it slides onto the plate."""
    plate_spot = obj("PlateSpot", [], rect=rect((10, 10), (420, -250)))
    pan_spot = obj("PanSpot", [], rect=rect((10, 10), (-200, -180)))
    egg = image("Egg", "kitchen_egg", (160, 200), (-200, -150), group(), active=True)
    egg["components"] += [
        comp("MyClickControl", defaultStart=True,
             sprs=[art("kitchen_egg"), art("kitchen_egg_fried"), art("kitchen_egg_fried")],
             OnComplete=[bind(egg, "MyMoveControl", "StartMove")]),
        comp("MyMoveControl", defaultStart=False, startPos=ref(pan_spot), endPos=ref(plate_spot), time=1.2,
             OnComplete=[bind(scene_activity, "SceneActivity", "LevelFinished1")]),
        comp("Button", onClick=[bind(egg, "MyClickControl", "MyClick")]),
    ]
    pan = image("Pan", "kitchen_pan", (420, 200), (-200, -230), raycast=False)
    plate = image("Plate", "kitchen_plate", (360, 120), (420, -280), raycast=False)
    return obj("Kitchen", [], [pan, plate, plate_spot, pan_spot, egg], active=False, rect=rect((1920, 1080)))


def workshop(scene_activity):
    """Grade 2: tap the screwdriver and watch it drive the screws along the plank."""
    plank = image("Plank", "workshop_plank", (1000, 160), (0, -160), raycast=False)
    holes, screws = [], []
    for i, x in enumerate([-360, -120, 120, 360]):
        holes.append(image(f"ScrewDone {i}", "workshop_screw_hole", (80, 80), (x, -160), raycast=False))
        screws.append(image(f"Screw {i}", "workshop_screw", (80, 120), (x, -120), raycast=False))
    driver = image("Screwdriver", "workshop_screwdriver", (120, 320), (-600, 40), group())
    driver["components"] += [
        comp("PathAnimControl", isDefaultStart=False, soundId=SOUND_INDEX["fx_ratchet"], animSpeed=1.6,
             poses=[ref(s) for s in screws],
             Oncomplete=[bind(scene_activity, "SceneActivity", "LevelFinished1")]),
        comp("Button", onClick=[bind(driver, "PathAnimControl", "StartAnimation")]),
        comp("Pulsate", speed=4.0, startScale=[1, 1, 1]),
    ]
    return obj("Workshop", [], [plank] + holes + screws + [driver], active=False, rect=rect((1920, 1080)))


def dress_up(scene_activity):
    """Grade 3: swipe left or right to give the hippo a hat or glasses, then tap the tick."""
    body, _ = hippo("DressHippo", (0, -120), 1.0)
    hat = image("Hat", "dress_hat", (300, 200), (0, 190), active=False, raycast=False)
    glasses = image("Glasses", "dress_glasses", (260, 100), (0, 120), active=False, raycast=False)
    body["children"] += [hat, glasses]
    done = button("DoneButton", "ui_btn_yes", (640, -300), [bind(scene_activity, "SceneActivity", "LevelFinished1")],
                  active=False, extra=[comp("Pulsate", speed=4.0, startScale=[1, 1, 1])])
    swipe = obj("Swiper", [comp("SwipeControl", Left=True, Right=True, isDetecting=True,
                                SwipeRight=[bind(hat, "GameObject", "SetActive", True),
                                            bind(glasses, "GameObject", "SetActive", False),
                                            bind(done, "GameObject", "SetActive", True)],
                                SwipeLeft=[bind(glasses, "GameObject", "SetActive", True),
                                           bind(hat, "GameObject", "SetActive", False),
                                           bind(done, "GameObject", "SetActive", True)])])
    return obj("DressUp", [], [body, done, swipe], active=False, rect=rect((1920, 1080)))


def write_level(out_dir):
    new_scene()
    overlay = []
    transition = pieces.transition(overlay)
    activity = obj("LevelFlow", [])
    hud_hippo, lids = hippo("Hippo", (790, -250), 0.55)
    # The dress-up brings its own, bigger hippo.
    hud_hippo["components"].append(comp("GradeControl", isVisible=[True, True, True, False]))
    hud = {"lids": lids}

    roots = [car_wash(activity, hud), kitchen(activity), workshop(activity), dress_up(activity)]
    grades = obj("GradeSwitch", [comp("GradeControl", objs=[ref(r) for r in roots])])
    background = image("Background", "ui_bg_carwash", (1920, 1080), raycast=False)
    popups = []
    for g, text in enumerate(["Let's wash the car!", "Tap the egg three times!", "Tap the screwdriver!",
                              "Swipe left or right!"]):
        popups.append(image(f"Popup {g}", "ui_speech_bubble", (720, 310), (560, 20), active=False,
                            raycast=False, scale=0.55, children=[
                                label(f"PopupText {g}", text, (620, 180), (0, 35), font_size=64, color=INK)]))
    next_btn = button("NextButton", "ui_btn_next", (0, 250), [bind(transition, "LoadSceneControl", "LoadScene",
                                                                      "menu")],
                      size=(200, 200), active=False, extra=[comp("Pulsate", speed=4.0, startScale=[1, 1, 1])])
    confetti = obj("Confetti", [comp("ParticleSystem", playOnAwake=True, looping=False, duration=2.0,
                                     rateOverTime=40, startLifetime=[1.5, 2.5], startSpeed=[3, 6],
                                     startSize=[0.2, 0.4], gravityModifier=0.6, sprite=art("fx_confetti_pink"),
                                     sortingLayerName="Overlay", maxParticles=120)],
                   active=False, rect=rect((10, 10), (0, 300)))
    doors = [image("DoorLeft", "ui_panel", (960, 1080), (-480, 0), raycast=False,
                   extra=[], color=[1, 0.79, 0.24, 1]),
             image("DoorRight", "ui_panel", (960, 1080), (480, 0), raycast=False, color=[1, 0.79, 0.24, 1])]
    for door, origin in zip(doors, (0, 1)):
        door["components"][0].update({"fillAmount": 0.0, "fillMethod": 0, "fillOrigin": origin})
    home_btn = button("DoorsButton", "ui_btn_home", (-840, -440), [bind(activity, "SceneActivity", "opendoor")])

    activity["components"] = [comp(
        "SceneActivity", popups=[ref(p) for p in popups], nextBtn=ref(next_btn), winParticle=ref(confetti),
        isFinalLevel=True, bg=ref(background),
        bgSprs=[art("ui_bg_carwash"), art("ui_bg_kitchen"), art("ui_bg_workshop"), art("ui_bg_dressroom")],
        moveTime=0.6, Doors=[ref(d) for d in doors], hitValue=1.5)]
    main = canvas("Canvas", [background] + roots + [hud_hippo] + popups + [next_btn, home_btn, confetti, grades,
                                                                            pieces.settings_panel(
                                                                                home_target=[])])
    top = canvas("OverlayCanvas", doors + overlay, order=10)
    # The settings row's home button goes to the "Home" scene.
    settings = main["children"][-1]
    home_button = settings["children"][0]["children"][0]["children"][2]
    home_button["components"][1]["onClick"] = [bind(settings, "SettingsManager", "GotoHome", 0)]
    write(os.path.join(out_dir, "L1.json"),
          [camera(), pieces.ad_service(), pieces.sound_player("bgm_level"), pieces.exit_panel(), main, top, activity,
           transition],
          "The level scene of every card: GradeControl switches on the activity of the card the player chose.")
