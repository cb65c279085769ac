#!/usr/bin/env python3
"""Writes assets/demo/demo.txt, the scripted session of `sudsy --demo`: from the splash to the home screen, each
card played in turn (each card module's `play` writes its part), with a screenshot at each step. The strokes
follow the layouts of the card modules, so regenerate this after moving things there:

    python3 tools/scenes/make_demo.py
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

import card_carwash
import card_dressup
import card_kitchen
import card_workshop
from demo_kit import Script

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "demo", "demo.txt")


def main():
    s = Script()
    s.add("wait 1.0")
    s.shot("01-splash", "splash")
    s.add("wait 3.5")
    s.shot("02-menu-first-run", "home screen with the terms panel")
    s.add("tapobj TermsOk", "wait 1.0")
    for card in (card_carwash, card_kitchen, card_workshop, card_dressup):
        card.play(s)
    s.shot("18-menu-all-open", "home screen: every card open and finished")
    s.add("log DEMO: done")

    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as f:
        f.write("\n".join(s.lines) + "\n")
    print("wrote", os.path.relpath(OUT), len(s.lines), "lines")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="Writes the demo script.")
    parser.add_argument("--out", default=OUT, help="file to write (default: assets/demo/demo.txt)")
    OUT = parser.parse_args().out
    main()
