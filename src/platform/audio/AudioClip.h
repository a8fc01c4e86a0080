#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace qm {

// One decoded sound, converted to the open device's format. Needs an open audio device.
class AudioClip {
public:
    // Nullptr with the reason in `problem` when the file cannot be decoded; a clip with what is
    // wrong with it in `problem` when it decodes but is damaged (an Ogg file cut short).
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string& problem);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    Mix_Chunk* Chunk() const { return chunk_; }
    // How long it plays once.
    double Seconds() const;

private:
    explicit AudioClip(Mix_Chunk* chunk) : chunk_(chunk) {}
    static Mix_Chunk* ChunkOfVorbis(const std::string& bytes, std::string& problem);
    static Mix_Chunk* ChunkOfOtherFormat(const std::string& bytes, std::string& problem);

    Mix_Chunk* chunk_;
};

}  // namespace qm
