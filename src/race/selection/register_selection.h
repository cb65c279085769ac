#pragma once

namespace sudsy {

class TypeRegistry;

// The race's selection and upgrade screens and the loaders of the race scene.
void register_selection(TypeRegistry& registry);

} // namespace sudsy
