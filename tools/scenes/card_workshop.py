"""Card 2 of the level scene: the workshop. Sort the bolts and nuts into their trays, build a scooter from its
parts, screw its wheels on, knock the deck tight with the hammer, paint it inside the lines, and watch it drive
off while the hippo cheers."""
from scene_kit import tr, art, bind, comp, drag_trigger, image, obj, rect, ref
from level_kit import group
from pieces import INK, ONE_SHOTS, SOUND_INDEX

# What the hippo says, one line per activity (the first is the card's instruction).
LINES = [tr("instruction.workshop." + line) for line in ("sort", "build", "screw", "hammer", "paint", "ride", "hooray")]
INSTRUCTION = LINES[0]  # the speech bubble of the level scene when this card opens
BACKGROUND = "ui_bg_workshop"

# Canvas pixels from the centre of the 1920x1080 canvas (y up). The work happens left of the hippo, inside the
# central 1440 pixels; the bubble stays where the level puts it.
BUBBLE = (430, 170)
BOLT_TRAY, NUT_TRAY = (-380, -300), (120, -300)
BOLT_SLOTS = [(-440, -265), (-320, -265)]
NUT_SLOTS = [(60, -275), (180, -275)]
BOLTS = [(-560, 170), (0, 230)]
NUTS = [(-280, 120), (130, 60)]
SCOOTER = (-150, -170)
# The scooter's parts, local to the scooter: (art, size, where it goes, group, where its piece waits, piece scale).
PARTS = [
    ("workshop_wheel", (170, 170), (-200, -60), 0, (-580, 210), 0.8),
    ("workshop_wheel", (170, 170), (220, -60), 0, (-400, 250), 0.8),
    ("workshop_scooter_deck", (560, 120), (0, 0), 1, (-110, 300), 0.6),
    ("workshop_scooter_seat", (180, 150), (-150, 100), 2, (160, 260), 0.8),
    ("workshop_handlebar", (200, 330), (235, 185), 3, (330, 240), 0.6),
]
SPOT_NAMES = ["WheelSpot 0", "WheelSpot 1", "DeckSpot", "SeatSpot", "BarSpot"]
TOOL_HOME = (470, -300)
# The paint brush works only over the deck (world units).
PAINT_AREA = dict(leftL=-4.6, rightL=1.6, downL=-2.3, upL=-0.6)
REACH = 1.6  # world units: where a piece or a tool counts as there


def marker(name, position):
    return obj(name, [], rect=rect((10, 10), position))


def at_scooter(local):
    return (SCOOTER[0] + local[0], SCOOTER[1] + local[1])


def on(target, active=True):
    return bind(target, "GameObject", "SetActive", active)


def stars(name):
    return obj(name, [comp("ParticleSystem", playOnAwake=False, looping=False, rateOverTime=0,
                           startLifetime=[0.5, 0.9], startSpeed=[2, 4], startSize=[0.3, 0.6],
                           sprite=art("fx_star"), sortingLayerName="Overlay", maxParticles=60,
                           bursts=[{"time": 0, "count": 16}])], rect=rect((10, 10)))


