"""Card 2 of the level scene: the workshop."""
from scene_kit import (art, bind, button, camera, canvas, comp, drag_trigger, image, label, new_scene, obj,
                       obj_arg, rect, ref, write)
from level_kit import group, hippo
from pieces import INK, WHITE, SOUND_INDEX

INSTRUCTION = "Tap the screwdriver!"  # the speech bubble of the level scene when this card opens
BACKGROUND = "ui_bg_workshop"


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


def play(s):
    """The demo's workshop."""
    s.add("tapobj \"Card 2\"", "wait 2.0")
    s.shot("12-workshop", "workshop: tap the screwdriver")
    s.add("tapobj Screwdriver", "wait 3.0")
    s.shot("13-workshop-driving", "workshop: driving the screws")
    s.add("wait 6.0")
    s.leave_level("14-workshop")
