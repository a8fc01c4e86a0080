#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qm {

// A picture as the engine holds it: RGBA8 pixels on the CPU, rows from the top. The renderer
// uploads it on first use; headless runs never do, and only sizes and pixels matter there.
class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::vector<std::uint8_t>& MutablePixels();
    // The alpha at texture coordinates u, v in 0..1 (v from the bottom), 0 outside.
    std::uint8_t AlphaAt(float u, float v) const;

    // Render targets are drawn into by the renderer (or the video player).
    bool IsRenderTarget() const { return renderTarget_; }
    void SetRenderTarget(bool renderTarget) { renderTarget_ = renderTarget; }

    // The renderer's GPU object for this texture; 0 while not uploaded.
    std::uint32_t GpuName() const { return gpuName_; }
    void SetGpuName(std::uint32_t name) { gpuName_ = name; }
    bool PixelsChanged() const { return pixelsChanged_; }
    void MarkUploaded() { pixelsChanged_ = false; }

    // Set by the renderer so textures free their GPU objects when they die.
    static void SetGpuReleaser(std::function<void(std::uint32_t)> releaser);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::string name_;
    bool renderTarget_ = false;
    bool pixelsChanged_ = true;
    std::uint32_t gpuName_ = 0;
};

}  // namespace qm
