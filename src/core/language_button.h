#pragma once

#include "platform/scene/component.h"

namespace sudsy {

template <class T> class TypeInfo;

// The settings panel's language button: each tap switches to the next language of the strings table (English
// first, then the others in alphabetical order, round again) and stores it under "Language". Its label is a Text
// showing "language.name", the language's own name, which relabels itself with the rest of the screen.
class LanguageButton : public Component {
public:
    static void describe(TypeInfo<LanguageButton>& t);

    void NextLanguage();

    // The language the game starts in: the stored choice when the tables still have it, else the first language
    // of the system's preferred ones that they have, else English.
    static void ApplyStoredLanguage();
};

} // namespace sudsy
