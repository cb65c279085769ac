/*
 * Declares the single call that registers the activity types.
 */
#pragma once

namespace sudsy {
class TypeRegistry;
void register_activities(TypeRegistry& registry);
} // namespace sudsy
