#pragma once

#include <memory>
#include <vector>

#include "platform/scene/ref.h"

namespace sudsy {

class AudioSource;
class GameObject;
class Sprite;

// What the selection and upgrade screens share: the marker placement, the sound toggle, the Back key and the ways
// out of the game.
namespace ScreenKit {

// Both markers move to the authored y of end, one unit higher on a screen at least twice as wide as it is tall
// (width / height in whole numbers), keeping their own x and z.
void PlaceMarkers(const Ref<GameObject>& start, const Ref<GameObject>& end);
// Shows panel when the Back key (Escape) went down this frame.
void ShowOnBack(const Ref<GameObject>& panel);
// The object of the button being pressed (the event system's selected object), or nullptr.
GameObject* PressedButton();
void OpenDeveloperPage();
void Quit();

} // namespace ScreenKit

// The sound toggle of a screen: every active audio source when the screen starts, the sound player's that outlive
// it included. Those that outlive the screen are switched back on when it goes, so the toggle never leaves the rest
// of the game mute.
class ScreenSound {
public:
    void Collect();
    // With off set: the pressed button shows on and the sources play again; otherwise it shows off and they go
    // quiet. Then off flips, so the first press silences.
    void Toggle(bool& off, const std::shared_ptr<Sprite>& on, const std::shared_ptr<Sprite>& offSprite);
    void Restore();

private:
    void SetEnabled(bool enabled, bool survivorsOnly);

    std::vector<Ref<AudioSource>> m_sources;
};

} // namespace sudsy
