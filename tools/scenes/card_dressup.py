"""Card 3 of the level scene: the dress-up."""
from scene_kit import (art, bind, button, camera, canvas, comp, drag_trigger, image, label, new_scene, obj,
                       obj_arg, rect, ref, write)
from level_kit import group, hippo
from pieces import INK, WHITE, SOUND_INDEX

INSTRUCTION = "Swipe left or right!"  # the speech bubble of the level scene when this card opens
BACKGROUND = "ui_bg_dressroom"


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


def play(s):
    """The demo's dress-up."""
    s.add("tapobj \"Card 3\"", "wait 2.0")
    s.shot("15-dressup", "dress-up: swipe")
    s.add("drag -3 -1 3 -1 0.3", "wait 1.0")
    s.shot("16-dressup-hat", "dress-up: a hat")
    s.add("tapobj DoneButton", "wait 2.0")
    s.leave_level("17-dressup")
