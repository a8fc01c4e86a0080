#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qm {

class FrameStats;
class Texture;

// Uploads textures on first use and again when their pixels change; a texture frees its GL
// object when it dies. Atlases of letters go up as one channel (GL_R8, from alpha), opaque
// pictures as three (GL_RGB8). When the
// cache goes (with its context), textures still alive forget their GL objects so that a later
// context uploads them afresh. The bytes held on the GPU are told to the run's figures.
class GLTextureCache {
public:
    explicit GLTextureCache(FrameStats& stats);
    ~GLTextureCache();
    GLTextureCache(const GLTextureCache&) = delete;
    GLTextureCache& operator=(const GLTextureCache&) = delete;

    // The GL name to sample; the white texture for null or empty ones.
    unsigned int Bind(Texture* texture, bool singleChannel);

private:
    void Upload(Texture& texture, bool singleChannel);
    void Forget(std::uint32_t name);

    struct Uploaded {
        Texture* texture = nullptr;
        std::int64_t bytes = 0;
    };

    FrameStats& stats_;
    unsigned int white_ = 0;
    std::unordered_map<std::uint32_t, Uploaded> uploaded_;
    std::vector<std::uint8_t> channel_;
};

}  // namespace qm
