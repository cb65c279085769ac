#pragma once

#include <string>
#include <vector>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;
class Text;

// A thought bubble: every ShowDream pops it up (easeOutBack, 1 s) with the next word of a random order drawn once
// at start, at one of the configured places chosen at random, and shrinks it away 1.4 s later (easeInBack, 1 s;
// the bubble stays active at scale 0). The order repeats after the last word.
class DreamControl : public Component {
public:
    static void describe(TypeInfo<DreamControl>& t);

    Ref<GameObject> dream;
    Ref<Text> dreamTxt;
    std::vector<std::string> words;
    // Places for the bubble; may be empty (it stays where it is).
    std::vector<Ref<GameObject>> poses;

    // State: the next position in randAry, the bubble's authored x scale, the word order.
    int count = 0;
    float dreamScale = 1.0f;
    std::vector<int> randAry;

    void Start() override;
    void OnDisable() override;

    void ShowDream();
    void HideDream();

    static constexpr float kHideDelay = 1.4f;
};

} // namespace sudsy
