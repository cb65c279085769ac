#pragma once

#include <string>

#include "platform/reflect/type_lookup.h"
#include "platform/scene/component.h"

namespace sudsy {

// The rating link: the store page "market://details?id=" + the application identifier.
class RateUsControl : public Component {
public:
    static void describe(TypeInfo<RateUsControl>& t);

    // Empty: the build's application identifier. Letters, digits, '.' and '_' only; anything else is refused
    // (logged) in favour of the build's identifier.
    std::string bundleIdentifier;

    // State: the link, made when the component starts.
    std::string url;

    void Start() override;

    // Opens the store page through the system.
    void RateUs();

    static constexpr const char* kPrefix = "market://details?id=";

private:
    std::string Link() const;
};

} // namespace sudsy
