"""Pieces the activities of the car wash card share: the hippo's speech bubble, stars, the progress bar, the
hand hint and a layer that dragged things hang under so that they draw above everything else."""
from scene_kit import UNIT, art, comp, image, label, obj, rect
from pieces import INK

BUBBLE_AT = (500, 200)  # above the hippo, inside the part of the screen every shape of screen shows


def speech(name, text, position=BUBBLE_AT, active=False):
    """A speech bubble in the style of the level's instruction bubble; activities swap it in and out."""
    return image(name, "ui_speech_bubble", (720, 310), position, active=active, raycast=False, scale=0.55,
                 children=[label(f"{name}Text", text, (620, 180), (0, 35), font_size=64, color=INK)])


def stars(name, count=18, sprite="fx_star"):
    return obj(name, [comp("ParticleSystem", playOnAwake=False, looping=False, rateOverTime=0,
                           bursts=[{"time": 0, "count": count}], startLifetime=[0.5, 0.9], startSpeed=[2, 4],
                           startSize=[0.3, 0.6], sprite=art(sprite), sortingLayerName="Overlay",
                           maxParticles=40)], rect=rect((10, 10)))


def bubbles(name, offset=(0, 0), sprite="fx_bubble"):
    """Bubbles or drops that stream from a tool while it works."""
    return obj(name, [comp("ParticleSystem", playOnAwake=False, looping=True, rateOverTime=0,
                           startLifetime=[0.4, 0.8], startSpeed=[0.5, 1.5], startSize=[0.2, 0.45],
                           gravityModifier=-0.05, sprite=art(sprite), sortingLayerName="Overlay",
                           simulationSpace=1, maxParticles=80)], active=False, rect=rect((10, 10), offset))


def progress(name):
    """A progress loader and its bar, as the car wash shows them; returns (loader, bar)."""
    bar = image(f"{name}Bar", "ui_progress_fill", (700, 56), (-350, 0), pivot=(0, 0.5), raycast=False,
                scale=[0.01, 1, 1])
    loader = image(f"{name}Loader", "ui_progress_frame", (760, 100), (0, 420), active=False, raycast=False,
                   children=[bar])
    return loader, bar


def hand(name, active=False):
    return image(name, "ui_hand_pointer", (200, 230), (0, 0), active=active, raycast=False, pivot=(0.305, 0.887))


def spot(name, position):
    """An empty marker object: a place to slide from or to, or a hit point."""
    return obj(name, [], rect=rect((10, 10), position))


def world(px):
    return f"{px[0] / UNIT:.3f} {px[1] / UNIT:.3f}"
