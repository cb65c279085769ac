/*
 * Declares the race's registration function; a forward declaration is enough for a registry passed
 * by reference.
 */
#pragma once

namespace sudsy {
class TypeRegistry;
void register_race(TypeRegistry& registry);
} // namespace sudsy
