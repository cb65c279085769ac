/*
 * Declares the call that adds the flow components to a registry.
 */
#pragma once

namespace sudsy {
class TypeRegistry;
void register_flow(TypeRegistry& registry);
} // namespace sudsy
