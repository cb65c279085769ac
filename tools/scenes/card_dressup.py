"""Card 3 of the level scene: the dress-up. The hippo stands in the middle; the parts panel on the left opens a part's
props in the panel on the right, and a prop dragged onto the hippo dresses it: hats, tops, trousers and skirts,
shoes, glasses, accessories, its colour and stickers. A few props are locked until a video has been watched. When
every part is dressed, a bag is chosen with the simple dress-up, and the dressed hippo has its photo taken. The
outfit is saved and comes back on the next visit."""
from scene_kit import tr, art, bind, button, comp, drag_trigger, image, obj, obj_arg, rect, ref
from pieces import ONE_SHOTS

INSTRUCTION = tr("instruction.dressup.start")  # the speech bubble of the level scene when this card opens
BACKGROUND = "ui_bg_dressroom"

KEY = "Outfit"  # the dress-up's key prefix in the store: "DecorPartsOutfit0" ... and "Outfit0" ... for unlocks
BAG_KEY = "Bag"  # the simple dress-up's: "DecorPartsBag"

HIPPO = (0, -70)  # canvas pixels; the model is 500 x 600, its art drawn in those coordinates
BUBBLE = (0, 370)
PARTS_PANEL = (-550, 30)
PROPS_PANEL = (560, -10)
PROPS_PER_PART = 6
PAGES = "33"  # two pages of three props
REACH = 2.2  # world units: a prop let go this close to its part dresses it
STICKER_REACH = 1.8
WHITE = [1, 1, 1, 1]

# Each part: its name, the art of its props, where its art lies in the hippo's 500 x 600 drawing (x, y, w, h), the
# slot ratio in the props panel, the fill origin of its reveal. Part ids follow this order.
PARTS = [
    ("Hat", [f"dress_hat_{i}" for i in range(6)], (100, -30, 300, 160), 55),
    ("Top", [f"dress_top_{i}" for i in range(6)], (85, 345, 330, 200), 50),
    ("Bottom", [f"dress_bottom_{i}" for i in range(6)], (110, 480, 280, 100), 60),
    ("Shoes", [f"dress_shoes_{i}" for i in range(6)], (100, 525, 300, 80), 58),
    ("Glasses", [f"dress_glasses_{i}" for i in range(6)], (130, 118, 240, 110), 65),
    ("Accessory", [f"dress_acc_{i}" for i in range(6)], (150, 330, 200, 120), 80),
    ("Skin", ["dress_swatch"] * 6, (0, 0, 500, 600), 100),
    ("StickerArea", [f"dress_sticker_{i}" for i in range(6)], (120, 380, 260, 160), 70),
]
COLOUR_PART, STICKER_PART = 6, 7
COLOURS = [[0.72, 0.64, 0.96, 1], [1.0, 0.66, 0.78, 1], [0.62, 0.9, 0.76, 1], [0.61, 0.83, 1.0, 1],
           [1.0, 0.77, 0.61, 1], [1.0, 0.9, 0.5, 1]]
# The sixth prop of the first five parts waits behind a lock.
LOCKED = [p * PROPS_PER_PART + 5 for p in range(5)]
ICONS = ["dress_hat_0", "dress_top_0", "dress_bottom_0", "dress_shoes_0", "dress_glasses_0", "dress_acc_0",
         "dress_icon_colours", "dress_sticker_0"]
BAGS = [f"dress_bag_{i}" for i in range(4)]
BAG_BOX = (345, 420, 130, 140)


def local(box):
    """The centre of a box of the hippo's drawing, in canvas pixels from the hippo's centre."""
    x, y, w, h = box
    return (x + w / 2 - 250, 300 - (y + h / 2))


def part_image(name, sprite, box, active=True):
    """A part of the model; a new look is revealed over the old one from the top down."""
    img = image(name, sprite, box[2:], local(box), active=active, raycast=False)
    img["components"][0].update({"fillMethod": 1, "fillOrigin": 1})
    return img


def marker(name, position):
    return obj(name, [], rect=rect((10, 10), position))


def sound(target, clip):
    return bind(target, "ObjAnimControl", "PlaySound", ONE_SHOTS.index(clip))


def on(target, active=True):
    return bind(target, "GameObject", "SetActive", active)


def panel(name, position, size, controller, children, color):
    back = image(f"{name}Back", "ui_panel", size, (0, 0), raycast=False, color=color)
    return obj(name, [comp("CanvasGroup"), comp("Animator", controller=controller)], [back] + children,
               active=False, rect=rect(size, position))


