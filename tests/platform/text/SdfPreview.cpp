/*
 * Paints text geometry into a grey picture in memory. Draw takes each mesh four vertices at a
 * time; DrawQuad samples the atlas through Distance for the pixels a quad covers and turns the
 * result into darkness. Drawing adds to what is already there, and InkPixels and SavePng read the
 * picture as it stands.
 */
#include "SdfPreview.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace qm::test {

SdfPreview::SdfPreview(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), 255) {}

void SdfPreview::Draw(const TextGeometry& geometry) {
    for (const GlyphMesh& mesh : geometry.meshes) {
        for (std::size_t first = 0; first < mesh.positions.size(); first += 4) {
            DrawQuad(mesh, first);
        }
    }
}

// The atlas value at u, v (v from the bottom) with bilinear filtering, in 0..1.
float SdfPreview::Distance(const Texture& atlas, float u, float v) {
    // Texel centres lie at half positions, hence the 0.5: on an atlas 4 wide, u = 0.375 gives x =
    // 1, exactly the second texel.
    const float x = u * static_cast<float>(atlas.Width()) - 0.5f;
    const float y = (1.0f - v) * static_cast<float>(atlas.Height()) - 0.5f;
    const auto at = [&atlas](int column, int row) {
        return static_cast<float>(atlas.AlphaTexel(column, row));
    };
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const float top = at(x0, y0) * (1.0f - fx) + at(x0 + 1, y0) * fx;
    const float bottom = at(x0, y0 + 1) * (1.0f - fx) + at(x0 + 1, y0 + 1) * fx;
    return (top * (1.0f - fy) + bottom * fy) / 255.0f;
}

void SdfPreview::DrawQuad(const GlyphMesh& mesh, std::size_t first) {
    // Vertices 0 and 2 must be opposite corners of an upright quad; the other two are not read.
    const Vector3 bottomLeft = mesh.positions[first];
    const Vector3 topRight = mesh.positions[first + 2];
    const Vector2 uvMin = mesh.uvs[first];
    const Vector2 uvMax = mesh.uvs[first + 2];
    const float atlasPixels = (uvMax.x - uvMin.x) * static_cast<float>(mesh.atlas->Width());
    const float screenPerAtlas = (topRight.x - bottomLeft.x) / atlasPixels;
    const int left = std::max(0, static_cast<int>(std::floor(bottomLeft.x)));
    const int right = std::min(width_, static_cast<int>(std::ceil(topRight.x)));
    const int bottom = std::max(0, static_cast<int>(std::floor(bottomLeft.y)));
    const int top = std::min(height_, static_cast<int>(std::ceil(topRight.y)));
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const float s =
                (static_cast<float>(x) + 0.5f - bottomLeft.x) / (topRight.x - bottomLeft.x);
            const float t =
                (static_cast<float>(y) + 0.5f - bottomLeft.y) / (topRight.y - bottomLeft.y);
            const float sample = Distance(*mesh.atlas, uvMin.x + s * (uvMax.x - uvMin.x),
                                          uvMin.y + t * (uvMax.y - uvMin.y));
            // A stored 128 is the letter's edge and gives half coverage. A stored 192 with a
            // spread of 8 at half scale gives 0.5 * 8 * 0.5 = 2 pixels inside, so full coverage.
            const float pixelsInside =
                (sample * 255.0f - 128.0f) / 128.0f * mesh.sdfSpread * screenPerAtlas;
            const float coverage = std::clamp(pixelsInside + 0.5f, 0.0f, 1.0f);
            // Picture rows run downwards while y grows upwards, so y = 0 lands in the last row.
            std::uint8_t& pixel = pixels_[static_cast<std::size_t>((height_ - 1 - y) * width_ + x)];
            // Keeping the darker value stops the empty margin of one quad from wiping out a
            // neighbour's ink.
            pixel =
                std::min(pixel, static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - coverage))));
        }
    }
}

int SdfPreview::InkPixels() const {
    return static_cast<int>(std::count_if(pixels_.begin(), pixels_.end(),
                                          [](std::uint8_t pixel) { return pixel < 128; }));
}

bool SdfPreview::SavePng(const std::filesystem::path& file) const {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return stbi_write_png(file.c_str(), width_, height_, 1, pixels_.data(), width_) != 0;
}

}  // namespace qm::test
