"""Card 1 of the level scene: the kitchen. The hippo asks for veggie pancakes: wash the vegetables, cut them, carry
the pieces into the bowl, add an egg, whisk, cook the batter on the stove, put the pancakes on the plate and feed
them to the hippo, who chews and smiles."""
from scene_kit import tr, art, bind, button, comp, drag_trigger, image, label, obj, obj_arg, rect, ref
from level_kit import group, hippo
from pieces import INK, ONE_SHOTS, SOUND_INDEX

# What the hippo says, one line per activity (the first is the card's instruction).
LINES = [tr("instruction.kitchen." + line) for line in
         ("wash", "cut", "bowl", "egg", "stir", "cook", "plate", "feed", "thanks")]
INSTRUCTION = LINES[0]  # the speech bubble of the level scene when this card opens
BACKGROUND = "ui_bg_kitchen"

# Canvas pixels from the centre of the 1920x1080 canvas (y up). The hippo sits on the left and watches; the work
# happens in the middle and on the right, inside the central 1440 pixels.
HIPPO, HIPPO_SCALE = (-540, -150), 0.62
MOUTH = (HIPPO[0], HIPPO[1] - 36 * HIPPO_SCALE)
BUBBLE = (-330, 170)
VEGGIES = [  # art, size, where it waits dirty, where it lands in the basin, where it lies on the board
    ("kitchen_carrot", (240, 100), (20, 170), (110, -205), (110, -215)),
    ("kitchen_tomato", (140, 140), (250, 180), (260, -195), (250, -205)),
    ("kitchen_pepper", (130, 150), (470, 170), (400, -205), (390, -210)),
]
SLICES = ["kitchen_carrot_slices", "kitchen_tomato_slices", "kitchen_pepper_slices"]
BASIN = (250, -250)
BOARD = (250, -225)
BOWL = (-200, -300)
BOWL_SLOTS = [(-250, -245), (-195, -235), (-140, -245)]
KNIFE_HOME = (560, 90)
SPATULA_HOME = (600, 60)
EGG_HOME = (560, 120)
WHISK_HOME = (560, 60)
STOVE, STOVE_SCALE = (320, -240), 0.9
PAN = (300, -135)
KNOB = (518, -285)
PLATE = (-200, -300)
PLATE_SLOTS = [(-200, -270), (-200, -250), (-200, -230)]
CAKES_IN_PAN = [(230, -125), (300, -140), (370, -125)]
FINISH_BADGE = (330, 40)
REACH = 1.8  # world units: where a tool or a piece counts as there


def marker(name, position):
    return obj(name, [], rect=rect((10, 10), position))


def particles(name, sprite, burst, lifetime=(0.5, 0.9), speed=(2, 4), size=(0.3, 0.6), gravity=0.0, looping=False,
              rate=0, active=True, position=(0, 0), play=False, shape=0, radius=1.0):
    fields = dict(playOnAwake=play, looping=looping, rateOverTime=rate, startLifetime=list(lifetime),
                  startSpeed=list(speed), startSize=list(size), gravityModifier=gravity, sprite=art(sprite),
                  sortingLayerName="Overlay", maxParticles=60, shape=shape, radius=radius)
    if burst:
        fields["bursts"] = [{"time": 0, "count": burst}]
    return obj(name, [comp("ParticleSystem", **fields)], active=active, rect=rect((10, 10), position))


def show(scene_activity, target):
    """Pops an object in through the level's sequencer."""
    return bind(scene_activity, "SceneActivity", "ShowObj", obj_arg(target))


def on(target, active=True):
    return bind(target, "GameObject", "SetActive", active)


