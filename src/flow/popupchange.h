#pragma once

#include <memory>
#include <vector>

#include "platform/reflect/type_lookup.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sudsy {

class GameObject;
class LipControl;
class Typewritter;

// The speaker of each line of a conversation: for line i, character characterOrder[i] gets the typewriter's mouth
// and its speech bubble. Past the end of characterOrder the last speaker keeps talking.
class Popupchange : public Component {
public:
    static void describe(TypeInfo<Popupchange>& t);
    // What `sudsy validate` checks beyond the field types: the indices the code will use.
    static void validate(const Popupchange& c, ConfigCheck& check);

    // The speech bubble image.
    Ref<GameObject> popup;
    // One per character.
    std::vector<Ref<LipControl>> lips;
    std::vector<std::shared_ptr<Sprite>> popupSpr;
    // The speaking character of each line.
    std::vector<int> characterOrder;
    // Not settable from scene files (their key "type" names the component's type): the Typewritter whose `pop` this
    // is fills it in when it starts.
    Ref<Typewritter> type;

    // State: lines switched so far.
    int charcount = 0;

    // Switches to the speaker of the next line.
    void checkCharacter();
};

} // namespace sudsy
