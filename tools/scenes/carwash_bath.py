"""The car wash card, third activity: a bath for the hippo. Shampoo squeezed on its head and rubbed in with the
finger (the mud on it goes with the foam), a shower that rinses the suds off while the hippo shuts its eyes, and a
towel that picks up the drops wherever it is let go."""
from scene_kit import tr, bind, comp, drag_trigger, image, obj, rect, ref
from level_kit import group, hippo
from pieces import SOUND_INDEX
from carwash_kit import bubbles, hand, progress, speech, spot, stars, world

HIPPO_AT = (0, -10)
HEAD = (0, 215)  # the area the finger rubs
FOAM = [(-95, 215), (0, 250), (95, 215)]  # shampoo foam on the head
MUD = [(-120, 120), (110, 60), (-40, -60)]  # mud spots that go with the foam of the same index
DROPS = [(-150, 190), (-30, 260), (110, 210), (-100, 60), (130, 40), (0, -40)]  # suds, then water drops
BOTTLE_HOME = (-560, -60)
SHOWER_HOME = (560, -150)
BUBBLE_AT = (480, 300)
TOWEL_HOME = (-560, -60)
SHOWER_HIT = (40, -82)
INSTRUCTIONS = [tr("instruction.carwash.shampoo"), tr("instruction.carwash.rinse"), tr("instruction.carwash.dry")]


