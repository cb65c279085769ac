"""The car wash card, fourth activity: a polish with the multi-tool cleaner (wax squeezed on, rubbed in with the
finger, buffed to a shine with the cloth), then the toys lost under the car fished out with a grabber."""
from scene_kit import tr, bind, comp, drag_trigger, image, label, obj, rect, ref
from level_kit import group
from pieces import INK, SOUND_INDEX
from carwash_kit import hand, progress, speech, spot, stars, world

WAX_AT = (0, -60)  # the centre of the wax spots, where the bottle is aimed
# Wax, haze and shine share four spots on the car body, in two pairs a finger or the cloth covers at once.
SPOTS = [(-260, -50), (-120, -30), (110, -40), (250, -60)]
PAIRS = [(-190, -40), (180, -50)]
TOOL_HOME = (480, -330)
TOOLS = {2: ("polish_wax_bottle", (130, 230)), 3: ("polish_cloth", (210, 180))}
FINGER = 6
ORDER = "263"
TOYS = [("toy_duck", (130, 120), (-230, -330)), ("toy_ball", (120, 120), (20, -345)),
        ("toy_key", (150, 80), (250, -335))]
GRABBER_HOME = (-560, -80)
GRABBER_TIP = (0, -190)
BOX_AT = (480, -340)
# Leaves stuck on the car: brushed, each comes loose after a few strokes and falls as a rigid body.
LEAVES = [("leaf_orange", (110, 90), (-230, 20)), ("leaf_green", (100, 100), (-20, 40)),
          ("leaf_orange", (110, 90), (200, 10)), ("leaf_green", (100, 100), (330, -40)),
          ("leaf_green", (100, 100), (-330, -40))]
BRUSH_HOME = (-560, -120)
BRUSH_HIT = (-30, -70)
BRUSH_INSTRUCTION = tr("instruction.carwash.brush")
POLISH_INSTRUCTION = tr("instruction.carwash.polish")
GRABBER_INSTRUCTION = tr("instruction.carwash.grab")


def car_picture(name):
    """The washed car, whole."""
    import card_carwash
    at = card_carwash.at
    parts = [image(f"{name} body", "car_body_clean", (860, 306), at((10, 22)), raycast=False)]
    for art_name, size, offset, _ in card_carwash.PARTS:
        parts.append(image(f"{name} {art_name}", art_name + "_clean", size, at(offset), raycast=False))
    shadow = image(f"{name} shadow", "car_shadow", (828, 28), at((0, -211)), raycast=False)
    return [shadow] + parts


def brush(game, bubble_brush, bubble_polish, loader, bar, drag_layer):
    """The brush that knocks the leaves loose, and the leaves; when they are all off, the polish begins."""
    leaves = [image(f"Leaf {i}", art_name, size, place,
                    group() + [comp("Rigidbody2D", simulated=False, angularVelocity=90.0 * (i % 2 * 2 - 1)),
                               comp("CircleCollider2D", radius=0.4)], raycast=False)
              for i, (art_name, size, place) in enumerate(LEAVES)]
    brush_hand = hand("BrushHand")
    hit = spot("BrushBristles", BRUSH_HIT)
    tool = image("LeafBrush", "tool_brush", (220, 220), BRUSH_HOME, group(), [hit])
    tool["components"] += [
        comp("CleanToolControl", hand=ref(brush_hand), loader=ref(loader), bar=ref(bar), toolHit=ref(hit),
             dragParent=ref(drag_layer), soundIndex=SOUND_INDEX["fx_scrub_loop"], hitValue=1.4, fadeValue=0.25,
             isRigBodyMode=True, defaultStart=True, isLastHide=True, dust=[ref(l) for l in leaves],
             OnComplete=[bind(bubble_brush, "GameObject", "SetActive", False),
                         bind(bubble_polish, "GameObject", "SetActive", True),
                         bind(game, "CleanControl", "StartClean")]),
        drag_trigger(tool, "CleanToolControl", "BeginDrag", "onDrag", "EndDrag")]
    return leaves, tool, brush_hand