def kitchen(scene_activity, hud):
    """Grade 1: a chain of kitchen activities ending with the hippo fed."""
    bubble = hud["popups"][1]
    bubble["rect"]["position"] = list(BUBBLE)
    bubble_text = bubble["children"][0]
    bubble_text["components"][0]["fontSize"] = 52

    # The hippo, with blinking eyes and a mouth that talks and chews.
    body, _ = hippo("KitchenHippo", HIPPO, HIPPO_SCALE)
    mouth = image("KitchenHippoMouth", "char_mouth_closed", (140, 80), (0, -36), raycast=False)
    mouth["components"].append(comp("LipControl", isScriptControl=True,
                                    sprs0=[art("char_mouth_closed"), art("char_mouth_half"),
                                           art("char_mouth_open")]))
    body["children"].append(mouth)
    mouth_spot = marker("MouthSpot", MOUTH)
    food_in_mouth = image("FoodInMouth", "kitchen_pancake", (160, 80), MOUTH, active=False, raycast=False)

    hand = image("KitchenHand", "ui_hand_pointer", (200, 230), (0, 0), active=False, raycast=False,
                 pivot=(0.305, 0.887))
    stars = particles("KitchenStars", "fx_star", 18)
    bubbles = particles("KitchenBubbles", "fx_bubble", 16, speed=(1, 3), gravity=-0.1)
    proxy = image("KitchenProxy", None, (100, 100), (0, 0), active=False, raycast=False)
    drag_layer = obj("KitchenDragLayer", [], rect=rect((10, 10)))
    talk = obj("KitchenTalk", [])
    sounds = obj("KitchenSounds", [comp("ObjAnimControl")])

    def say():
        return bind(talk, "Typewritter", "StartTyping")

    # 1. Wash: each dirty vegetable into the basin, where its clean self shows.
    basin = image("Basin", "kitchen_basin", (560, 240), BASIN, raycast=False, scale=0.95)
    wash_on, wash_off = marker("WashOn", (0, 0)), marker("WashOff", (0, -1400))
    clean_in_basin, dirty, wash_spots = [], [], []
    for i, (name, size, home, in_basin, _) in enumerate(VEGGIES):
        clean_in_basin.append(image(f"Washed {i}", name, size, in_basin, group(), raycast=False))
        wash_spots.append(marker(f"WashSpot {i}", in_basin))
    wash = obj("WashStation", [], active=True, rect=rect((10, 10)))
    for i, (name, size, home, _, _) in enumerate(VEGGIES):
        dirty.append(image(f"Dirty {i}", name + "_dirty", size, home,
                           [drag_trigger(wash, "DragToolSetup", "BeginDrag", "onDrag", "EndDrag")]))
    wash["children"] = dirty

    # 2. Cut: the knife onto the board, where it chops for a while; then the pieces lie there.
    whole = [image(f"Whole {i}", name, size, (spot[0] - BOARD[0], spot[1] - BOARD[1]), raycast=False, scale=0.8)
             for i, (name, size, _, _, spot) in enumerate(VEGGIES)]
    slices = [image(f"Slices {i}", SLICES[i], (180, 100), (spot[0] - BOARD[0], spot[1] - BOARD[1]), active=False,
                    raycast=False, scale=0.8)
              for i, (_, _, _, _, spot) in enumerate(VEGGIES)]
    board = image("Board", "kitchen_board", (560, 200), BOARD, raycast=False, scale=0.9, active=False,
                  children=whole + slices)
    board_spot = marker("BoardSpot", BOARD)
    chop = obj("ChopAction", [comp("Animator", controller="anim/knife_chop.json")],
               [image("ChopKnife", "kitchen_knife", (300, 100), (0, 60), raycast=False)], active=False,
               rect=rect((10, 10), (BOARD[0], BOARD[1] + 40)))
    knife_edge = marker("KnifeEdge", (-60, -20))
    knife = image("Knife", "kitchen_knife", (300, 100), KNIFE_HOME, group(), [knife_edge], active=False)

    # 3. Into the bowl: the spatula picks up each pile of pieces and carries it into the bowl.
    bowl_spot = marker("BowlSpot", (BOWL[0], BOWL[1] + 40))
    in_bowl = [image(f"InBowl {i}", SLICES[i], (180, 100), spot, active=False, raycast=False, scale=0.55)
               for i, spot in enumerate(BOWL_SLOTS)]
    egg_in_bowl = image("EggInBowl", "kitchen_egg_fried", (180, 130), (BOWL[0], BOWL[1] + 60), active=False,
                        raycast=False, scale=0.5)
    batter = image("BatterInBowl", "kitchen_bowl", (260, 170), BOWL, active=False, raycast=False, scale=1.15)
    count = label("BowlCount", "0/3", (200, 90), (BOWL[0], BOWL[1] + 150), font_size=60, color=INK)
    bowl = obj("BowlGroup", [], [image("Bowl", "kitchen_bowl_empty", (260, 170), BOWL, raycast=False, scale=1.15),
                                 batter] + in_bowl + [egg_in_bowl, count], active=False, rect=rect((10, 10)))
    spatula_tip = image("SpatulaTip", None, (100, 100), (0, 80), active=False, raycast=False, scale=0.6)
    spatula = image("Spatula", "kitchen_spatula", (120, 300), SPATULA_HOME, group(), [spatula_tip], active=False,
                    scale=0.9)
    carrying = obj("SpatulaGame", [])

    # 4. The egg into the bowl.
    egg = image("Egg", "kitchen_egg", (100, 126), EGG_HOME, group(), active=False, scale=1.2)

    # 5. The whisk stirs it all into batter.
    whisk_end = marker("WhiskEnd", (0, 50))
    whisk = image("Whisk", "kitchen_whisk", (110, 260), WHISK_HOME, group(), [whisk_end], active=False)
    stir = obj("WhiskAction", [comp("Animator", controller="anim/whisk_stir.json")],
               [image("StirWhisk", "kitchen_whisk", (110, 260), (60, 110), raycast=False)], active=False,
               rect=rect((10, 10), BOWL))

    # 6. The stove: the batter into the pan, the knob on, 5 s of sizzling, the knob off.
    stove_control = obj("StoveControl", [])
    batter_bowl = image("BatterBowl", "kitchen_bowl", (260, 170), BOWL, group() + [
        drag_trigger(stove_control, "StoveSetup", "BeginDragRunObj", "DragRunObj", "EndDrag")], active=False,
        scale=1.15)
    pan_spot = marker("PanSpot", PAN)
    pan_batter = obj("PanBatter", [], [image("PanBatterCakes", "kitchen_pancakes_raw", (200, 90), (-50, 5),
                                             raycast=False)], active=False, rect=rect((10, 10), PAN))
    fire = obj("StoveFire", [], [
        particles("Flames", "fx_flame", 0, lifetime=(0.25, 0.4), speed=(0.2, 0.5), size=(0.25, 0.4), looping=True,
                  rate=30, play=True, position=(-50, -78), shape=1, radius=0.55),
        particles("Steam", "fx_steam", 0, lifetime=(1.0, 1.6), speed=(0.6, 1.2), size=(0.4, 0.8), looping=True,
                  rate=8, play=True, position=(-50, 40), shape=1, radius=0.6, gravity=-0.02)],
        active=False, rect=rect((10, 10), PAN))
    knob = button("Knob", "kitchen_knob_off", KNOB, [bind(stove_control, "StoveSetup", "StoveControl")],
                  size=(140, 140), extra=[comp("CanvasGroup", interactable=False, blocksRaycasts=False)])
    knob["scale"] = 0.8
    arrow = image("KnobArrow", "ui_arrow", (160, 200), (0, 0), active=False, raycast=False, pivot=(0.5, -0.2),
                  extra=[comp("Pulsate", speed=6.0, startScale=[0.7, 0.7, 1])], scale=0.7)
    bar = image("CookBar", "ui_progress_fill", (700, 56), (-350, 0), pivot=(0, 0.5), raycast=False,
                scale=[0.01, 1, 1])
    loader = image("CookLoader", "ui_progress_frame", (760, 100), (220, 330), active=False, raycast=False,
                   scale=0.7, children=[bar])
    stove = obj("StoveGroup", [], [
        image("Stove", "kitchen_stove", (640, 300), STOVE, raycast=False, scale=STOVE_SCALE),
        image("Pan", "kitchen_pan", (360, 170), PAN, raycast=False), pan_batter, fire, knob],
        active=False, rect=rect((10, 10)))

    # 7. The pancakes onto the plate, 8. and into the hippo.
    plating = obj("PlatingGame", [])
    feeding = obj("FeedingGame", [])
    cakes = obj("PanCakes", [], [image(f"{i}-0", "kitchen_pancake", (160, 80), spot, group() + [
        drag_trigger(plating, "SimpleDragManager", "BeginDragGroup", "Drag", "EndDragGroup")], scale=0.7)
        for i, spot in enumerate(CAKES_IN_PAN)], active=False, rect=rect((10, 10)))
    plate_slots = [image(f"Plated {i}", "kitchen_pancake", (160, 80), spot, active=False, raycast=False, scale=0.7)
                   for i, spot in enumerate(PLATE_SLOTS)]
    plate_spot = marker("PlateSpot", PLATE_SLOTS[1])
    plate = obj("PlateGroup", [], [image("Plate", "kitchen_plate", (280, 134), PLATE, raycast=False, scale=1.1)]
                + plate_slots, active=False, rect=rect((10, 10)))
    foods = []
    for i, spot in enumerate(PLATE_SLOTS):
        trigger = drag_trigger(feeding, "SimpleDragManager", "BeginDrag", "Drag", "EndDragFeed")
        # The hippo opens its mouth for the food; let go, the mouth closes (and chews if it got the food).
        trigger["BeginDrag"].append(bind(mouth, "LipControl", "StartAnim"))
        trigger["EndDrag"].insert(0, bind(mouth, "LipControl", "StopAnimation"))
        foods.append(image("0", "kitchen_pancake", (160, 80), spot, group() + [trigger]))
    feed_foods = obj("FeedFoods", [], foods, active=False, rect=rect((10, 10)))
    tummy = image("TummyStars", "ui_stars_0", (300, 100), (110, 330), active=False, raycast=False)
    badge = image("KitchenBadge", "ui_badge_finished", (220, 220), FINISH_BADGE, active=False, raycast=False,
                  scale=1.4)
    finale = obj("KitchenFinale", [])

    # The chain: each station's completion hands over to the next.
    wash["components"] = [comp(
        "DragToolSetup", defaultStart=True, dragObjs=[ref(d) for d in dirty], endObjs=[ref(c) for c in clean_in_basin],
        hitValue=REACH, hand=ref(hand), dragParent=ref(drag_layer), rewP={"object": ref(bubbles), "component": "ParticleSystem"}, isLastMove=True,
        movePoses=[ref(wash_off), ref(wash_on)],
        OnComplete=[say(), on(basin, False)] + [on(c, False) for c in clean_in_basin]
        + [show(scene_activity, board), on(knife)])]
    knife["components"] += [
        drag_trigger(knife, "DragToolControlWAnim", "BeginDrag", "onDrag", "EndDrag"),
        comp("DragToolControlWAnim", toolHit=ref(knife_edge), endHit=ref(board_spot), hitValue=REACH, hand=ref(hand),
             animObjs=[ref(chop)], fadeTime=2.5, soundIndex=SOUND_INDEX["fx_chop_loop"], isLastHide=True,
             dragParent=ref(drag_layer),
             OnComplete=[say()] + [on(w, False) for w in whole] + [on(s) for s in slices]
             + [show(scene_activity, bowl), bind(carrying, "DragToolManager", "StartDragTool")])]
    spatula["components"].append(drag_trigger(carrying, "DragToolManager", "ToolBeginDrag", "ToolDrag",
                                              "ToolEndDrag"))
    carrying["components"] = [comp(
        "DragToolManager", toolObj=ref(spatula), toolHitObj=ref(spatula_tip), items=[ref(s) for s in slices],
        endItems=[ref(b) for b in in_bowl], dropPos=ref(bowl_spot), pickHitValue=1.2, dropHitHitValue=REACH,
        countTxt={"object": ref(count), "component": "Text"},
        rewP={"object": ref(stars), "component": "ParticleSystem"}, hand=ref(hand),
        OnComplete=[say(), on(count, False), on(board, False), on(egg)])]
    egg["components"] += [
        drag_trigger(egg, "DragToolControl", "BeginDrag", "onDrag", "EndDrag"),
        comp("DragToolControl", defaultStart=True, endObj=ref(egg_in_bowl), hitValue=REACH, hand=ref(hand),
             dragParent=ref(drag_layer), rewP={"object": ref(stars), "component": "ParticleSystem"},
             OnComplete=[say(), on(whisk)])]
    whisk["components"] += [
        drag_trigger(whisk, "MixToolControl", "BeginDrag", "onDrag", "EndDrag"),
        comp("MixToolControl", defaultStart=True, toolHit=ref(whisk_end), endHit=ref(bowl_spot), hitValue=REACH,
             hand=ref(hand), animObjs=[ref(stir)], fadeObjs=[ref(batter)],
             animFadeObjs=[ref(b) for b in in_bowl] + [ref(egg_in_bowl)], isScaleFadeForAnimObj=True,
             fadeTime=3.0, soundIndex=SOUND_INDEX["fx_whisk_loop"], isLastHide=True, dragParent=ref(drag_layer),
             OnComplete=[say(), on(bowl, False), show(scene_activity, stove),
                         bind(stove_control, "StoveSetup", "EnableDragObj")])]
    stove_control["components"] = [comp(
        "StoveSetup", dragObj=ref(batter_bowl), runObj=ref(proxy), targetObj=ref(pan_batter), btn=ref(knob),
        btnsprs=[art("kitchen_knob_off"), art("kitchen_knob_on")], arrow=ref(arrow), hand=ref(hand),
        loader=ref(loader), bar=ref(bar), fryP=ref(fire), soundIndex=SOUND_INDEX["fx_sizzle_loop"],
        Steps=[[say(), on(pan_batter, False), on(cakes), show(scene_activity, plate),
                bind(sounds, "ObjAnimControl", "PlaySound", ONE_SHOTS.index("fx_timer_ding")),
                bind(carrying, "DragToolManager", "DishCooked"),
                bind(plating, "SimpleDragManager", "StartDrag")]])]
    plating["components"] = [comp(
        "SimpleDragManager", hand=ref(hand), runObj=ref(proxy), dragObjsParent=ref(cakes), hitValue=1.5,
        group0EndObjs=[ref(s) for s in plate_slots], rewP={"object": ref(stars), "component": "ParticleSystem"},
        OnComplete=[say()] + [on(s, False) for s in plate_slots] + [on(feed_foods),
                                                                    bind(feeding, "SimpleDragManager", "StartDrag"),
                                                                    bind(tummy, "MyClickControl", "StartClick")])]
    feeding["components"] = [comp(
        "SimpleDragManager", hand=ref(hand), runObj=ref(proxy), dragObjsParent=ref(feed_foods), mouth=ref(mouth_spot),
        animFood=ref(food_in_mouth), hitValue=REACH, curFoodId=0, endObjs=[ref(mouth_spot)],
        rewP={"object": ref(stars), "component": "ParticleSystem"},
        OnEat=[bind(mouth, "LipControl", "StartAnim"),
               bind(scene_activity, "SceneActivity", "PlayParticleSound", SOUND_INDEX["fx_munch_loop"])],
        OnComplete=[bind(mouth, "LipControl", "StopAnimation"), bind(scene_activity, "SceneActivity", "StopSounds"),
                    bind(tummy, "MyClickControl", "MyClick")])]
    tummy["components"].append(comp(
        "MyClickControl", sprs=[art("ui_stars_1"), art("ui_stars_2"), art("ui_stars_3")],
        OnComplete=[say(), bind(finale, "DragControl", "ShowFinalGroup"),
                    bind(scene_activity, "SceneActivity", "LevelFinished1")]))
    finale["components"] = [comp("DragControl", groups=[ref(plate), ref(badge)], nextBtn=ref(hud["next"]),
                                 moreBtn=ref(hud["next"]))]
    talk["components"] = [comp("Typewritter", DialogueKeys=[line.key for line in LINES], InfoTxt={"object": ref(bubble_text), "component": "Text"},
                               wordsPerSecond=3.0, StartOnPlay=True,
                               lipCtrl={"object": ref(mouth), "component": "LipControl"})]

    children = [wash_on, wash_off, basin] + clean_in_basin + wash_spots + [
        board, board_spot, bowl, bowl_spot, stove, batter_bowl, pan_spot, cakes, plate, plate_spot, feed_foods,
        body, mouth_spot, food_in_mouth, loader, tummy, badge, chop, stir, wash, knife, spatula, egg, whisk, arrow,
        drag_layer, proxy, stars, bubbles, hand, carrying, stove_control, plating, feeding, finale, talk, sounds]
    return obj("Kitchen", [], children, active=False, rect=rect((1920, 1080)))


