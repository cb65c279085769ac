/*
 * Declares the registration call for the cleaning types, taking the registry by reference.
 */
#pragma once

namespace sudsy {
class TypeRegistry;
void register_cleaning(TypeRegistry& registry);
} // namespace sudsy
