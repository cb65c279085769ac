/*
 * Ties AudioSource to the string under which the registry can find it.
 */
#include "platform/audio/register_audio.h"

#include "platform/audio/audio_source.h"
#include "platform/reflect/type_registry.h"

namespace sudsy {

void register_audio(TypeRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
}

} // namespace sudsy
