#include "app/component_reference.h"

#include <memory>
#include <sstream>

#include "platform/reflect/type_registry.h"
#include "platform/scene/component.h"

namespace sudsy {
namespace {

// Table cells hold no line breaks or bars.
std::string Cell(const std::string& text) {
    std::string out;
    for (const char c : text) {
        out += c == '|' ? std::string("\\|") : c == '\n' ? std::string(" ") : std::string(1, c);
    }
    return out;
}

std::string Code(const std::string& text) {
    return text.empty() ? std::string() : "`" + Cell(text) + "`";
}

std::string ArgumentName(const MethodInfo& method) {
    if (method.argument == ValueKind::None) {
        return "—";
    }
    return method.argument == ValueKind::Component ? method.argumentType : KindName(method.argument);
}

void WriteType(std::ostream& out, const TypeInfoBase& type) {
    out << "## " << type.name << "\n\n";
    if (!type.summary.empty()) {
        out << type.summary << "\n\n";
    }
    if (!type.bases.empty()) {
        out << "Is a";
        for (std::size_t i = 0; i < type.bases.size(); ++i) {
            out << (i ? ", " : " ") << type.bases[i];
        }
        out << ".\n\n";
    }
    if (!type.create) {
        out << "Added by the engine, not by scene files.\n\n";
    }
    const std::unique_ptr<Component> fresh = type.create ? type.create() : nullptr;
    if (!type.fields.empty()) {
        out << "| field | type | default | meaning |\n|---|---|---|---|\n";
        for (const FieldInfo& field : type.fields) {
            const std::string value = fresh && field.valueText ? field.valueText(*fresh) : std::string();
            out << "| `" << field.name << "` | " << Cell(field.typeName()) << " | " << Code(value) << " | "
                << Cell(field.doc) << (field.namesScene ? " (a scene name)" : "") << " |\n";
        }
        out << "\n";
    }
    if (!type.methods.empty()) {
        out << "| method | argument | meaning |\n|---|---|---|\n";
        for (const MethodInfo& method : type.methods) {
            out << "| `" << method.name << "` | " << ArgumentName(method) << " | " << Cell(method.doc)
                << (method.namesScene ? " (the argument is a scene name)" : "")
                << (method.isRoutine ? " (runs over several frames)" : "") << " |\n";
        }
        out << "\n";
    }
    if (!type.givenNames.empty()) {
        out << "Names it gives its objects when it starts:\n\n";
        for (const GivenName& name : type.givenNames) {
            out << "- `" << name.pattern << "`: " << name.doc << "\n";
        }
        out << "\n";
    }
    if (!type.lookups.empty()) {
        out << "Looks up by name:\n\n";
        for (const Lookup& lookup : type.lookups) {
            out << "- " << (lookup.kind == Lookup::Kind::Object ? "the object" : "the tag") << " \"" << lookup.name
                << "\"" << (lookup.inScene ? "" : " (it may survive from an earlier scene)") << ": " << lookup.doc
                << "\n";
        }
        out << "\n";
    }
}

} // namespace

std::string ComponentReference(const TypeRegistry& registry) {
    std::ostringstream out;
    out << "# Components\n\n"
        << "Every component a scene file can use (docs/scene-format.md tells how to write their values). Generated "
           "from the code's own descriptions; do not edit it by hand, regenerate it from the source root with\n\n"
        << "```\n"
        << kComponentReferenceCommand << "\n```\n\n"
        << "Defaults are the values a component has when the scene file does not set the field: `none` is an unset "
           "reference or asset, `[]` an empty array. `sudsy validate` checks the indices and names the components "
           "will use.\n\n";
    const auto all = registry.All();
    for (const TypeInfoBase* type : all) {
        out << "[" << type->name << "](#" << type->name << ")" << (type == all.back() ? "\n\n" : " · ");
    }
    for (const TypeInfoBase* type : all) {
        WriteType(out, *type);
    }
    return out.str();
}

} // namespace sudsy
