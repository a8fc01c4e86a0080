#pragma once

#include <optional>
#include <string>

#include "platform/text/FontDescriptor.h"
#include "platform/text/FontFaceFile.h"

namespace qm {

// The regular and bold files of one face.
struct ResolvedFace {
    FontFaceFile regular;
    FontFaceFile bold;
};

// Finds a descriptor's own face (not its fallbacks) with fontconfig, or takes its file as it
// is. Fontconfig never says "not installed": it offers the closest font, so the offer is
// checked against the family asked for.
class FontResolver {
public:
    // Nothing, with a warning, when no installed font matches.
    static std::optional<ResolvedFace> Resolve(const FontDescriptor& descriptor);
};

}  // namespace qm
