/*
 * Hashes an event's name into its identifier, with 0 for an empty name.
 */
#include "platform/audio/AudioEventReference.h"

namespace qm {

// name_ is declared before id_, so the hash reads the filled member, not the moved-from parameter.
AudioEventReference::AudioEventReference(std::string name, bool valid)
    : name_(std::move(name)), id_(IdOf(name_)), valid_(valid) {}

std::uint32_t AudioEventReference::IdOf(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char character : name) {
        hash ^= static_cast<unsigned char>(character);
        hash *= 16777619u;
    }
    return name.empty() ? 0 : hash;
}

}  // namespace qm
