#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

enum class AudioBus { Music, Effects };

struct AudioBankEntry {
    std::string name;
    std::string clip;  // resource path of the sound, without extension
    bool loop = false;
    AudioBus bus = AudioBus::Effects;
    float gain = 1.0f;  // 0..1, before the bus gain
};

// The authored table of audio events (assets/Audio/bank.json):
//   {"events": {"TitleMusic": {"clip": "Audio/Music/Title", "bus": "music", "loop": true,
//                              "gain": 0.8}, ...}}
// "clip" and "bus" ("music" or "sfx") are required; "loop" defaults to false, "gain" to 1.
// A file with any fault is refused whole, so a half-read bank never plays the wrong sounds.
class AudioBank {
public:
    // False with the reason in `problem` when the file is missing or unusable; the bank is
    // then empty.
    bool Load(const std::filesystem::path& file, std::string& problem);
    bool Parse(const std::string& text, std::string& problem);

    const AudioBankEntry* Find(std::uint32_t id) const;
    bool Contains(std::string_view name) const;
    // Event names in the file's order.
    const std::vector<std::string>& EventNames() const { return names_; }

private:
    std::map<std::uint32_t, AudioBankEntry> entries_;
    std::vector<std::string> names_;
};

}  // namespace qm
