"""The level scene "L1": one scene for all four cards; GradeControl switches on the activity of the chosen card."""
import os

from scene_kit import (tr, art, background, bind, button, camera, canvas, comp, corner, drag_trigger, half, image,
                       label, new_scene, obj, obj_arg, rect, ref, safe_area, write)
import pieces
from pieces import INK, WHITE, SOUND_INDEX
from level_kit import hippo
import card_carwash
import card_kitchen
import card_workshop
import card_dressup

CARDS = [card_carwash, card_kitchen, card_workshop, card_dressup]
PRAISE = tr("instruction.level.well_done")  # the hippo's bubble once the card's activity is finished


def write_level(out_dir):
    new_scene()
    overlay = []
    transition = pieces.transition(overlay)
    activity = obj("LevelFlow", [])
    hud_hippo, lids = hippo("Hippo", (790, -250), 0.55)
    # The kitchen and the dress-up bring their own hippos.
    hud_hippo["components"].append(comp("GradeControl", isVisible=[True, False, True, False]))
    hud = {"lids": lids}

    popups = []
    for g, text in enumerate(card.INSTRUCTION for card in CARDS):
        popups.append(image(f"Popup {g}", "ui_speech_bubble", (720, 310), (560, 20), active=False,
                            raycast=False, scale=0.55, children=[
                                label(f"PopupText {g}", text, (620, 180), (0, 35), font_size=64, color=INK)]))
    # A card may move its own bubble and change its words as its activity goes on.
    hud["popups"] = popups
    settings = pieces.settings_panel(home_target=[], tune="bgm_level")
    hud.update({"hippo": hud_hippo, "bubble": popups[0], "sounds": settings})
    next_btn = button("NextButton", "ui_btn_next", (0, 250), [bind(transition, "LoadSceneControl", "LoadScene",
                                                                      "menu")],
                      size=(200, 200), active=False, extra=[comp("Pulsate", speed=4.0, startScale=[1, 1, 1])])
    hud["next"] = next_btn
    roots = [card_carwash.car_wash(activity, hud), card_kitchen.kitchen(activity, hud),
             card_workshop.workshop(activity, hud), card_dressup.dress_up(activity, hud)]
    grades = obj("GradeSwitch", [comp("GradeControl", objs=[ref(r) for r in roots])])
    backdrop = background("Background", "ui_bg_carwash", size=(2520, 1440))
    confetti = obj("Confetti", [comp("ParticleSystem", playOnAwake=True, looping=False, duration=2.0,
                                     rateOverTime=40, startLifetime=[1.5, 2.5], startSpeed=[3, 6],
                                     startSize=[0.2, 0.4], gravityModifier=0.6, sprite=art("fx_confetti_pink"),
                                     sortingLayerName="Overlay", maxParticles=120)],
                   rect=rect((10, 10), (0, 300)))
    # After a finish the hippo's bubble praises instead of instructing: this bubble covers the instruction's.
    praise = image("PraiseBubble", "ui_speech_bubble", (720, 310), (560, 20), raycast=False, scale=0.55, children=[
        label("PraiseText", PRAISE, (620, 180), (0, 35), font_size=64, color=INK)])
    finish = obj("FinishCheer", [], [praise, confetti], active=False, rect=rect((10, 10)))
    # Each door covers its half of the screen, however wide.
    doors = [image("DoorLeft", "ui_panel", None, raycast=False, color=[1, 0.79, 0.24, 1], layout=half(0)),
             image("DoorRight", "ui_panel", None, raycast=False, color=[1, 0.79, 0.24, 1], layout=half(1))]
    for door, origin in zip(doors, (0, 1)):
        door["components"][0].update({"fillAmount": 0.0, "fillMethod": 0, "fillOrigin": origin})
    home_btn = button("DoorsButton", "ui_btn_home", None, [bind(activity, "SceneActivity", "opendoor")],
                      layout=corner((0, 0), (120, 100)))

    activity["components"] = [comp(
        "SceneActivity", popups=[ref(p) for p in popups], nextBtn=ref(next_btn), winParticle=ref(finish),
        isFinalLevel=True, bg=ref(backdrop),
        bgSprs=[art(card.BACKGROUND) for card in CARDS],
        moveTime=0.6, Doors=[ref(d) for d in doors], hitValue=1.5, activities=hud.get("activities"))]
    main = canvas("Canvas", [backdrop] + roots + [hud_hippo] + popups
                  + [next_btn, finish, grades, safe_area([home_btn, settings])])
    top = canvas("OverlayCanvas", doors + overlay, order=10)
    # The settings row's home button goes to the "Home" scene.
    home_button = settings["children"][0]["children"][0]["children"][2]
    home_button["components"][1]["onClick"] = [bind(settings, "SettingsManager", "GotoHome", 0)]
    write(os.path.join(out_dir, "L1.json"),
          [camera(), pieces.ad_service(), pieces.sound_player("bgm_level"), pieces.exit_panel(), main, top, activity,
           transition],
          "The level scene of every card: GradeControl switches on the activity of the card the player chose.")