def build(scene_activity, drag_layer):
    """Returns (root, its three speech bubbles)."""
    loader, bar = progress("Bath")
    big_hippo, lids = hippo("BathHippo", HIPPO_AT, 1.0)
    tub = image("BathTub", "bath_tub", (920, 340), (0, -300), raycast=False)
    shared_hand = hand("BathHand")
    pointer = image("RubHere", "ui_hand_pointer", (160, 184), (0, 0), active=False, raycast=False,
                    pivot=(0.305, 0.887), extra=[comp("Pulsate", speed=5.0, startScale=[1, 1, 1])])
    bubble = [speech(f"BathBubble {k}", text, BUBBLE_AT) for k, text in enumerate(INSTRUCTIONS)]
    sparkle = stars("BathSparkle", count=10, sprite="dirt_sparkle")

    # Shampoo: the bottle is dropped on the head; the foam grows spot by spot, then the finger rubs it.
    mud = [image(f"BathMud {i}", "dirt_mud_splat", (120, 100), p, group(), raycast=False) for i, p in enumerate(MUD)]
    mud_parent = obj("BathMudSpots", [], mud, rect=rect((10, 10)))
    foam = [image(f"BathFoam {i}", "dirt_foam", (170, 124), (p[0] - HEAD[0], p[1] - HEAD[1]), group(),
                  raycast=False, scale=[0, 0, 1]) for i, p in enumerate(FOAM)]
    finger = spot("BathFinger", (0, 0))
    shampoo = image("ShampooBottle", "bath_shampoo", (140, 230), BOTTLE_HOME, group())
    foam_area = image("HippoHead", None, (460, 300), HEAD, color=[1, 1, 1, 0], extra=group(), children=foam)
    applicator = image("ShampooSquirt", "dirt_bubble", (90, 90), (0, 0), active=False, raycast=False)
    suds = [image(f"Suds {i}", "dirt_bubble", (110, 110), p, group(), raycast=False) for i, p in enumerate(DROPS)]
    suds_parent = obj("BathSuds", [], suds, active=False, rect=rect((10, 10)))
    drops = [image(f"Drop {i}", "dirt_water_drop", (60, 86), p, group(0.0), raycast=False)
             for i, p in enumerate(DROPS)]

    shower_hit = spot("BathShowerHead", SHOWER_HIT)
    shower_spray = bubbles("BathShowerSpray", SHOWER_HIT, sprite="dirt_water_drop")
    shower = image("BathShower", "tool_shower", (220, 220), SHOWER_HOME, group(), [shower_hit, shower_spray],
                   active=False)
    towel_sparkle = stars("TowelSparkle", count=8, sprite="dirt_sparkle")
    towel = image("BathTowel", "bath_towel", (230, 190), TOWEL_HOME, group(), active=False)
    eyes = [{"object": ref(lids), "component": "EyeBlinkControl"}]

    towel["components"] += [
        comp("CleanToolSetup", hand=ref(shared_hand), loader=ref(loader), bar=ref(bar), dragParent=ref(drag_layer),
             soundIndex=SOUND_INDEX["fx_towel"], cleanId=5, hitValue=2.2, rotZ=12.0, isLastHide=True,
             rewP={"object": ref(towel_sparkle), "component": "ParticleSystem"}, dust=[ref(d) for d in drops],
             OnComplete=[bind(bubble[2], "GameObject", "SetActive", False),
                         bind(scene_activity, "SceneActivity", "GotoActivity")]),
        drag_trigger(towel, "CleanToolSetup", "BeginDrag", "onDrag", "EndDragZoom")]
    towel["components"][-1]["EndDrag"].append(bind(towel, "CleanToolSetup", "EndDrag"))

    shower["components"] += [
        comp("CleanToolControl", hand=ref(shared_hand), loader=ref(loader), bar=ref(bar), toolHit=ref(shower_hit),
             dragParent=ref(drag_layer), soundIndex=SOUND_INDEX["fx_water_loop"], hitValue=1.6, fadeValue=0.04,
             isPlusMode=True, isVibrate=True, isLastHide=True, particleEmitRate=1,
             cleanParticle={"object": ref(shower_spray), "component": "ParticleSystem"},
             dust=[ref(d) for d in drops], dust1=[ref(s) for s in suds], eyes=eyes,
             OnComplete=[bind(bubble[1], "GameObject", "SetActive", False),
                         bind(bubble[2], "GameObject", "SetActive", True),
                         bind(towel, "CleanToolSetup", "StartCleanTool")]),
        drag_trigger(shower, "CleanToolControl", "BeginDrag", "onDrag", "EndDrag")]

    shampoo["components"] += [
        comp("CleanToolControl", hand=ref(shared_hand), arrow=ref(pointer), loader=ref(loader), bar=ref(bar),
             shamppastParent=ref(foam_area), bloodParent=ref(mud_parent), animShamp=ref(applicator),
             runObj=ref(finger), soundIndex=SOUND_INDEX["fx_foam"], cleanId=1, hitValue=2.5, fadeValue=0.08,
             defaultStart=True, isLastHide=True,
             OnComplete=[bind(suds_parent, "GameObject", "SetActive", True),
                         bind(bubble[0], "GameObject", "SetActive", False),
                         bind(bubble[1], "GameObject", "SetActive", True),
                         bind(shower, "CleanToolControl", "StartCleanTool")]),
        drag_trigger(shampoo, "CleanToolControl", "BeginDragShamp", "onDragShamp", "EndDragShamp")]
    foam_area["components"].append(
        drag_trigger(shampoo, "CleanToolControl", "BeginDragfinger", "onDragFinger", "EndDragFinger"))
    # The foam area takes touches only once the foam is on.
    foam_area["components"][1]["interactable"] = False
    foam_area["components"][1]["blocksRaycasts"] = False

    root = obj("BathPart", [], [big_hippo, mud_parent, foam_area, suds_parent] + drops
               + [tub, applicator, pointer, loader, shampoo, shower, towel, finger, sparkle, towel_sparkle,
                  shared_hand], active=False, rect=rect((1920, 1080)))
    return root, bubble


def play(s):
    """The demo's bath: the bottle onto the head, the foam rubbed in, the shower over the suds, the towel let go
    over the drops twice."""
    s.add("wait 1.0")
    s.shot("07c-bath", "bath: the shampoo waits")
    s.add(f"drag {world(BOTTLE_HOME)} {world(HEAD)} 0.3", "wait 4.5")
    s.shot("07d-bath-foam", "bath: foam on the head, rub it in")
    s.rub("bath finger", FOAM[0], (0, 0), FOAM, events=14)
    s.add("wait 0.5")
    s.shot("07e-bath-suds", "bath: suds on, here is the shower")
    s.rub("bath shower", SHOWER_HOME, SHOWER_HIT, [(-90, 225), (115, 125), (-50, 10)], events=60)
    s.shot("07f-bath-towel", "bath: wet hippo, here is the towel")
    for target in [(-90, 200), (40, 30)]:
        s.add(f"drag {world(TOWEL_HOME)} {world(target)} 0.3", "wait 0.6")
    s.add("wait 1.0")
