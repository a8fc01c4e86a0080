#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// A picture as the engine holds it: 8-bit pixels on the CPU, rows from the top, with 4 channels
// (RGBA), 3 (RGB, an opaque picture from a file) or 1 (alpha only, for glyph atlases). The
// renderer uploads it on first use; headless runs never do, and only sizes and pixels matter
// there.
//
// A picture from a file may arrive later than it is asked for: until then it is pending, has
// its size when known, no pixels, and is not drawn. A picture that may release its pixels drops
// them once uploaded and keeps only a mask of one bit a pixel, whether it is at least half
// opaque, for hit tests (none when it is opaque).
class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string name = {},
            int channels = 4);
    // A pending picture of a known size (0 by 0 when unknown).
    static std::shared_ptr<Texture> Pending(int width, int height, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Unique among the process's textures, unlike an address, which a new texture may reuse.
    std::uint64_t Serial() const { return serial_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Channels() const { return channels_; }
    const std::string& Name() const { return name_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::vector<std::uint8_t>& MutablePixels();
    // The alpha of the pixel at column x, row y from the top, clamped to the picture; 0 when
    // the picture has no pixels, 0 or 255 once only the mask is left.
    std::uint8_t AlphaTexel(int x, int y) const;
    // The alpha at texture coordinates u, v in 0..1 (v from the bottom), 0 outside.
    std::uint8_t AlphaAt(float u, float v) const;

    bool IsReady() const { return ready_; }
    // Makes a pending picture ready (or replaces the pixels of a ready one).
    void Fill(int width, int height, std::vector<std::uint8_t> pixels, int channels = 4);
    void SetReleasesPixels(bool releases) { releasesPixels_ = releases; }
    bool PixelsReleased() const { return released_; }
    // What the picture costs once uploaded, in bytes.
    std::size_t ByteSize() const;

    // Render targets are drawn into by the renderer (or the video player).
    bool IsRenderTarget() const { return renderTarget_; }
    void SetRenderTarget(bool renderTarget) { renderTarget_ = renderTarget; }

    // The renderer's GPU object for this texture; 0 while not uploaded.
    std::uint32_t GpuName() const { return gpuName_; }
    void SetGpuName(std::uint32_t name) { gpuName_ = name; }
    bool PixelsChanged() const { return pixelsChanged_; }
    void MarkUploaded();

    // Set by the renderer so textures free their GPU objects when they die.
    static void SetGpuReleaser(std::function<void(std::uint32_t)> releaser);

private:
    static constexpr std::uint8_t HalfOpaque = 128;

    void ReleasePixels();
    std::size_t ExpectedBytes() const;

    int width_;
    int height_;
    int channels_;
    std::vector<std::uint8_t> pixels_;
    // Once the pixels are released: a bit a pixel, row after row, set where the alpha is at
    // least half; empty for an opaque picture.
    std::vector<std::uint8_t> alphaMask_;
    std::string name_;
    bool ready_ = true;
    bool releasesPixels_ = false;
    bool released_ = false;
    bool renderTarget_ = false;
    bool pixelsChanged_ = true;
    std::uint32_t gpuName_ = 0;
    std::uint64_t serial_;
};

}  // namespace qm