def workshop(scene_activity, hud):
    """Grade 2: a chain of workshop activities ending with the scooter driving off."""
    bubble = hud["popups"][2]
    bubble["rect"]["position"] = list(BUBBLE)
    bubble_text = bubble["children"][0]
    bubble_text["components"][0]["fontSize"] = 52
    talk = obj("WorkshopTalk", [])
    sounds = obj("WorkshopSounds", [comp("ObjAnimControl")])

    def say():
        return bind(talk, "Typewritter", "StartTyping")

    def play_once(name):
        return bind(sounds, "ObjAnimControl", "PlaySound", ONE_SHOTS.index(name))

    hand = image("WorkshopHand", "ui_hand_pointer", (200, 230), (0, 0), active=False, raycast=False,
                 pivot=(0.305, 0.887))
    proxy = image("WorkshopProxy", None, (100, 100), (0, 0), active=False, raycast=False)
    reward = stars("WorkshopStars")
    drag_layer = obj("WorkshopDragLayer", [], rect=rect((10, 10)))

    # 1. Sorting: bolts (group 0) and nuts (group 1) into their trays.
    sorting = obj("Sorting", [])
    bolt_slots = [image(f"Bolt {i}", "workshop_bolt", (70, 120), p, active=False, raycast=False, scale=0.8)
                  for i, p in enumerate(BOLT_SLOTS)]
    nut_slots = [image(f"Nut {i}", "workshop_nut", (90, 90), p, active=False, raycast=False, scale=0.8)
                 for i, p in enumerate(NUT_SLOTS)]
    trigger = lambda target: drag_trigger(target, "DragGroupTool", "BeginDragGroup", "Drag", "EndDragGroup")
    loose = ([image(f"{i}-0", "workshop_bolt", (70, 120), p, group() + [trigger(sorting)], scale=0.9)
              for i, p in enumerate(BOLTS)]
             + [image(f"{i}-1", "workshop_nut", (90, 90), p, group() + [trigger(sorting)], scale=0.9)
                for i, p in enumerate(NUTS)])
    trays = obj("Trays", [], [image("BoltTrayBox", "workshop_tray", (320, 150), BOLT_TRAY, raycast=False),
                              image("NutTrayBox", "workshop_tray", (320, 150), NUT_TRAY, raycast=False)]
                + bolt_slots + nut_slots
                + [marker("BoltTray", (BOLT_TRAY[0], BOLT_TRAY[1] + 35)),
                   marker("NutTray", (NUT_TRAY[0], NUT_TRAY[1] + 25))], rect=rect((10, 10)))
    sorting["children"] = loose

    # 2. Building: the parts onto their places on the scooter, wheels first, then deck, seat and handlebar.
    building = obj("Building", [])
    bare = [image(f"DeckBare {i}", f"workshop_deck_bare_{i}", (146, 120), (-210 + 140 * i, 0), group(),
                  raycast=False) for i in range(4)]
    slots, pieces, ghosts, spots, by_group = [], [], [], [], {}
    for k, (name, size, where, g, waits, scale) in enumerate(PARTS):
        index = len(by_group.setdefault(g, []))
        slot = image(f"Part {k}", name, size, where, active=False, raycast=False,
                     children=bare if name == "workshop_scooter_deck" else ())
        by_group[g].append(slot)
        slots.append(slot)
        ghosts.append(image(f"Ghost {k}", name, size, at_scooter(where), raycast=False, color=[1, 1, 1, 0.3]))
        spots.append(marker(SPOT_NAMES[k], at_scooter(where)))
        art_name = "workshop_scooter_deck_bare" if name == "workshop_scooter_deck" else name
        pieces.append(image(f"{index}-{g}", art_name, size, waits, group() + [
            drag_trigger(building, "ScrewSetup", "BeginDragGroup", "Drag", "EndDragGroup")], scale=scale))
    # Drawn back to front: the handlebar's stem and the seat's post behind the deck, the wheels in front.
    order = [slots[4], slots[3], slots[2], slots[0], slots[1]]
    drive_path = [marker(f"DrivePoint {i}", p) for i, p in enumerate([(150, -170), (600, -170), (1400, -170)])]
    scooter = obj("Scooter", [comp("PathAnimControl", isDefaultStart=False, soundId=SOUND_INDEX["fx_whoosh"],
                                   animSpeed=6.0, poses=[ref(p) for p in drive_path],
                                   Oncomplete=[say(), bind(scene_activity, "SceneActivity", "LevelFinished1")])],
                  order, rect=rect((10, 10), SCOOTER))
    ghost_group = obj("Ghosts", [], ghosts, active=False, rect=rect((10, 10)))
    parts = obj("Parts", [], pieces, rect=rect((10, 10)))
    building["children"] = [parts]

    # 3. The screwdriver on the wheels: each hub turns for a while.
    driver = image("Screwdriver", "workshop_screwdriver", (90, 300), TOOL_HOME, group() + [
        drag_trigger(building, "ScrewSetup", "BeginDragObj", "DragObj", "EndDragDriver")], active=False,
        pivot=(0.5, 0.033))
    turning = [obj(f"Turning {i}", [comp("Animator", controller="anim/screw_turn.json")],
                   [image("TurnDriver", "workshop_screwdriver", (90, 300), (0, 0), raycast=False,
                          pivot=(0.5, 0.033))], active=False, rect=rect((10, 10), at_scooter(PARTS[i][2])))
               for i in range(2)]

    # 4. The hammer knocks the deck tight.
    hammer_spot = marker("HammerSpot", at_scooter((0, 20)))
    knock = obj("HammerAction", [comp("Animator", controller="anim/hammer_knock.json")],
                [image("KnockHammer", "workshop_hammer", (140, 300), (0, 60), raycast=False, pivot=(0.5, 0.8))],
                active=False, rect=rect((10, 10), at_scooter((0, 30))))
    brush = image("Brush", "workshop_brush", (110, 280), (120, -90), group(), active=False, pivot=(0.5, 0.03))
    hammer = image("Hammer", "workshop_hammer", (140, 300), TOOL_HOME, group(), active=False, pivot=(0.5, 0.8))
    hammer["components"] += [
        drag_trigger(hammer, "DragToolControlWAnim", "BeginDrag", "onDrag", "EndDrag"),
        comp("DragToolControlWAnim", endHit=ref(hammer_spot), hitValue=REACH, hand=ref(hand), animObjs=[ref(knock)],
             fadeTime=2.5, soundIndex=SOUND_INDEX["fx_hammer_loop"], isLastHide=True, dragParent=ref(drag_layer),
             OnComplete=[say(), bind(brush, "DragLimitControl", "ShowTool")])]

    # 5. Painting, only over the deck; 6. then the scooter drives off.
    bar = image("PaintBar", "ui_progress_fill", (700, 56), (-350, 0), pivot=(0, 0.5), raycast=False,
                scale=[0.01, 1, 1])
    loader = image("PaintLoader", "ui_progress_frame", (760, 100), (-150, 380), active=False, raycast=False,
                   scale=0.7, children=[bar])
    brush["components"] += [
        drag_trigger(brush, "DragLimitControl", "BeginDragObj", "DragObj", "EndDragObj"),
        comp("DragLimitControl", hand=ref(hand), loader=ref(loader), bar=ref(bar), fadeValue=0.1, hitValue=1.2,
             soundIndex=SOUND_INDEX["fx_paint_loop"], isResetPosition=False, dust=[ref(b) for b in bare],
             activities=[[say(), play_once("fx_horn"), on(brush, False), on(ghost_group, False),
                          bind(scooter, "PathAnimControl", "StartAnimation")]], **PAINT_AREA)]

    # The chain: each activity's end hands over to the next.
    sorting["components"] = [comp(
        "DragGroupTool", isDefaultStart=True, hand=ref(hand), runObj=ref(proxy), hitValue=REACH,
        rewP={"object": ref(reward), "component": "ParticleSystem"}, dragObjs=[ref(p) for p in loose],
        group0EndObjs=[ref(s) for s in bolt_slots], group1EndObjs=[ref(s) for s in nut_slots],
        OnComplete=[[say(), play_once("fx_clank"), on(trays, False), on(ghost_group),
                     bind(building, "ScrewSetup", "StartDrag")], []])]
    group_fields = {f"group{g}EndObjs": [ref(s) for s in members] for g, members in by_group.items()}
    building["components"] = [comp(
        "ScrewSetup", hand=ref(hand), runObj=ref(proxy), screwDriver=ref(driver), screwDriverHit=ref(driver),
        hitValue=REACH, isOnebyone=True, rewP={"object": ref(reward), "component": "ParticleSystem"},
        dragObjs=[ref(p) for p in pieces], screwAnimObjs=[ref(t) for t in turning],
        soundIndex=SOUND_INDEX["fx_ratchet_loop"],
        Steps=[[say(), bind(building, "ScrewSetup", "EnableScewDriver")], [say(), on(hammer)]], **group_fields)]
    talk["components"] = [comp("Typewritter", DialogueKeys=[line.key for line in LINES], InfoTxt={"object": ref(bubble_text), "component": "Text"},
                               wordsPerSecond=3.0, StartOnPlay=True)]

    children = ([trays, ghost_group, scooter] + spots + drive_path + [hammer_spot, knock] + turning
                + [sorting, building, loader, driver, hammer, brush, drag_layer, proxy, reward, hand, talk, sounds])
    return obj("Workshop", [], children, active=False, rect=rect((1920, 1080)))


