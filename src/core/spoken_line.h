#pragma once

#include <string>

#include "platform/reflect/type_registry.h"
#include "platform/scene/component.h"

namespace sudsy {

// Says a line of the strings table whenever its object is shown: on a speech bubble, the bubble's instruction;
// on the finish cheer, its praise. Through the scene's sound facade, so the voice setting and the sound setting
// both hold.
class SpokenLine : public Component {
public:
    static void describe(TypeInfo<SpokenLine>& t);

    // A strings key, "instruction.*" or "praise.*".
    std::string key;
    // Said before the other lines a scene opens with (the card's greeting).
    bool isGreeting = false;

    void OnEnable() override;
    void Update() override;

private:
    void Say();

    // Shown while its scene loads, before the scene's sound facade woke: said in the scene's first frame.
    bool m_unsaid = false;
};

} // namespace sudsy
