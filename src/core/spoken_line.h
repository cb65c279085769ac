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

    void OnEnable() override;
};

} // namespace sudsy
