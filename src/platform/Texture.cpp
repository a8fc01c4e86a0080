#include "platform/Texture.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {
std::function<void(std::uint32_t)>& GpuReleaser() {
    static std::function<void(std::uint32_t)> releaser;
    return releaser;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string name)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(std::move(pixels)),
      name_(std::move(name)) {
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4U, 0);
}

Texture::~Texture() {
    if (gpuName_ != 0 && GpuReleaser()) {
        GpuReleaser()(gpuName_);
    }
}

std::vector<std::uint8_t>& Texture::MutablePixels() {
    pixelsChanged_ = true;
    return pixels_;
}

std::uint8_t Texture::AlphaAt(float u, float v) const {
    if (width_ == 0 || height_ == 0 || !(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)) {
        return 0;
    }
    const int x =
        std::min(width_ - 1, static_cast<int>(std::floor(u * static_cast<float>(width_))));
    const int row = std::min(
        height_ - 1, static_cast<int>(std::floor((1.0f - v) * static_cast<float>(height_))));
    return pixels_[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x)) *
                       4U +
                   3U];
}

void Texture::SetGpuReleaser(std::function<void(std::uint32_t)> releaser) {
    GpuReleaser() = std::move(releaser);
}

}  // namespace qm
