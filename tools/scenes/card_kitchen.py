"""Card 1 of the level scene: the kitchen."""
from scene_kit import (art, bind, button, camera, canvas, comp, drag_trigger, image, label, new_scene, obj,
                       obj_arg, rect, ref, write)
from level_kit import group, hippo
from pieces import INK, WHITE, SOUND_INDEX

INSTRUCTION = "Tap the egg three times!"  # the speech bubble of the level scene when this card opens
BACKGROUND = "ui_bg_kitchen"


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


def play(s):
    """The demo's kitchen."""
    s.shot("09-menu-kitchen-open", "home screen: the kitchen card is open")
    s.add("tapobj \"Card 1\"", "wait 2.0")
    s.shot("10-kitchen", "kitchen: tap the egg")
    s.add("tapobj Egg", "wait 0.4", "tapobj Egg", "wait 0.4", "tapobj Egg", "wait 2.5")
    s.leave_level("11-kitchen")
