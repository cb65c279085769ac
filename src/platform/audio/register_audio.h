#pragma once

namespace sudsy {
class TypeRegistry;
// Registers the audio layer's components (AudioSource).
void register_audio(TypeRegistry& registry);
} // namespace sudsy
