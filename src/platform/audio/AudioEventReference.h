#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// What a scene file or a controller holds for one audio event: its name, whether the bank
// knows it (decided when the audio engine made the reference) and its 32-bit identifier, a
// hash of the name. A default-made reference is unset: no name, invalid, identifier 0.
class AudioEventReference {
public:
    AudioEventReference() = default;

    const std::string& Name() const { return name_; }
    bool IsSet() const { return !name_.empty(); }
    bool IsValid() const { return valid_; }
    std::uint32_t Id() const { return id_; }

    // FNV-1a of the name's bytes.
    static std::uint32_t IdOf(std::string_view name);

private:
    friend class AudioEngine;
    AudioEventReference(std::string name, bool valid);

    std::string name_;
    std::uint32_t id_ = 0;
    bool valid_ = false;
};

}  // namespace qm
