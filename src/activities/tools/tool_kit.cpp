#include "activities/tools/tool_kit.h"

#include "core/extension_methods.h"

namespace sudsy::tools {

int IndexFromName(const GameObject& obj, const char* component) {
    if (!ExtensionMethods::NameCheck(&obj)) {
        throw std::invalid_argument(std::string(component) + ": '" + obj.Path() + "' is not named by an index");
    }
    return std::stoi(obj.Name());
}

} // namespace sudsy::tools
