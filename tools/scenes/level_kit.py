"""Pieces shared by the cards of the level scene."""
from scene_kit import art, comp, image


def group(alpha=None):
    return [comp("CanvasGroup", alpha=alpha)]


def hippo(name, position, scale, blink=True):
    """The hippo with an eyelid overlay that blinks (and can be held shut) and a mouth."""
    lids = image(f"{name}Eyelids", "char_eyelid_open", (220, 110), (0, 127), raycast=False)
    if blink:
        lids["components"].append(comp("EyeBlinkControl", isScriptControl=True,
                                       sprs0=[art("char_eyelid_open"), art("char_eyelid_half"),
                                              art("char_eyelid_closed")]))
    body = image(name, "char_hippo", (500, 600), position, raycast=False, children=[lids], scale=scale)
    return body, lids