def play(s):
    """The demo's kitchen: every activity in order, the washing and the knife by tap-to-place, the rest by drags."""
    s.shot("09-menu-kitchen-open", "home screen: the kitchen card is open")
    s.add("tapobj \"Card 1\"", "wait 2.5")
    s.shot("10-kitchen", "kitchen: wash the vegetables")
    # The washing and the knife by tap-to-place (the tool station names the vegetables by their index).
    s.tap_to_place(True)
    for i in range(len(VEGGIES)):
        s.place(i, f"\"WashSpot {i}\"")
    s.add("wait 1.5")
    s.shot("10a-kitchen-cut", "kitchen: cut them with the knife")
    s.place("Knife", "BoardSpot", wait=1.0)
    s.tap_to_place(False)
    s.shot("10b-kitchen-chop", "kitchen: the knife chops")
    s.add("wait 2.5")
    s.shot("10c-kitchen-bowl", "kitchen: carry the pieces into the bowl")
    for i in reversed(range(len(SLICES))):  # the nearest first, so the spatula passes over no other pile
        s.add(f"dragobj Spatula \"Slices {i}\" 0.5", "wait 0.2")
        s.add("dragobj Spatula BowlSpot 0.5", "wait 0.5")
    s.add("wait 0.8")
    s.shot("10d-kitchen-egg", "kitchen: add the egg")
    s.add("dragobj Egg BowlSpot 0.6", "wait 1.2")
    s.add("dragobj Whisk BowlSpot 0.6", "wait 1.5")
    s.shot("10e-kitchen-whisk", "kitchen: the whisk stirs")
    s.add("wait 2.5")
    s.shot("10f-kitchen-stove", "kitchen: pour it in the pan")
    s.add("dragobj BatterBowl PanSpot 0.6", "wait 0.5", "tapobj Knob", "wait 1.5")
    s.shot("10g-kitchen-sizzle", "kitchen: the stove is on")
    s.add("wait 4.0", "tapobj Knob", "wait 1.5")
    s.shot("10h-kitchen-plate", "kitchen: the pancakes onto the plate")
    for i in range(3):
        s.add(f"dragobj {i}-0 PlateSpot 0.6", "wait 0.8")
    s.add("wait 1.0")
    s.shot("10i-kitchen-feed", "kitchen: feed the hippo")
    for i in range(3):
        s.add("dragobj 0 MouthSpot 0.6", "wait 1.5")
        if i == 0:
            s.shot("10j-kitchen-chew", "kitchen: the hippo chews")
        s.add("wait 4.2")
    s.add("wait 2.0")
    s.leave_level("11-kitchen")
