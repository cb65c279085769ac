/*
 * Declares the call that adds this folder's behaviours to a registry.
 */
#pragma once

namespace sudsy {
class TypeRegistry;
void register_behaviours(TypeRegistry& registry);
} // namespace sudsy
