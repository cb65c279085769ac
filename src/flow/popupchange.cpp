/*
 * Moves a conversation on to its next speaker. Each checkCharacter call takes the character at
 * characterOrder[charcount], uses that number as the index into both lips and popupSpr, and
 * advances charcount. It therefore has to be called once per line, in line order. validate applies
 * the same index rules to the configured data.
 */
#include "flow/popupchange.h"

#include "behaviours/lip_control.h"
#include "core/extension_methods.h"
#include "flow/typewritter.h"
#include "platform/data/config_check.h"
#include "platform/reflect/config_index.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void Popupchange::describe(TypeInfo<Popupchange>& t) {
    t.field("popup", &Popupchange::popup)
        .doc("The speech bubble image.")
        .field("lips", &Popupchange::lips)
        .doc("One per character.")
        .field("popupSpr", &Popupchange::popupSpr)
        .doc("the bubble sprite of each character")
        .field("characterOrder", &Popupchange::characterOrder)
        .doc("The speaking character of each line.")
        .field("type", &Popupchange::type)
        .doc("Not settable from scene files (their key \"type\" names the component's type): the Typewritter whose "
             "`pop` this is fills it in when it starts.")
        .method("checkCharacter", &Popupchange::checkCharacter)
        .doc("Switches to the speaker of the next line.")
        .about(
            "The speaker of each line of a conversation: for line i, character characterOrder[i] gets the typewriter's "
            "mouth and its speech bubble. Past the end of characterOrder the last speaker keeps talking.");
}

// Follows what checkCharacter reads: lips matters only when there is a typewriter to give a mouth
// to, popupSpr in either case.
void Popupchange::validate(const Popupchange& c, ConfigCheck& check) {
    for (const int character : c.characterOrder) {
        if (c.type) {
            check.Index("characterOrder", "character", character, "lips", c.lips.size());
        }
        check.Index("characterOrder", "character", character, "popupSpr", c.popupSpr.size());
    }
}

void Popupchange::checkCharacter() {
    // With characterOrder {0, 1} the third call stops here, so the bubble and mouth of character 1
    // stay.
    if (charcount >= static_cast<int>(characterOrder.size())) {
        return;
    }
    const int c = characterOrder[static_cast<std::size_t>(charcount)];
    if (Typewritter* typewriter = type.get()) {
        typewriter->lipCtrl = ConfigAt(lips, c, "Popupchange.characterOrder", "character", "lips");
    }
    // Done with or without a typewriter, so the bubble can change where no mouth moves.
    ExtensionMethods::SetSprite(
        popup.get(), ConfigAt(popupSpr, c, "Popupchange.characterOrder", "character", "popupSpr"), 100.0f, true);
    ++charcount;
}

} // namespace sudsy