def dress_up(scene_activity, hud):
    """Grade 3: the whole dress-up, a bag, and a photo."""
    bubble = hud["popups"][3]
    bubble["rect"]["position"] = list(BUBBLE)
    sounds = obj("DressSounds", [comp("ObjAnimControl")])

    # The model, drawn back to front: skin, bottom, shoes, top, accessory, face, stickers, glasses, hat, bag.
    parts, dummies = {}, {}
    for name, props, box, _ in PARTS:
        if name == "StickerArea":
            parts[name] = obj(name, [], rect=rect(box[2:], local(box)))
            continue
        # The skin keeps its picture: its props are colours.
        look = "dress_hippo_skin" if name == "Skin" else props[0]
        dummies[name] = part_image(f"{name}Dummy", look, box, active=False)
        parts[name] = part_image(name, look, box)
    parts["Skin"]["components"][0]["color"] = COLOURS[0]
    dummies["Skin"]["components"][0]["color"] = COLOURS[0]
    bag_dummy = part_image("BagDummy", BAGS[0], BAG_BOX, active=False)
    bag = part_image("Bag", BAGS[0], BAG_BOX)
    face = image("Face", "dress_hippo_face", (500, 600), (0, 0), raycast=False)
    glows = [image(f"Glow {p}", "dress_glow", (max(box[2], box[3]) * 0.9,) * 2, local(box), active=False,
                   raycast=False) for p, (_, _, box, _) in enumerate(PARTS)]
    order = ["Skin", "Bottom", "Shoes", "Top", "Accessory"]
    model_children = list(glows)
    for name in order:
        model_children += [dummies[name], parts[name]]
    model_children += [face, parts["StickerArea"]]
    for name in ("Glasses", "Hat"):
        model_children += [dummies[name], parts[name]]
    model_children += [bag_dummy, bag, marker("StickerSpot", (-85, -120))]  # the demo's second sticker
    model = obj("DressHippo", [], model_children, rect=rect((500, 600), HIPPO))

    sparkle = obj("DressSparkle", [comp("ParticleSystem", playOnAwake=False, looping=False, rateOverTime=0,
                                        bursts=[{"time": 0, "count": 16}], startLifetime=[0.5, 0.9],
                                        startSpeed=[2, 4], startSize=[0.3, 0.6], sprite=art("fx_star"),
                                        sortingLayerName="Overlay", maxParticles=40)],
                  rect=rect((10, 10)))

    # The sticker template: a copy is made where a sticker is dropped, and can be moved about afterwards.
    game = obj("DressUpGame", [])
    sticker = image("Sticker", "dress_sticker_0", (60, 60), (0, -900), active=False,
                    extra=[drag_trigger(game, "DressupManagerWOVideoAd", "BeginDragDublicateObj",
                                        "OnDragDublicateObj", "EndDragDublicateObj")])
    sticker["components"][-1]["BeginDrag"][0]["arg"] = obj_arg(sticker)

    # Panel 2: a button per part, two columns of four.
    part_buttons = []
    for p, icon in enumerate(ICONS):
        x, y = (-75 if p % 2 == 0 else 75), 255 - 165 * (p // 2)
        part_buttons.append(button(f"PartButton {p}", "ui_slot_bg", (x, y),
                                   [bind(game, "DressupManagerWOVideoAd", "ShowPanel3Props", p)], size=(140, 140),
                                   children=[image(f"PartIcon {p}", icon, (110, 110), (0, 0), raycast=False,
                                                   color=COLOURS[3] if p == COLOUR_PART else None)]))
    parts_panel = panel("PartsPanel", PARTS_PANEL, (340, 720), "anim/dressup_parts_panel.json", part_buttons,
                        [0.79, 0.72, 1, 0.92])

    # Panel 3: three slots a page, paged with the arrows; a lock holder with a lock per slot.
    slots = []
    for i in range(3):
        slot = image(f"Slot {i}", None, (150, 100), (0, 0), active=False,
                     extra=[comp("ObjManager", isDragable=True),
                            drag_trigger(game, "DressupManagerWOVideoAd", "BeginDrag", "OnDrag", "EndDrag")])
        slot["components"][-1]["BeginDrag"][0]["arg"] = obj_arg(slot)
        slot["components"][-1]["PointerClick"] = [bind(game, "DressupManagerWOVideoAd", "OnClick", obj_arg(slot))]
        slot["components"][1]["btn"] = ref(slot)
        slots.append(slot)
    props_parent = obj("PropsParent", [], slots, rect=rect((10, 10)))
    locks = []
    for i in range(3):
        lock = image(f"Lock {i}", "ui_lock_video", (96, 96), (0, 0), active=False,
                     children=[image(f"LockCover {i}", "ui_lock_cover", (150, 100), (0, 0))])
        lock["components"] += [comp("Button", onClick=[], pressedColor=[0.8, 0.8, 0.85, 1]),
                               comp("ObjManager", myID=-1)]
        lock["components"][1]["onClick"] = [bind(game, "DressupManagerWOVideoAd", "RewardClick", obj_arg(lock))]
        # The cover is tapped as often as the badge; both ask for the video.
        lock["children"][0]["components"].append(
            comp("Button", onClick=[bind(game, "DressupManagerWOVideoAd", "RewardClick", obj_arg(lock))]))
        locks.append(lock)
    lock_holder = obj("LockHolder", [], locks, rect=rect((10, 10)))
    page_up = button("PropsUp", "ui_arrow", (0, 330), [bind(game, "DressupManagerWOVideoAd", "ShowPanel3Props", -2)],
                     size=(90, 110), active=False)
    page_down = button("PropsDown", "ui_arrow", (0, -330),
                       [bind(game, "DressupManagerWOVideoAd", "ShowPanel3Props", -1)], size=(90, 110), active=False)
    page_up["rotation"] = [0, 0, 180]
    props_panel = panel("PropsPanel", PROPS_PANEL, (300, 820), "anim/dressup_props_panel.json",
                        [props_parent, page_up, page_down], [1, 0.85, 0.93, 0.92])
    done = button("DressDone", "ui_btn_yes", (0, -430), [bind(game, "DressupManagerWOVideoAd", "LevelFinished")],
                  size=(150, 150), active=False, extra=[comp("Pulsate", speed=4.0, startScale=[1, 1, 1])])

    # The bag, with the simple dress-up.
    bag_slots = []
    bag_game = obj("BagPanel", [])
    for i, sprite in enumerate(BAGS):
        slot = image(str(i), sprite, (130, 140), ((-75 if i % 2 == 0 else 75), 100 - 170 * (i // 2)),
                     extra=[comp("CanvasGroup"), drag_trigger(bag_game, "SimpleDressup", "BeginDrag", "Drag",
                                                              "EndDrag")])
        slot["components"][-1]["BeginDrag"][0]["arg"] = obj_arg(slot)
        bag_slots.append(slot)
    bag_back = image("BagPanelBack", "ui_panel", (340, 420), (0, 15), raycast=False, color=[0.79, 0.93, 1, 0.92])
    bag_done = button("BagDone", "ui_btn_yes", (0, -250), [bind(bag_game, "SimpleDressup", "FromDone"),
                                                           sound(sounds, "fx_pop")],
                      size=(140, 140), active=False, extra=[comp("Pulsate", speed=4.0, startScale=[1, 1, 1])])
    bag_in = marker("BagPanelIn", PROPS_PANEL)
    bag_out = marker("BagPanelOut", (1300, PROPS_PANEL[1]))
    bag_proxy = image("BagProxy", None, (130, 140), (0, 0), active=False, raycast=False)
    hand = image("DressHand", "ui_hand_pointer", (200, 230), (0, 0), active=False, raycast=False,
                 pivot=(0.305, 0.887))

    # The photo: a flash, the camera's click, a frame around the hippo and the level's confetti.
    flash = image("CameraFlash", None, (3000, 1400), (0, 0), active=False, raycast=False, color=WHITE,
                  extra=[comp("CanvasGroup", alpha=0.0), comp("Animator", controller="anim/dressup_flash.json")])
    frame = image("PhotoFrame", "dress_photo_frame", (700, 830), (HIPPO[0], HIPPO[1] - 30), active=False,
                  raycast=False)
    bag_game["rect"] = rect((340, 420), (1300, PROPS_PANEL[1]))
    bag_game["components"] = [comp(
        "SimpleDressup", part=ref(bag), partDummy=ref(bag_dummy), panelProps=[ref(s) for s in bag_slots],
        partSprs=[art(b) for b in BAGS], runObj=ref(bag_proxy), rewP=ref(sparkle), hitValue=REACH,
        levelMode=BAG_KEY, isFirstMove=True, isSpriteGetMode=True, isSpriteSetMode=True, isLastHide=True,
        movePoses=[ref(bag_out), ref(bag_in)], doneBtn=ref(bag_done), hand=ref(hand),
        OnComplete=[on(flash), sound(sounds, "fx_camera"), sound(sounds, "fx_sparkle"),
                    bind(scene_activity, "SceneActivity", "ShowObj", obj_arg(frame)),
                    bind(scene_activity, "SceneActivity", "LevelFinished1")])]
    bag_game["children"] = [bag_back] + bag_slots + [bag_done]

    props = [sprite for _, sprites, _, _ in PARTS for sprite in sprites]
    colours = [WHITE] * len(props)
    colours[COLOUR_PART * PROPS_PER_PART:(COLOUR_PART + 1) * PROPS_PER_PART] = COLOURS
    bg_moves = []
    for p in range(len(PARTS)):
        bg_moves.append([sound(sounds, "fx_whoosh")] + [on(g, q == p) for q, g in enumerate(glows)])
    game["components"] = [comp("VexaAd"), comp(
        "DressupManagerWOVideoAd", defaultStart=True, levelMode=KEY, isSpriteSetMode=True, isSpriteGetMode=True,
        isRuntimeObjCreateMode=True, runtimeObjPartId=STICKER_PART, hitValue=REACH, runObjHitVal=STICKER_REACH,
        dressPartIds=[], colorPartIds=[COLOUR_PART],
        modelParts=[ref(parts[name]) for name, _, _, _ in PARTS],
        modelPartsDummy=[ref(dummies[name]) if name in dummies else None for name, _, _, _ in PARTS],
        modelPropsSpr=[art(s) for s in props], modelPropsClrs=colours, extra=ref(sticker),
        rewardParticle=ref(sparkle), panel2=ref(parts_panel), panel3=ref(props_panel),
        p3BtnUp=ref(page_up), p3BtnDown=ref(page_down), p3Groups=[PAGES] * len(PARTS),
        Panel3PropsParent=ref(props_parent), panel3PropsCount=PROPS_PER_PART, propsGaps=[40] * len(PARTS),
        IndividualPropSize=[ratio for _, _, _, ratio in PARTS], isRewardAvailable=True, rewardIds=LOCKED,
        rewardBtnsParent=ref(lock_holder), doneBtn=ref(done), bgMove=bg_moves,
        OnComplete=[bind(bag_game, "SimpleDressup", "StartPanel"), sound(sounds, "fx_whoosh")])]
    game["children"] = [parts_panel, props_panel, lock_holder]
    # The room goes on past the background's edges on screens wider than 16:9.
    sides = [image(f"RoomSide {i}", "dress_bg_side", (480, 1080), (x, 0), raycast=False) for i, x in
             enumerate((-1200, 1200))]
    return obj("DressUp", [], sides + [model, sparkle, game, done, bag_game, bag_in, bag_out, sticker, bag_proxy, hand,
                               frame, flash, sounds],
               active=False, rect=rect((1920, 1080)))


# What the demo dresses the hippo in: part, prop within the part (the sixth is behind a lock).
DEMO_OUTFIT = [(0, 5), (1, 2), (2, 1), (3, 0), (4, 1), (5, 4), (6, 2), (7, 0)]


def play(s):
    """The demo's dress-up: every part once (the first half by tap-to-place), a lock opened by a video, a sticker,
    the bag and the photo."""
    s.add("tapobj \"Card 3\"", "wait 2.0")
    s.shot("15-dressup", "dress-up: the parts panel")
    # The first half of the outfit by tap-to-place, the rest by drags.
    s.tap_to_place(True)
    for n, (part, k) in enumerate(DEMO_OUTFIT):
        if n == len(DEMO_OUTFIT) // 2:
            s.tap_to_place(False)
        name = PARTS[part][0]
        prop = part * PROPS_PER_PART + k
        s.add(f"log DEMO: dress-up: {name.lower()}", f"tapobj \"PartButton {part}\"", "wait 0.6")
        if k >= 3:
            s.add("tapobj PropsDown", "wait 0.5")
        if prop in LOCKED:
            s.shot("16-dressup-lock", "dress-up: a locked prop")
            s.add(f"tapobj Reward{prop}", "wait 5.0")
        if n < len(DEMO_OUTFIT) // 2:
            s.place(prop, name, wait=0.5)
        else:
            s.add(f"dragobj {prop} {name} 0.4", "wait 0.5")
    s.add("dragobj 43 StickerSpot 0.4", "wait 0.5")
    s.shot("16-dressup-dressed", "dress-up: dressed")
    s.add("tapobj DressDone", "wait 1.6")
    s.shot("17-dressup-bag", "dress-up: the bag")
    s.add("dragobj 1 Bag 0.4", "wait 1.2", "tapobj BagDone", "wait 2.5")
    s.leave_level("17-dressup")
