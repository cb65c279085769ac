"""The spoken lines of the scenes: the voice on/off button of the settings panel and the SpokenLine that says a
bubble's line (a key of assets/strings) whenever the bubble shows. The clips are synthesised by tools/voice."""
from scene_kit import art, bind, button, comp, ref

SPOKEN_PREFIXES = ("instruction.", "praise.")
BUBBLE = art("ui_speech_bubble")


def spoken(key, greeting=False):
    """Says the line of `key` each time its object is shown; a greeting goes before the other lines its scene
    opens with."""
    return comp("SpokenLine", key=key, isGreeting=greeting or None)


def voice_button(panel):
    """The voice on/off button of the settings row of `panel`."""
    return button("VoiceButton", "ui_btn_voice_on", (0, 0), [bind(panel, "SettingsManager", "VoiceControl", 1)])


def voice_fields(voice):
    """What the panel's SettingsManager is given of the voice button."""
    return {"voiceBtn": ref(voice), "voiceSprs": [art("ui_btn_voice_on"), art("ui_btn_voice_off")]}


def bubble_key(o):
    """The strings key a speech bubble shows (the textKey of the first text inside it), or None."""
    for child in o.get("children", []):
        for c in child.get("components", []):
            if c["type"] == "Text" and c.get("textKey", "").startswith(SPOKEN_PREFIXES):
                return c["textKey"]
        key = bubble_key(child)
        if key:
            return key
    return None


def speak_bubbles(objects, greeting=False):
    """Gives every speech bubble under `objects` that shows an instruction or praise of the strings table a
    SpokenLine saying it, unless it has one."""
    for o in objects:
        components = o.get("components", [])
        is_bubble = any(c["type"] == "Image" and c.get("sprite") == BUBBLE for c in components)
        key = bubble_key(o) if is_bubble and not any(c["type"] == "SpokenLine" for c in components) else None
        if key:
            components.append(spoken(key, greeting))
        speak_bubbles(o.get("children", []), greeting)
