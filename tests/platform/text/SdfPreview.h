#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/text/TextGeometry.h"

namespace qm::test {

// Draws laid-out text in black on white on the CPU, the way the SDF shader draws letters near
// their baked size (one screen pixel of edge ramp), so tests can count ink and people can look
// at the result. One layout unit
// is one pixel; y grows upwards.
class SdfPreview {
public:
    SdfPreview(int width, int height);
    void Draw(const TextGeometry& geometry);
    // Pixels more than half covered.
    int InkPixels() const;
    bool SavePng(const std::filesystem::path& file) const;

private:
    void DrawQuad(const GlyphMesh& mesh, std::size_t first);
    static float Distance(const Texture& atlas, float u, float v);

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace qm::test
