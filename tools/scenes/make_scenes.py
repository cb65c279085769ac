#!/usr/bin/env python3
"""Writes the game's scene files into assets/scenes/. Run it after changing a scene here:

    python3 tools/scenes/make_scenes.py

The JSON files are what the game loads and what `sudsy validate` checks; this script is where they are authored,
so that shared pieces (the sound player, the transition, the settings panel) stay the same in every scene."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from scene_kit import (tr, FILL, art, background, bind, button, camera, canvas, comp, corner, image, label, new_scene, obj,
                       rect, ref, safe_area, write)
import pieces
from pieces import INK, WHITE
import level
import race

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes")

CARDS = [("ui_card_carwash", tr("menu.card.carwash")), ("ui_card_kitchen", tr("menu.card.kitchen")),
         ("ui_card_workshop", tr("menu.card.workshop")), ("ui_card_dressup", tr("menu.card.dressup"))]


def title(name="Title", position=(0, 290)):
    return image(name, "ui_title_bubbles", (1000, 400), position, raycast=False, children=[
        label("TitleText", "Sudsy", (700, 200), (0, 0), font_size=170, color=(0.94, 0.33, 0.62, 1))])


def splash():
    new_scene()
    loader = obj("Loader", [comp("LoadControl", delay=2.0)])
    ui = canvas("Canvas", [background("Background", "ui_loading_bg"), title(position=(0, 120)),
                           label("Hello", tr("splash.hello"), (1200, 120), (0, -200), font_size=72, color=INK)])
    write(os.path.join(OUT, "splash.json"),
          [camera(), pieces.ad_service(), pieces.sound_player(), pieces.exit_panel(), ui, loader],
          "First scene: the ad service and the sound player wake and stay; the home screen follows after 2 s.")


def menu():
    new_scene()
    home = obj("Home", [])
    overlay = []
    transition = pieces.transition(overlay)

    cards, locks, badges, starts, reveals = [], [], [], [], []
    for i, (sprite, name) in enumerate(CARDS):
        x = -690 + 460 * i
        lock = image(f"Lock {i}", "ui_card_lock", (420, 520), raycast=False)
        badge = image(f"Finished {i}", "ui_badge_finished", (220, 220), (150, 200), active=False, raycast=False)
        sparkle = obj(f"Reveal {i}", [comp("ParticleSystem", playOnAwake=False, looping=False, duration=0.6,
                                           rateOverTime=0, bursts=[{"time": 0, "count": 24}],
                                           startLifetime=[0.6, 1.1], startSpeed=[2.0, 4.0], startSize=[0.25, 0.5],
                                           gravityModifier=0.4, sprite=art("fx_star"),
                                           sortingLayerName="Overlay", maxParticles=60)],
                      rect=rect((10, 10), (0, 60)))
        card = button(f"Card {i}", sprite, (x, -110), [bind(home, "HomeManager", "LoadScene", i)], size=(420, 520),
                      children=[label(f"CardName {i}", name, (360, 90), (0, -179), font_size=54, color=WHITE),
                                lock, badge, sparkle])
        cards.append(card)
        locks.append(lock)
        badges.append(badge)
        reveals.append(sparkle)
        starts.append(obj(f"CardStart {i}", [], rect=rect((10, 10), (x, -1000))))

    terms_ok = button("TermsOk", "ui_btn_yes", (0, -300), [])
    # A notice that asks something covers the screen: its backdrop takes every touch until it is answered.
    terms = image("TermsPanel", "ui_dim", None, color=[1, 1, 1, 0.85], active=False, layout=FILL, children=[
        image("TermsWindow", "ui_terms_panel", (1200, 800), (0, 0), children=[
            label("TermsTitle", tr("terms.title"), (800, 100), (40, 300), font_size=56, color=WHITE),
            label("TermsText", tr("terms.text"), (1000, 380),
                  (0, -30), font_size=44, color=INK, align=0),
            terms_ok])])
    terms_ok["components"][1]["onClick"] = [bind(terms, "GameObject", "SetActive", False)]
    terms_start = obj("TermsStart", [], rect=rect((10, 10), (0, 1200)))

    more_games = pieces.more_games_panel(overlay)
    overlay.append(terms)
    # The ways out of the game on this screen wait behind the grown-up question.
    privacy_gate = pieces.parental_gate("PrivacyGate", [bind(home, "HomeManager", "LearnMore")])
    reset_gate = pieces.parental_gate("ResetGate", [bind(home, "HomeManager", "ResetAndLoadMenu")])
    rate = obj("RateLink", [comp("RateUsControl")])
    rate_gate = pieces.parental_gate("RateGate", [bind(rate, "RateUsControl", "RateUs")])
    overlay.extend([privacy_gate, reset_gate, rate_gate])

    the_title = title()
    buttons = [
        button("MoreGamesButton", "ui_btn_more_games", None, [bind(more_games, "GameObject", "SetActive", True)],
               layout=corner((0, 0), (120, 100))),
        button("PrivacyButton", "ui_btn_privacy", None, [bind(privacy_gate, "ParentalGate", "Ask")],
               layout=corner((0, 0), (300, 100))),
        button("ResetButton", "ui_btn_reset", None, [bind(reset_gate, "ParentalGate", "Ask")],
               layout=corner((1, 0), (120, 100))),
        button("RateButton", "ui_stars_3", None, [bind(rate_gate, "ParentalGate", "Ask")],
               layout=corner((1, 0), (380, 100), (300, 100))),
    ]
    main = canvas("Canvas", [background("Background", "ui_bg_home", size=(2520, 1440)), the_title]
                  + starts + cards + [terms_start, safe_area(buttons + [pieces.settings_panel()])])
    top = canvas("OverlayCanvas", overlay, order=10)
    home["components"] = [comp(
        "HomeManager", loadSceneCtrl={"object": ref(transition), "component": "LoadSceneControl"},
        Title=ref(the_title), termsPanel=ref(terms), termsPanelStartPos=ref(terms_start), isTitleAnim=True,
        isMenu=False, moveObjs=[ref(c) for c in cards], startPoses=[ref(s) for s in starts],
        btns=[ref(c) for c in cards], locks=[ref(l) for l in locks],
        showGroup0=[ref(badges[0])], showGroup1=[ref(badges[1])], showGroup2=[ref(badges[2])],
        showGroup3=[ref(badges[3])],
        rewParticles=[{"object": ref(p), "component": "ParticleSystem"} for p in reveals],
        nextMoveObjDelayies=[0.25, 0.25, 0.25, 0.25], animTimes=[0.7, 0.7, 0.7, 0.7])]
    write(os.path.join(OUT, "menu.json"),
          [camera(), pieces.ad_service(), pieces.sound_player(), pieces.exit_panel(), main, top, home, rate,
           transition],
          "The home screen: four activity cards fly in; finished cards wear a badge; the first run shows the "
          "terms panel.")


def leading_scene(file_name, heading, text, next_scene, comment, with_button=True):
    """A small scene that leads on to the next one (the title screen, the shop, the loading stop)."""
    new_scene()
    overlay = []
    transition = pieces.transition(overlay)
    children = [background("Background", "ui_bg_home", size=(2520, 1440)), title(position=(0, 260)),
                label("Heading", heading, (1400, 120), (0, 0), font_size=80, color=INK),
                label("Text", text, (1400, 120), (0, -110), font_size=48, color=INK)]
    objects = [camera(), pieces.ad_service(), pieces.sound_player(), pieces.exit_panel()]
    if with_button:
        children.append(button("PlayButton", "ui_btn_play", (0, -300),
                               [bind(transition, "LoadSceneControl", "LoadScene", next_scene)], size=(220, 220)))
    else:
        objects.append(obj("Loader", [comp("LoadControl", delay=1.0)]))
    children.append(pieces.sound_facade())
    objects += [canvas("Canvas", children), canvas("OverlayCanvas", overlay, order=10), transition]
    write(os.path.join(OUT, file_name), objects, comment)


def main():
    splash()
    menu()
    level.write_level(OUT)
    race.write_race(OUT)
    # The doors lead here whether the level was finished or not: no praise, an invitation.
    leading_scene("HomeTitle.json", tr("title.heading"), tr("title.text"), "menu",
                  "Where a level's doors lead: a title screen that goes back to the cards.")
    leading_scene("Home.json", tr("home.heading"), tr("home.text"), "menu",
                  "The settings panel's home button leads here.")
    leading_scene("Shop.json", tr("shop.heading"), tr("shop.text"), "menu",
                  "The settings panel's shop button leads here.")
    leading_scene("Load.json", tr("load.heading"), tr("load.text"), "menu",
                  "A stop without ads on the way to the home screen.", with_button=False)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="Writes the game's scene files.")
    parser.add_argument("--out", default=OUT, help="folder to write them into (default: assets/scenes)")
    OUT = parser.parse_args().out
    os.makedirs(OUT, exist_ok=True)
    main()
