#pragma once

#include <string>

namespace sudsy {

class TypeRegistry;

// The component reference for scene authors, in Markdown: every registered type with its fields (type, default,
// meaning), its methods and their arguments, the names it gives its objects and what it looks up by name. It is
// what `sudsy types --doc` prints and what docs/components.md holds.
std::string ComponentReference(const TypeRegistry& registry);

// The command that regenerates docs/components.md from the source root.
inline constexpr const char* kComponentReferenceCommand = "build/test/src/sudsy types --doc > docs/components.md";

} // namespace sudsy
