#include "flow/popupchange.h"

#include "behaviours/lip_control.h"
#include "core/extension_methods.h"
#include "flow/typewritter.h"
#include "platform/data/config_check.h"
#include "platform/reflect/config_index.h"
#include "platform/scene/game_object.h"

namespace sudsy {

void Popupchange::describe(TypeInfo<Popupchange>& t) {
    t.field("popup", &Popupchange::popup)
        .field("lips", &Popupchange::lips)
        .field("popupSpr", &Popupchange::popupSpr)
        .field("characterOrder", &Popupchange::characterOrder)
        .field("type", &Popupchange::type)
        .method("checkCharacter", &Popupchange::checkCharacter);
}

void Popupchange::validate(const Popupchange& c, ConfigCheck& check) {
    for (const int character : c.characterOrder) {
        if (c.type) {
            check.Index("characterOrder", "character", character, "lips", c.lips.size());
        }
        check.Index("characterOrder", "character", character, "popupSpr", c.popupSpr.size());
    }
}

void Popupchange::checkCharacter() {
    if (charcount >= static_cast<int>(characterOrder.size())) {
        return;
    }
    const int c = characterOrder[static_cast<std::size_t>(charcount)];
    if (Typewritter* typewriter = type.get()) {
        typewriter->lipCtrl = ConfigAt(lips, c, "Popupchange.characterOrder", "character", "lips");
    }
    ExtensionMethods::SetSprite(
        popup.get(), ConfigAt(popupSpr, c, "Popupchange.characterOrder", "character", "popupSpr"), 100.0f, true);
    ++charcount;
}

} // namespace sudsy
