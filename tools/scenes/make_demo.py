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
import selection
from demo_kit import Script

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "demo", "demo.txt")
CARDS = (card_carwash, card_kitchen, card_workshop, card_dressup)
# Log lines a card's activities write, in the order they must come.
LOG_MARKS = {card_carwash: ["DRAG AND DROP STARTED", "DRAG AND DROP FINISHED", "CLEANING PROCESS STARTED",
                            "CLEANING LEVEL FINSIHED"]}


def check_back_home(s, card, index):
    """After a card: its activities ran in order, the home screen is back, the card wears its badge, the next card
    is open and the store holds the progress."""
    s.add(*[f'expect log "{line}"' for line in LOG_MARKS.get(card, [])])
    finished = "1" * (index + 1) + "0" * (len(CARDS) - index - 1)
    opened = min(index + 2, len(CARDS))
    s.add("waitfor 10 scene menu", f'waitfor 5 active "Finished {index}"')
    if index + 1 < len(CARDS):
        s.add(f'waitfor 5 not active "Lock {index + 1}"')
    s.add(f"expect store levelFin {finished}", f"expect store level {'1' * opened + '0' * (len(CARDS) - opened)}",
          f"expect store Grade {index}")


def main():
    s = Script()
    s.add("wait 1.0")
    s.shot("01-splash", "splash")
    s.add("wait 3.5")
    s.shot("02-menu-first-run", "home screen with the terms panel")
    s.add("tapobj TermsOk", "wait 1.0")
    for index, card in enumerate(CARDS):
        card.play(s)
        check_back_home(s, card, index)
    s.shot("18-menu-all-open", "home screen: every card open and finished")
    selection.play(s)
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
