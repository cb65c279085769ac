"""The car wash card, second activity: tidying up. Rubbish found in the car goes into the right bin (the blue bin
with its lid for cans and bottles, the green basket for paper and the banana peel), then the washing tools go back
on their hooks."""
from scene_kit import tr, bind, comp, drag_trigger, image, label, obj, rect, ref
from level_kit import group
from pieces import INK
from carwash_kit import hand, speech, spot, stars, world

# Rubbish, grouped by bin: first what goes into bin 0 (the recycling bin), then bin 1 (the basket).
RUBBISH = [("rubbish_can", (100, 140), (-600, -150), 0), ("rubbish_can", (100, 140), (-280, -380), 0),
           ("rubbish_bottle", (90, 180), (-430, -300), 0), ("rubbish_bottle", (90, 180), (-120, -170), 0),
           ("rubbish_paper", (130, 120), (-520, -420), 1), ("rubbish_banana", (160, 120), (-300, -60), 1)]
GROUPS = ["4", "2"]
BINS = [("bin_recycle", (260, 300), (60, -220)), ("bin_basket", (240, 250), (520, -245))]
BIN_OUT = (60, -900)  # the recycling bin slides up from below the floor
# Tools back on the board: art, the hook's place, where the tool lies on the floor.
HOOKS = [("tool_shower", (-390, 170), (-560, -300)), ("tool_spray_bottle", (-130, 170), (-180, -330)),
         ("tool_sponge", (130, 170), (180, -310)), ("tool_mop", (390, 170), (520, -300))]
BIN_INSTRUCTION = tr("instruction.carwash.bins")
HOOK_INSTRUCTION = tr("instruction.carwash.hooks")


def sticker_places(centre, count):
    """Where the small pictures of what went in show on a bin's front, in a row."""
    x0 = centre[0] - 45 * (count - 1)
    return [(x0 + 90 * k, centre[1] - 40) for k in range(count)]


