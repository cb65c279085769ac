"""The spoken lines of the scenes: the voice on/off button of the settings panel and the SpokenLine that says a
bubble's line (a key of assets/strings) whenever the bubble shows. The clips are synthesised by tools/voice."""
from scene_kit import art, bind, button, comp, ref

# The instruction bubble of each card of the level scene, in the order of the cards.
CARD_INSTRUCTION_KEYS = ["instruction.carwash.start", "instruction.kitchen.wash", "instruction.workshop.sort",
                         "instruction.dressup.start"]
WELL_DONE = "praise.well_done"


def spoken(key):
    """Says the line of `key` each time its object is shown."""
    return comp("SpokenLine", key=key)


def voice_button(panel, manager):
    """The voice on/off button of the settings row; `manager` is the panel's SettingsManager component, given the
    button and its two sprites."""
    voice = button("VoiceButton", "ui_btn_voice_on", (0, 0), [bind(panel, "SettingsManager", "VoiceControl", 1)])
    manager.update({"voiceBtn": ref(voice), "voiceSprs": [art("ui_btn_voice_on"), art("ui_btn_voice_off")]})
    return voice
