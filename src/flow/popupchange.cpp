#include "flow/popupchange.h"

#include "behaviours/lip_control.h"
#include "core/extension_methods.h"
#include "flow/typewritter.h"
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

void Popupchange::checkCharacter() {
    if (charcount >= static_cast<int>(characterOrder.size())) {
        return;
    }
    const auto c = static_cast<std::size_t>(characterOrder[static_cast<std::size_t>(charcount)]);
    if (Typewritter* typewriter = type.get()) {
        typewriter->lipCtrl = lips.at(c);
    }
    ExtensionMethods::SetSprite(popup.get(), popupSpr.at(c), 100.0f, true);
    ++charcount;
}

} // namespace sudsy
