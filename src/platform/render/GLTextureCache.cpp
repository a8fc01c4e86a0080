/*
 * Keeps GL copies of textures and hands out the name to sample. Bind uploads when a texture has no
 * GL name or its pixels changed, and uploaded_ maps each name to its texture and byte count. The
 * releaser registered with Texture leads to Forget, which deletes the object and takes its bytes
 * off the figures. Construction, use and destruction all make GL calls, so the context must be
 * current.
 */
#include "platform/render/GLTextureCache.h"

#include <epoxy/gl.h>

#include <utility>

#include "platform/FrameStats.h"
#include "platform/Texture.h"

namespace qm {
namespace {

// Leaves the new texture bound. Linear minifying is needed because no mipmaps are uploaded, and
// GL's default filter would treat the texture as incomplete.
GLuint NewTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// The sized internal format and the pixel format of rows with this many channels.
std::pair<GLenum, GLenum> FormatOf(int channels) {
    switch (channels) {
        case 1:
            return {GL_R8, GL_RED};
        case 3:
            return {GL_RGB8, GL_RGB};
        default:
            return {GL_RGBA8, GL_RGBA};
    }
}

}  // namespace

GLTextureCache::GLTextureCache(FrameStats& stats) : stats_(stats) {
    white_ = NewTexture();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    Texture::SetGpuReleaser([this](std::uint32_t name) { Forget(name); });
}

GLTextureCache::~GLTextureCache() {
    // The releaser captures this object, so it must be gone before the cache is.
    Texture::SetGpuReleaser(nullptr);
    for (const auto& [name, uploaded] : uploaded_) {
        const GLuint glName = name;
        glDeleteTextures(1, &glName);
        stats_.TextureBytesChanged(-uploaded.bytes);
        uploaded.texture->SetGpuName(0);
        uploaded.texture->MutablePixels();  // marks it for upload into the next context
    }
    glDeleteTextures(1, &white_);
}

unsigned int GLTextureCache::Bind(Texture* texture, bool singleChannel) {
    if (texture == nullptr || texture->Width() == 0 || texture->Height() == 0) {
        return white_;
    }
    if (texture->GpuName() == 0 || texture->PixelsChanged()) {
        Upload(*texture, singleChannel);
    }
    return texture->GpuName();
}

// Rows go up from the top as they are stored; the vertex shader turns v upside down to match.
void GLTextureCache::Upload(Texture& texture, bool singleChannel) {
    const FrameStats::Scope scope("upload");
    const bool extractAlpha = singleChannel && texture.Channels() == 4;
    const int channels = extractAlpha ? 1 : texture.Channels();
    const bool allocate = texture.GpuName() == 0;
    if (allocate) {
        texture.SetGpuName(NewTexture());
        // Widened before multiplying so that large sizes do not overflow an int. A 1024 by 1024
        // atlas counts 1,048,576 bytes as one channel, a quarter of its RGBA size.
        const std::int64_t bytes = std::int64_t{texture.Width()} * texture.Height() * channels;
        uploaded_[texture.GpuName()] = {&texture, bytes};
        stats_.TextureBytesChanged(bytes);
    }
    glBindTexture(GL_TEXTURE_2D, texture.GpuName());
    // Rows are packed tightly: 5 RGB pixels take 15 bytes, where GL's default alignment of 4 would
    // step 16 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint8_t* data = texture.Pixels().data();
    if (extractAlpha) {
        channel_.resize(texture.Pixels().size() / 4);
        for (std::size_t index = 0; index < channel_.size(); ++index) {
            // Alpha is the fourth byte of each RGBA pixel.
            channel_[index] = data[index * 4 + 3];
        }
        data = channel_.data();
    }
    const auto [internal, format] = FormatOf(channels);
    // Later uploads reuse the storage, so size and channel count must match those of the first.
    if (allocate) {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), texture.Width(),
                     texture.Height(), 0, format, GL_UNSIGNED_BYTE, data);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.Width(), texture.Height(), format,
                        GL_UNSIGNED_BYTE, data);
    }
    texture.MarkUploaded();
}

// The byte count was recorded at upload, so the figures fall by exactly what they rose.
void GLTextureCache::Forget(std::uint32_t name) {
    const GLuint glName = name;
    glDeleteTextures(1, &glName);
    if (const auto found = uploaded_.find(name); found != uploaded_.end()) {
        stats_.TextureBytesChanged(-found->second.bytes);
        uploaded_.erase(found);
    }
}

}  // namespace qm
