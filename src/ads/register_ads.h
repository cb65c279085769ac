/*
 * Declares the call that registers the ad components.
 */
#pragma once

namespace sudsy {
class TypeRegistry;
void register_ads(TypeRegistry& registry);
} // namespace sudsy