def play(s):
    """The demo's workshop: every activity in order, the scooter's parts and the first screw by tap-to-place."""
    s.add("tapobj \"Card 2\"", "wait 2.0")
    s.shot("12-workshop", "workshop: sort the bolts and nuts")
    for piece, tray in [("0-0", "BoltTray"), ("0-1", "NutTray"), ("1-0", "BoltTray"), ("1-1", "NutTray")]:
        s.add(f"dragobj {piece} {tray} 0.4", "wait 0.3")
    s.add("wait 1.0")
    s.shot("12a-workshop-build", "workshop: build the scooter")
    # The scooter's parts and the first screw by tap-to-place, the second screw by a drag.
    s.tap_to_place(True)
    for k, name in enumerate(SPOT_NAMES):
        index = [p[3] for p in PARTS[:k]].count(PARTS[k][3])
        s.place(f"{index}-{PARTS[k][3]}", f"\"{name}\"", wait=0.5)
    s.add("wait 1.0")
    s.shot("12b-workshop-screw", "workshop: screw the wheels on")
    s.place("Screwdriver", "\"WheelSpot 0\"", wait=0.7)
    s.shot("12c-workshop-turning", "workshop: the screwdriver turns")
    s.tap_to_place(False)
    s.add("dragobj Screwdriver \"WheelSpot 1\" 0.4", "wait 2.6")
    s.shot("12d-workshop-hammer", "workshop: the hammer")
    s.add("dragobj Hammer HammerSpot 0.4", "wait 1.0")
    s.shot("12e-workshop-knock", "workshop: the hammer knocks")
    s.add("wait 2.0")
    s.shot("12f-workshop-paint", "workshop: paint it")
    s.add("dragobj Brush \"DeckBare 0\" 0.8", "wait 0.8")
    s.shot("12g-workshop-drive", "workshop: off it goes")
    s.add("wait 2.5")
    s.leave_level("14-workshop")
