#pragma once

#include <memory>
#include <vector>

#include "platform/Color32.h"
#include "platform/Rect.h"
#include "platform/Texture.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace qm {

// One letter of a laid-out text.
struct TextCharacterInfo {
    char32_t character = 0;
    // Has a quad: not white space, not on a truncated line, not beyond the maximum number of
    // visible characters, and its glyph is in the atlas already.
    bool isVisible = false;
    int index = 0;          // position in the text, in UTF-16 code units
    int materialIndex = 0;  // which sub-mesh holds its quad
    int vertexIndex = -1;   // first of its four vertices in that sub-mesh; -1 without a quad
    int lineNumber = 0;
};

// One sub-mesh: the quads drawn with one atlas page (sub-mesh i is page i, so some may be
// empty). Four vertices per letter, in the order bottom-left, top-left, top-right,
// bottom-right; two triangles (0,1,2) and (2,3,0) each. The atlas holds the signed distance
// in alpha (RGB white): 128 is the outline, larger is inside, and 0..255 spans
// -sdfSpread..+sdfSpread atlas pixels. Uvs count v from the bottom, as Texture::AlphaAt does.
struct GlyphMesh {
    std::shared_ptr<Texture> atlas;
    float sdfSpread = 0.0f;  // in atlas pixels, for the SDF shader's edge width
    std::vector<Vector3> positions;
    std::vector<Color32> colors;
    std::vector<Vector2> uvs;
};

// What the text layout gives back; a hook may change positions and colours before drawing.
struct TextGeometry {
    std::vector<TextCharacterInfo> characters;
    std::vector<GlyphMesh> meshes;
    Rect rect;  // the element's rectangle the text was laid out in, in local units
    int lineCount = 0;
    Vector2 preferredSize;       // the size the text needs, unwrapped width when wrapping is off
    bool glyphsPending = false;  // some glyphs are still being rasterised; lay out again later
    void Clear() {
        characters.clear();
        for (GlyphMesh& mesh : meshes) {
            mesh.positions.clear();
            mesh.colors.clear();
            mesh.uvs.clear();
        }
        rect = {};
        lineCount = 0;
        preferredSize = {};
        glyphsPending = false;
    }
};

}  // namespace qm
