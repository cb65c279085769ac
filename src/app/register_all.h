#pragma once

namespace sudsy {
class TypeRegistry;
// Every component type of the runtime and the game, for the program and the tests.
void RegisterAll(TypeRegistry& registry);
} // namespace sudsy
