/*
 * Declares the function that adds the core components to the type registry.
 */
#pragma once

namespace sudsy {
class TypeRegistry;
void register_core(TypeRegistry& registry);
} // namespace sudsy
