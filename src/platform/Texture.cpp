/*
 * Holds a picture's pixels through their life: pending without any, filled, uploaded, and then
 * possibly reduced to a one-bit alpha mask. Fill and MutablePixels raise pixelsChanged_, and
 * MarkUploaded lowers it and may release the pixels. AlphaTexel answers from whichever form is
 * left, so hit tests keep working after the release. The GPU object is given back through one
 * process-wide callback.
 */
#include "platform/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace qm {
namespace {
std::atomic<std::uint64_t> lastSerial{0};

std::function<void(std::uint32_t)>& GpuReleaser() {
    static std::function<void(std::uint32_t)> releaser;
    return releaser;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string name,
                 int channels)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      channels_(channels),
      pixels_(std::move(pixels)),
      name_(std::move(name)),
      serial_(++lastSerial) {
    // Pads a short buffer with zeros or cuts a long one, so indexing by width, height and channels
    // stays inside it.
    pixels_.resize(ExpectedBytes(), 0);
}

std::shared_ptr<Texture> Texture::Pending(int width, int height, std::string name) {
    // Built as 0 by 0 so that no pixel memory is allocated; the known size is set afterwards.
    auto texture = std::make_shared<Texture>(0, 0, std::vector<std::uint8_t>{}, std::move(name));
    texture->width_ = std::max(0, width);
    texture->height_ = std::max(0, height);
    texture->ready_ = false;
    return texture;
}

Texture::~Texture() {
    if (gpuName_ != 0 && GpuReleaser()) {
        GpuReleaser()(gpuName_);
    }
}

std::size_t Texture::ExpectedBytes() const {
    return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
           static_cast<std::size_t>(channels_);
}

std::size_t Texture::ByteSize() const {
    return ExpectedBytes();
}

// The change is noted at this call, not when pixels are written, so ask again for each edit after
// an upload.
std::vector<std::uint8_t>& Texture::MutablePixels() {
    pixelsChanged_ = true;
    if (released_) {
        // Asked to upload again (a new GL context): a blank picture rather than a short buffer.
        released_ = false;
        pixels_.assign(ExpectedBytes(), 0);
    }
    return pixels_;
}

// Serial, name and GPU name stay as they were, so holders of the texture see the new picture in
// place.
void Texture::Fill(int width, int height, std::vector<std::uint8_t> pixels, int channels) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    channels_ = channels;
    pixels_ = std::move(pixels);
    pixels_.resize(ExpectedBytes(), 0);
    alphaMask_.clear();
    released_ = false;
    ready_ = true;
    pixelsChanged_ = true;
}

void Texture::MarkUploaded() {
    pixelsChanged_ = false;
    if (releasesPixels_ && !released_) {
        ReleasePixels();
    }
}

void Texture::ReleasePixels() {
    if (channels_ == 4) {
        // Rounded up to whole bytes: 10 pixels take 2 bytes, and pixel 9 is bit 1 of byte 1.
        std::vector<std::uint8_t> mask((pixels_.size() / 4U + 7U) / 8U);
        bool opaque = true;
        for (std::size_t pixel = 0; pixel < pixels_.size() / 4U; ++pixel) {
            const std::uint8_t alpha = pixels_[pixel * 4U + 3U];
            opaque = opaque && alpha == 255;
            if (alpha >= HalfOpaque) {
                mask[pixel / 8U] |= static_cast<std::uint8_t>(1U << (pixel % 8U));
            }
        }
        // A single alpha below 255 is enough to keep the mask; an empty one reads as opaque in
        // AlphaTexel.
        if (!opaque) {
            alphaMask_ = std::move(mask);
        }
    }
    pixels_.clear();
    pixels_.shrink_to_fit();
    released_ = true;
}

std::uint8_t Texture::AlphaTexel(int x, int y) const {
    if (width_ == 0 || height_ == 0 || !ready_) {
        return 0;
    }
    const std::size_t index =
        static_cast<std::size_t>(std::clamp(y, 0, height_ - 1)) * static_cast<std::size_t>(width_) +
        static_cast<std::size_t>(std::clamp(x, 0, width_ - 1));
    if (released_) {
        // Only the half-opaque test survives the release: an alpha of 127 now reads 0, and 128
        // reads 255.
        const bool inside =
            alphaMask_.empty() || ((alphaMask_[index / 8U] >> (index % 8U)) & 1U) != 0;
        return inside ? std::uint8_t{255} : std::uint8_t{0};
    }
    if (channels_ == 1) {
        return pixels_[index];
    }
    if (channels_ == 3) {
        return 255;
    }
    return pixels_[index * static_cast<std::size_t>(channels_) + 3U];
}

std::uint8_t Texture::AlphaAt(float u, float v) const {
    // Written as a negated range test so that NaN is refused as well.
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)) {
        return 0;
    }
    // v is flipped because rows start at the top: with height 4, v = 0.25 gives row 3. v = 0 gives
    // row 4, which AlphaTexel clamps to 3.
    return AlphaTexel(static_cast<int>(std::floor(u * static_cast<float>(width_))),
                      static_cast<int>(std::floor((1.0f - v) * static_cast<float>(height_))));
}

void Texture::SetGpuReleaser(std::function<void(std::uint32_t)> releaser) {
    GpuReleaser() = std::move(releaser);
}

}  // namespace qm