def build(scene_activity, drag_layer, sounds):
    """Returns (root, the speech bubble it starts with, the others)."""
    loader, bar = progress("Polish")
    haze = [image(f"Haze {i}", "polish_haze", (220, 160), p, group(), raycast=False) for i, p in enumerate(SPOTS)]
    shine = [image(f"Shine {i}", "dirt_sparkle", (128, 128), p, group(0.0), raycast=False)
             for i, p in enumerate(SPOTS)]
    wax = [image(f"Wax {i}", "polish_wax_blob", (130, 100), (p[0] - WAX_AT[0], p[1] - WAX_AT[1]), group(),
                 raycast=False, scale=[0, 0, 1]) for i, p in enumerate(SPOTS)]
    wax_parent = obj("WaxSpots", [], wax, rect=rect((10, 10), WAX_AT))
    applicator = image("WaxSquirt", "polish_wax_blob", (70, 54), (0, 0), active=False, raycast=False)
    finger_probe = spot("PolishFinger", (0, 0))
    tray = image("PolishTray", "ui_icon_slot", (260, 260), TOOL_HOME, raycast=False)
    game = obj("PolishGame", [])
    cloth_sparkle = stars("ClothSparkle", count=3, sprite="dirt_sparkle")

    hints, tools = {}, {}
    for tool_id, (art_name, size) in TOOLS.items():
        hint = hand(f"PolishHand {tool_id}")
        hint["components"].append(comp("ArrowAnimate", Arrow=ref(hint), moveToObj=ref(wax_parent), isAnimate=True,
                                       AnimSpeed=1.2))
        hint["rect"]["position"] = list(TOOL_HOME)
        hints[tool_id] = hint
        tool = image(str(tool_id), art_name, size, TOOL_HOME, group(), active=False)
        if tool_id == 2:
            trigger = drag_trigger(game, "CleanControl", "BeginDragShamp", "onDragShamp", "EndDragShamp")
        else:
            trigger = drag_trigger(game, "CleanControl", "BeginDrag", "onDrag", "EndDrag")
            tool["children"] = [cloth_sparkle]
        trigger["BeginDrag"].append(bind(hint, "GameObject", "SetActive", False))
        tool["components"].append(trigger)
        tools[tool_id] = tool
    # The finger step: an area over the car that takes the rubbing, with a finger that shows where.
    pointer = image("PolishRubHere", "ui_hand_pointer", (160, 184), (0, 0), raycast=False, pivot=(0.305, 0.887),
                    extra=[comp("Pulsate", speed=5.0, startScale=[1, 1, 1])])
    finger_area = image(str(FINGER), None, (900, 320), WAX_AT, group(), [pointer], active=False, color=[1, 1, 1, 0])
    finger_trigger = drag_trigger(game, "CleanControl", "onDragFinger", "onDragFinger", "onDragFinger")
    finger_trigger["BeginDrag"] = [bind(sounds, "SettingsManager", "PlayParticleSnd", SOUND_INDEX["fx_wipe"]),
                                   bind(pointer, "GameObject", "SetActive", False)]
    finger_trigger["EndDrag"] = [bind(sounds, "SettingsManager", "StopSounds")]
    finger_area["components"].append(finger_trigger)
    tools[FINGER] = finger_area

    slots = [None] * (FINGER + 1)
    for tool_id, tool in tools.items():
        slots[tool_id] = ref(tool)
    popups = [None] * (FINGER + 1)
    for tool_id, hint in hints.items():
        popups[tool_id] = ref(hint)
    bubble_polish = speech("PolishBubble", POLISH_INSTRUCTION)
    bubble_brush = speech("BrushBubble", BRUSH_INSTRUCTION)
    leaves, leaf_brush, brush_hand = brush(game, bubble_brush, bubble_polish, loader, bar, drag_layer)
    bubble_grab = speech("GrabberBubble", GRABBER_INSTRUCTION)

    # --- the grabber ---
    grab_game = obj("GrabberGame", [])
    # The toys turn up when the polish is done, half hidden under the car.
    toys = [image(f"Toy {i}", art_name, size, place, group(), raycast=False, active=False)
            for i, (art_name, size, place) in enumerate(TOYS)]
    slots_in_box = [image(f"ToyInBox {k}", None, (100, 100), (-90 + 90 * k, 95), raycast=False, active=False)
                    for k in range(len(TOYS))]
    box = image("ToyBox", "toy_box", (320, 230), BOX_AT, raycast=False, active=False, children=slots_in_box)
    carried = image("GrabberCarries", None, (100, 100), GRABBER_TIP, active=False, raycast=False)
    tip = spot("GrabberTip", GRABBER_TIP)
    grabber = image("Grabber", "tool_grabber", (200, 430), GRABBER_HOME, group(), [tip, carried], active=False)
    grabber["components"].append(
        comp("EventTrigger", BeginDrag=[bind(grab_game, "DragAndDropWithToolManager", "beginDragTool",
                                             {"object": ref(grabber)})],
             Drag=[bind(grab_game, "DragAndDropWithToolManager", "onDragTool")],
             EndDrag=[bind(grab_game, "DragAndDropWithToolManager", "EndDragTool")]))
    grab_hand = hand("GrabberHand")
    grab_stars = stars("GrabberStars")
    grab_count = label("ToyCount", "0/3", (240, 100), (BOX_AT[0], BOX_AT[1] + 210), font_size=64, color=INK)
    grab_game["components"] = [comp(
        "DragAndDropWithToolManager", countTxt={"object": ref(grab_count), "component": "Text"},
        DragObjects=[ref(t) for t in toys], DragHit=[ref(box)], DragEndObjects=[ref(s) for s in slots_in_box],
        DragTool=ref(grabber), HandArrow=ref(grab_hand), hitObjOnTool=ref(carried), ToolHit=ref(tip),
        ItemSeparator=[str(len(TOYS))], StarParticle={"object": ref(grab_stars), "component": "ParticleSystem"},
        DragOnStart=True, TutorialMode=True,
        onCompleteDrag=[bind(scene_activity, "SceneActivity", "GotoActivity")])]
    grab_part = obj("GrabberPart", [], [grab_count, grabber, grab_hand, grab_stars, grab_game], active=False,
                    rect=rect((1920, 1080)))

    game["components"] = [comp(
        "CleanControl", hand=ref(hints[2]), loader=ref(loader), bar=ref(bar), runObj=ref(finger_probe),
        panel=ref(tray), shamppastParent=ref(wax_parent), animShamp=ref(applicator), cleaningOrder=ORDER,
        cleanId=0, isPopupAvailable=True, isDefaultStart=False, soundIds=[0, 0, SOUND_INDEX["fx_squeak"]],
        fadeValues=[0, 0, 0, 0.05], hitValues=[0, 0, 0, 1.6], isParticleOnTypes=[False] * 4,
        dustPlus=[ref(p) for p in shine], shampMinus=[ref(h) for h in haze], cleanObjs=slots, popups=popups,
        cleanParticles=[None, None, None, {"object": ref(cloth_sparkle), "component": "ParticleSystem"}],
        OnComplete=[bind(bubble_polish, "GameObject", "SetActive", False),
                    bind(bubble_grab, "GameObject", "SetActive", True)]
        + [bind(t, "GameObject", "SetActive", True) for t in toys + [box, grab_part]])]
    root = obj("PolishPart", [], toys + [box] + car_picture("PolishCar")
               + haze + shine + leaves + [wax_parent, applicator, tray, loader] + list(hints.values())
               + [tools[2], tools[3], finger_area, finger_probe, leaf_brush, brush_hand, game, grab_part],
               active=False,
               rect=rect((1920, 1080)))
    return root, bubble_brush, [bubble_polish, bubble_grab]


