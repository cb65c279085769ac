"""Builders for Sudsy scene files: objects, UI pieces and bindings as plain dicts, written out as JSON.

Positions of UI objects are canvas pixels from the centre of the 1920x1080 reference canvas (y up). The canvas
shows at least that rectangle on any screen from 4:3 to 21:9 and grows beyond it at the sides or at the top and
bottom (docs/ui.md): play areas stay inside it, corner buttons are anchored to the corners of the `safe_area` (`corner`),
backgrounds cover the screen (`background`) and full-screen dims stretch over it (`FILL`).
"""
import functools
import json
import os

UNIT = 108.0  # canvas pixels per world unit at the camera's half-height of 5


class Ids:
    """Hands out readable, unique ids within one scene."""

    def __init__(self):
        self.used = set()

    def make(self, name):
        base = "".join(c if c.isalnum() else "_" for c in name).strip("_") or "obj"
        candidate, n = base, 2
        while candidate in self.used:
            candidate, n = f"{base}_{n}", n + 1
        self.used.add(candidate)
        return candidate


IDS = Ids()


def new_scene():
    global IDS
    IDS = Ids()


def ref(obj):
    return "#" + obj["id"]


def obj(name, components=(), children=(), active=True, tag=None, position=None, rotation=None, scale=None,
        rect=None):
    o = {"id": IDS.make(name), "name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = list(rotation)
    if scale is not None:
        o["scale"] = scale
    if rect is not None:
        o["rect"] = rect
    o["components"] = list(components)
    o["children"] = list(children)
    return o


def rect(size, position=(0, 0), pivot=None, anchor=None):
    r = {"size": list(size), "position": list(position)}
    if pivot:
        r["pivot"] = list(pivot)
    if anchor:
        r["anchor"] = list(anchor)
    return r


# Stretched over the whole parent (a root canvas: the whole screen, whatever its shape).
FILL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "position": [0, 0]}


def safe_area(children):
    """The part of the screen no notch hides, stretched over a root canvas: corner buttons go in here."""
    return obj("SafeArea", [comp("SafeArea")], children, rect=FILL)


def half(side):
    """Stretched over the left (side 0) or right (side 1) half of the parent."""
    return {"anchorMin": [0.5 * side, 0], "anchorMax": [0.5 + 0.5 * side, 1], "size": [0, 0], "position": [0, 0]}


def corner(which, offset, size=(160, 160)):
    """A rectangle anchored to a corner of its parent, `offset` canvas pixels in from it: which is (0, 0) for the
    bottom-left .. (1, 1) for the top-right; the offset is measured towards the middle."""
    inward = [offset[0] if which[0] == 0 else -offset[0], offset[1] if which[1] == 0 else -offset[1]]
    return rect(size, inward, anchor=which)


def comp(type_name, **fields):
    c = {"type": type_name}
    c.update({k: v for k, v in fields.items() if v is not None})
    return c


def bind(target, component, method, arg=None):
    b = {"target": ref(target), "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def obj_arg(target):
    return {"object": ref(target)}


def art(name):
    return f"art/{name}.svg"


def sound(name):
    return f"sounds/{name}.wav"


# --- UI pieces -----------------------------------------------------------------------------------------------

def image(name, sprite, size, position=(0, 0), extra=(), children=(), active=True, color=None, raycast=None,
          pivot=None, scale=None, layout=None):
    """`layout` replaces the rectangle of size, position and pivot (FILL, half(...), corner(...))."""
    return obj(name, [comp("Image", sprite=art(sprite) if sprite else None, color=color, raycastTarget=raycast)]
               + list(extra), children, active=active, rect=layout or rect(size, position, pivot), scale=scale)


def background(name, sprite, children=(), active=True, raycast=False, size=(1920, 1080)):
    """A picture behind a play area that fills the whole screen at any aspect: drawn at the play area's scale and
    continued past its edges as its own mirror image where the screen is wider (21:9) or taller (4:3). Art drawn
    wider than 1920 (2520 covers 21:9) shows more of itself before the mirror starts."""
    return obj(name, [comp("Image", sprite=art(sprite), raycastTarget=raycast, mirrorEdges=True)], children,
               active=active, rect=rect(size))


STRINGS = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "strings")


@functools.lru_cache(maxsize=None)
def english_texts():
    """Every key -> text of the English strings table (assets/strings/en/*.json)."""
    texts = {}
    folder = os.path.join(STRINGS, "en")
    for file in sorted(os.listdir(folder)):
        if file.endswith(".json"):
            with open(os.path.join(folder, file)) as f:
                texts.update(json.load(f))
    return texts


class TextKey:
    """A text of the strings table named by its key; a label given one shows it in the player's language."""

    def __init__(self, key):
        self.key = key

    def __repr__(self):
        return f"tr({self.key!r})"


def tr(key):
    """The text `key` of the strings table (docs/languages.md): label(..., tr("menu.card.kitchen"), ...). Refuses a
    key the English table lacks, so a typo stops the generator rather than showing a key in the game."""
    if key not in english_texts():
        raise KeyError(f"no English text for '{key}' in assets/strings/en")
    return TextKey(key)


def text_fields(text):
    """The Text fields that show `text`: a literal, or a key of the strings table (tr)."""
    return {"textKey": text.key} if isinstance(text, TextKey) else {"text": text}


def label(name, text, size, position=(0, 0), font_size=48, color=(0.23, 0.21, 0.38, 1), align=4, active=True):
    """A text in a rectangle: `text` is a literal or tr("key"); a text too big for its rectangle shrinks to fit."""
    return obj(name, [comp("Text", **text_fields(text), fontSize=font_size, color=list(color), alignment=align,
                           raycastTarget=False)], active=active, rect=rect(size, position))


def button(name, sprite, position, on_click, size=(160, 160), children=(), active=True, extra=(), layout=None):
    return image(name, sprite, size, position,
                 [comp("Button", onClick=on_click, pressedColor=[0.8, 0.8, 0.85, 1])] + list(extra), children,
                 active=active, layout=layout)


def canvas(name, children, order=0):
    return obj(name, [comp("Canvas", sortingOrder=order)], children)


def camera(color=(0.5, 0.8, 0.97, 1)):
    return obj("Main Camera", [comp("Camera", orthographicSize=5, backgroundColor=list(color))], tag="MainCamera",
               position=(0, 0, -10))


def drag_trigger(target, component, begin, drag, end):
    return comp("EventTrigger",
                BeginDrag=[bind(target, component, begin)],
                Drag=[bind(target, component, drag)],
                EndDrag=[bind(target, component, end)])


def write(path, objects, comment):
    with open(path, "w") as f:
        json.dump({"comment": comment, "objects": objects}, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path))
