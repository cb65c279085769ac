#!/usr/bin/env python3
"""Writes assets/demo/demo.txt, the scripted session of `sudsy --demo`: from the splash to the home screen, the
whole car wash by drags, the transition back, then the kitchen, the workshop and the dress-up in turn, with a
screenshot at each step. The rubbing strokes follow the car-wash layout of level.py, so regenerate this after
moving dirt or tools there:

    python3 tools/scenes/make_demo.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import level
from scene_kit import UNIT

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "demo", "demo.txt")
FRAME = 0.016  # a little under one 60 Hz frame: each wait lets exactly one frame pass
EVENTS_PER_SPOT = 230  # a full piece needs 200 strokes at 0.005 each


def world(px):
    return f"{px[0] / UNIT:.3f} {px[1] / UNIT:.3f}"


def car(offset):
    return (level.CAR[0] + offset[0], level.CAR[1] + offset[1])


def midpoint(a, b):
    return ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)


class Script:
    def __init__(self):
        self.lines = ["# Sudsy demo session (written by tools/scenes/make_demo.py)"]

    def add(self, *lines):
        self.lines.extend(lines)

    def shot(self, name, note):
        self.add(f"log DEMO: {note}", f"screenshot {name}.png")

    def rub(self, tool, spots, events=EVENTS_PER_SPOT):
        """Takes tool `tool` from its place and rubs its working end over each spot in turn, a little back and
        forth so that every frame is a drag event."""
        hit = level.TOOLS[tool][1]
        self.add(f"# tool {tool}: {level.TOOLS[tool][0]}", f"down {world(level.TOOL_HOME)}", f"wait {FRAME}")
        for spot in spots:
            for k in range(events):
                jitter = 18 if k % 2 else -18
                self.add(f"move {world((spot[0] - hit[0] + jitter, spot[1] - hit[1]))}", f"wait {FRAME}")
        self.add("up", "wait 1.0")

    def leave_level(self, name):
        self.shot(f"{name}-finished", f"{name} finished")
        self.add("tapobj NextButton", "wait 1.0")
        self.shot(f"{name}-loading", "loading panel and test ad")
        self.add("wait 4.5")
        self.shot(f"{name}-promotion", "promotion panel")
        self.add("tapobj PromoClose", "wait 3.0")


def main():
    s = Script()
    s.add("wait 1.0")
    s.shot("01-splash", "splash")
    s.add("wait 3.5")
    s.shot("02-menu-first-run", "home screen with the terms panel")
    s.add("tapobj TermsOk", "wait 1.0", "tapobj \"Card 0\"", "wait 2.5")
    s.shot("03-carwash", "car wash: the parts wait beside the car")

    for i in range(len(level.PARTS)):
        s.add(f"dragobj DragObjects-{i}-{i} {i} 0.6", "wait 0.3")
    s.add("wait 1.5")
    s.shot("04-carwash-assembled", "car wash: every part in place, the shower comes")

    dust = [car(p) for p in level.DUST_PLACES]
    s.rub(0, [midpoint(dust[0], dust[3]), dust[1], midpoint(dust[2], dust[4])])
    s.shot("05-carwash-showered", "car wash: dust washed off, here is the spray")
    mud = [car(p) for p in level.MUD_PLACES]
    s.rub(1, mud, events=8)
    s.shot("06-carwash-foam", "car wash: foam on the mud")
    s.rub(2, [midpoint(mud[0], mud[3]), midpoint(mud[1], mud[2])])
    s.shot("07-carwash-sponged", "car wash: mud sponged off, now the mop")
    puddles = [p[2] for p in level.PUDDLES]
    s.rub(3, [midpoint(puddles[0], puddles[1])])
    s.add("wait 1.5")
    s.leave_level("08-carwash")

    s.shot("09-menu-kitchen-open", "home screen: the kitchen card is open")
    s.add("tapobj \"Card 1\"", "wait 2.0")
    s.shot("10-kitchen", "kitchen: tap the egg")
    s.add("tapobj Egg", "wait 0.4", "tapobj Egg", "wait 0.4", "tapobj Egg", "wait 2.5")
    s.leave_level("11-kitchen")

    s.add("tapobj \"Card 2\"", "wait 2.0")
    s.shot("12-workshop", "workshop: tap the screwdriver")
    s.add("tapobj Screwdriver", "wait 3.0")
    s.shot("13-workshop-driving", "workshop: driving the screws")
    s.add("wait 6.0")
    s.leave_level("14-workshop")

    s.add("tapobj \"Card 3\"", "wait 2.0")
    s.shot("15-dressup", "dress-up: swipe")
    s.add("drag -3 -1 3 -1 0.3", "wait 1.0")
    s.shot("16-dressup-hat", "dress-up: a hat")
    s.add("tapobj DoneButton", "wait 2.0")
    s.leave_level("17-dressup")
    s.shot("18-menu-all-open", "home screen: every card open and finished")
    s.add("log DEMO: done")

    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write("\n".join(s.lines) + "\n")
    print("wrote", os.path.relpath(OUT), len(s.lines), "lines")


if __name__ == "__main__":
    main()
