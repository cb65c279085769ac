"""The spoken lines of the scenes: the voice on/off button of the settings panel and the SpokenLine that says a
bubble's line (a key of assets/strings) whenever the bubble shows. The clips are synthesised by tools/voice."""
from scene_kit import art, bind, button, comp, ref

# The instruction bubble of each card of the level scene, in the order of the cards.
CARD_INSTRUCTION_KEYS = ["instruction.carwash.start", "instruction.kitchen.wash", "instruction.workshop.sort",
                         "instruction.dressup.start"]
WELL_DONE = "praise.well_done"
# The bubbles the car wash swaps in as its activities go on, by object name.
BUBBLE_KEYS = {
    "CarWashPopup": "instruction.carwash.parts",
    "BathBubble 0": "instruction.carwash.shampoo",
    "BathBubble 1": "instruction.carwash.rinse",
    "BathBubble 2": "instruction.carwash.dry",
    "BrushBubble": "instruction.carwash.brush",
    "PolishBubble": "instruction.carwash.polish",
    "GrabberBubble": "instruction.carwash.grab",
    "TidyBinsBubble": "instruction.carwash.bins",
    "TidyHooksBubble": "instruction.carwash.hooks",
}


def spoken(key, greeting=False):
    """Says the line of `key` each time its object is shown; a greeting goes before the other lines its scene
    opens with."""
    return comp("SpokenLine", key=key, isGreeting=greeting or None)


def voice_button(panel, manager):
    """The voice on/off button of the settings row; `manager` is the panel's SettingsManager component, given the
    button and its two sprites."""
    voice = button("VoiceButton", "ui_btn_voice_on", (0, 0), [bind(panel, "SettingsManager", "VoiceControl", 1)])
    manager.update({"voiceBtn": ref(voice), "voiceSprs": [art("ui_btn_voice_on"), art("ui_btn_voice_off")]})
    return voice


def speak_bubbles(objects):
    """Gives every bubble of BUBBLE_KEYS under `objects` its SpokenLine; fails on a name it does not find, so a
    renamed bubble is not silently mute."""
    found = set()

    def visit(o):
        key = BUBBLE_KEYS.get(o["name"])
        if key:
            o["components"].append(spoken(key))
            found.add(o["name"])
        for child in o.get("children", []):
            visit(child)

    for o in objects:
        visit(o)
    missing = sorted(set(BUBBLE_KEYS) - found)
    if missing:
        raise ValueError("speech bubbles not found: " + ", ".join(missing))
