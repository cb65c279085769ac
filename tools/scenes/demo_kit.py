"""The script writer of the demo session: taps, drags, rubbing strokes and screenshots in canvas pixels."""
from scene_kit import UNIT

FRAME = 0.016  # a little under one 60 Hz frame: each wait lets exactly one frame pass
EVENTS_PER_SPOT = 230  # a full piece needs 200 strokes at 0.005 each


def world(px):
    return f"{px[0] / UNIT:.3f} {px[1] / UNIT:.3f}"


def midpoint(a, b):
    return ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)


class Script:
    def __init__(self):
        self.lines = ["# Sudsy demo session (written by tools/scenes/make_demo.py)"]

    def add(self, *lines):
        self.lines.extend(lines)

    def shot(self, name, note):
        self.add(f"log DEMO: {note}", f"screenshot {name}.png")

    def rub(self, note, home, hit, spots, events=EVENTS_PER_SPOT):
        """Takes a tool from `home` and rubs its working end (`hit` from the tool's centre) over each spot in turn,
        a little back and forth so that every frame is a drag event."""
        self.add(f"# {note}", f"down {world(home)}", f"wait {FRAME}")
        for spot in spots:
            for k in range(events):
                jitter = 18 if k % 2 else -18
                self.add(f"move {world((spot[0] - hit[0] + jitter, spot[1] - hit[1]))}", f"wait {FRAME}")
        self.add("up", "wait 1.0")

    def tap_to_place(self, on):
        """Switches tap-to-place on or off through the settings panel, as a parent does."""
        self.add("tapobj SettingsButton", "wait 1.0", "tapobj TapPlaceButton", "wait 0.1",
                 f"expect store TapToPlace {int(on)}",
                 "tapobj SettingsButton", "wait 1.0")

    def place(self, item, place, wait=0.8):
        """With tap-to-place on: a tap on the item picks it up, a tap on `place` carries it there."""
        self.add(f"tapobj {item}", "wait 0.3", f"tapobj {place}", f"wait {wait}")

    def hold(self, note, tool, hit, spots, seconds):
        """With tap-to-place on: a tap picks the tool up, then the finger is held `seconds` on each spot (canvas
        pixels) with the tool's working end (`hit` from its centre) over it, where it rubs in small circles."""
        self.add(f"# {note}", f"tapobj {tool}", "wait 0.3")
        for spot in spots:
            self.add(f"down {world((spot[0] - hit[0], spot[1] - hit[1]))}", f"wait {seconds}", "up", "wait 0.3")
        self.add("wait 0.7")

    def leave_level(self, name):
        self.shot(f"{name}-finished", f"{name} finished")
        self.add("tapobj NextButton", "wait 1.0")
        self.shot(f"{name}-loading", "loading panel and test ad")
        self.add("wait 4.5")
        self.shot(f"{name}-promotion", "promotion panel")
        self.add("tapobj PromoClose", "wait 3.0")