def build(scene_activity, drag_layer, sounds):
    """Returns (root of the bins part, root of the hooks part, their speech bubbles)."""
    star = stars("TidyStars")
    # --- the bins ---
    game = obj("TidyBins", [])
    items = []
    for i, (art_name, size, place, bin_index) in enumerate(RUBBISH):
        trigger = drag_trigger(game, "DustbinCleanup", "beginDragItems", "onDragItems", "EndDragItems")
        if bin_index == 0:
            # The lid falls shut as a can or a bottle is let go.
            trigger["EndDrag"].append(bind(sounds, "SettingsManager", "PlayAtOnce1", sounds_index("fx_bin_lid")))
        items.append(image(f"Rubbish {i}", art_name, size, place, group() + [trigger]))
    item_parent = obj("RubbishItems", [], items, rect=rect((10, 10)))
    stickers = []
    for b, (_, size, centre) in enumerate(BINS):
        mine = [r for r in RUBBISH if r[3] == b]
        for (art_name, rsize, _, _), place in zip(mine, sticker_places(centre, len(mine))):
            scale = 70 / max(rsize)
            stickers.append(image(f"Sticker {len(stickers)}", art_name, (rsize[0] * scale, rsize[1] * scale),
                                  place, raycast=False))
    sticker_parent = obj("RubbishInBins", [], stickers, rect=rect((10, 10)))
    lid = image("Lid", "bin_recycle_lid", (290, 70), (130, 150), raycast=False, pivot=(0.95, 0.3))
    bin_objects = []
    for b, (art_name, size, place) in enumerate(BINS):
        children = [lid] if b == 0 else []
        bin_objects.append(image("Dustbin", art_name, size, place, raycast=False, children=children))
    count = label("RubbishCount", "0 / 6", (300, 100), (60, 110), font_size=64, color=INK)
    bin_hand = hand("BinHand")
    game["children"] = [spot("DustBinOutPos", BIN_OUT), spot("DustBinInPos", BINS[0][2])] + bin_objects
    game["components"] = [comp(
        "DustbinCleanup", DragObjectParent=ref(item_parent), DragEndObjectParent=ref(sticker_parent),
        ItemSeparator=GROUPS, HandArrow=ref(bin_hand), OuterParent=ref(drag_layer),
        dragCountText={"object": ref(count), "component": "Text"},
        StarParticle={"object": ref(star), "component": "ParticleSystem"}, CanLidAnimMode=True,
        isStartMove=True, TutorialMode=True, handStartObj=0,
        onCompleteDrag=[bind(scene_activity, "SceneActivity", "GotoActivity")])]
    bubble_bins = speech("TidyBinsBubble", BIN_INSTRUCTION)
    bins_root = obj("TidyBinsPart", [], [game, sticker_parent, item_parent, count, bin_hand], active=False,
                    rect=rect((1920, 1080)))

    # --- the hooks ---
    hooks_game = obj("TidyHooks", [])
    board = image("ToolBoard", "shelf_board", (1160, 320), (0, 220), raycast=False)
    targets, placed, tools = [], [], []
    for k, (art_name, hook, floor) in enumerate(HOOKS):
        # Where each tool goes: its shadow under the hook.
        targets.append(image(f"HookShadow {k}", art_name, (200, 200), hook, raycast=False,
                             color=[0.23, 0.21, 0.38, 0.22]))
        placed.append(image(f"HookTool {k}", art_name, (200, 200), hook, raycast=False, active=False))
        tools.append(image(f"LooseTool {k}", art_name, (200, 200), floor,
                           group() + [drag_trigger(hooks_game, "DragAndDropManager", "beginDragItems", "onDragItems",
                                                   "EndDragItems")]))
    hook_hand = hand("HookHand")
    hook_count = label("ToolCount", "0/4", (240, 100), (0, -60), font_size=64, color=INK)
    hooks_game["components"] = [comp(
        "DragAndDropManager", DragObjects=[ref(t) for t in tools], DragHit=[ref(t) for t in targets],
        DragEndObjects=[ref(p) for p in placed], ItemSeparator=["1"] * len(HOOKS), HandArrow=ref(hook_hand),
        OuterParent=ref(drag_layer), dragCountText={"object": ref(hook_count), "component": "Text"},
        StarParticle={"object": ref(star), "component": "ParticleSystem"}, TutorialMode=True, handStartObj=0,
        onCompleteDrag=[bind(scene_activity, "SceneActivity", "GotoActivity")])]
    hooks_root = obj("TidyHooksPart", [], [board] + targets + placed + [hook_count] + tools + [hook_hand, hooks_game],
                     active=False, rect=rect((1920, 1080)))
    bubble_hooks = speech("TidyHooksBubble", HOOK_INSTRUCTION, (520, -80))  # under the board
    return bins_root, hooks_root, bubble_bins, bubble_hooks, star


def sounds_index(name):
    from pieces import ONE_SHOTS
    return ONE_SHOTS.index(name)


def play(s):
    """The demo's tidying up: each piece of rubbish into its bin (one into the wrong bin first), then the tools onto
    their hooks."""
    s.add("wait 1.5")
    s.shot("07a-tidy-bins", "tidy up: rubbish beside the bins")
    # The banana peel tried in the blue bin first: it glides back.
    banana = RUBBISH[5][2]
    s.add(f"drag {world(banana)} {world(BINS[0][2])} 0.3", "wait 0.5")
    for i, (_, _, place, b) in enumerate(RUBBISH):
        s.add(f"drag {world(place)} {world(BINS[b][2])} 0.3", "wait 0.3")
    s.add("wait 2.5")
    s.shot("07b-tidy-hooks", "tidy up: the tools wait for their hooks")
    for art_name, hook, floor in HOOKS:
        s.add(f"drag {world(floor)} {world(hook)} 0.3", "wait 0.3")
    s.add("wait 1.5")
