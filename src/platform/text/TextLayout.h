#pragma once

#include "platform/text/FontAsset.h"
#include "platform/text/TextGeometry.h"
#include "platform/text/TextLayoutSettings.h"

namespace qm {

// Shapes and lays out a text with a font asset: runs split by script and shaped with HarfBuzz,
// wrapping (Chinese between any two ideographs, never before closing punctuation), alignment,
// truncation, spacing, margins and the maximum number of visible characters. Never touches GL.
// Reuses the output's buffers, so laying out the same text again does not allocate.
class TextLayout {
public:
    static void Layout(FontAsset& font, const TextLayoutSettings& settings, TextGeometry& output);
};

}  // namespace qm