def play(s):
    """The demo's polish: the brush over every leaf, the wax bottle at the car, the finger over both pairs of wax
    spots, the cloth over both pairs; then the grabber fetches each toy."""
    from demo_kit import FRAME
    s.add("wait 1.2")
    s.shot("07g-leaves", "polish: leaves on the car, here is the brush")
    s.rub("polish brush", BRUSH_HOME, BRUSH_HIT, [p for _, _, p in LEAVES], events=6)
    s.add("wait 0.4")
    s.shot("07h-polish", "polish: the wax bottle")
    s.add(f"drag {world(TOOL_HOME)} {world(WAX_AT)} 0.3", "wait 4.8")
    s.shot("07i-polish-wax", "polish: wax on, rub it in")
    s.rub("polish finger", PAIRS[0], (0, 0), PAIRS, events=105)
    s.shot("07j-polish-cloth", "polish: buff it with the cloth")
    s.rub("polish cloth", TOOL_HOME, (0, 0), PAIRS, events=24)
    s.add("wait 1.5")
    s.shot("07k-grabber", "grabber: toys under the car")
    for i, (_, _, place) in enumerate(TOYS):
        grip = (place[0] - GRABBER_TIP[0], place[1] - GRABBER_TIP[1])
        deliver = (BOX_AT[0] - GRABBER_TIP[0], BOX_AT[1] - GRABBER_TIP[1] + 60)
        s.add(f"down {world(GRABBER_HOME)}", f"wait {FRAME}")
        for u in (0.25, 0.5, 0.75, 1.0):
            s.add(f"move {world((GRABBER_HOME[0] + (grip[0] - GRABBER_HOME[0]) * u, GRABBER_HOME[1] + (grip[1] - GRABBER_HOME[1]) * u))}",
                  f"wait {FRAME}")
        for u in (0.25, 0.5, 0.75, 1.0):
            s.add(f"move {world((grip[0] + (deliver[0] - grip[0]) * u, grip[1] + (deliver[1] - grip[1]) * u))}",
                  f"wait {FRAME}")
        s.add("up", "wait 0.4")
    s.add("wait 1.0")
