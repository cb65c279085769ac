/*
 * Declares the one call that adds the tool components to a registry.
 */
#pragma once

namespace sudsy {
class TypeRegistry;
void register_tools(TypeRegistry& registry);
} // namespace sudsy
