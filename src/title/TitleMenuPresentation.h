#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Rect.h"
#include "session/TitleMothAnimation.h"
#include "title/TitleEntries.h"

namespace qm {

class Element;
class FontAsset;
class Resources;
class RawImage;
class Text;
class Texture;
struct AStageDefinition;

// The artwork title screen: the background painting, the two title pictures, the moth
// flip-book and a column of picture entries. The entries ignore taps while the moth plays.
class TitleMenuPresentation {
public:
    // False, with nothing built, when the background painting is missing. The moth goes on
    // from where the session's flip-book got.
    static bool TryBuild(Element& parent, const AStageDefinition& definition, bool canContinue,
                         bool mothFlies, const TitleMenuActions& actions,
                         TitleMothAnimation::Session& moth);

    // Starts decoding the title's pictures: the background first, or else everything before
    // it. The moth's frames are asked for when the title is built.
    static void PrefetchBackground(Resources& resources);
    static void PrefetchArtwork(Resources& resources);

    // "TitleMenu/" + name, or none.
    static std::shared_ptr<Texture> Art(const std::string& name);
    // The texture (or its window) stretched over the area; takes no taps. Without a texture
    // it draws nothing.
    static RawImage& Picture(const std::string& name, Element& parent, const qm::Rect& area,
                             std::shared_ptr<Texture> texture,
                             std::optional<qm::Rect> window = std::nullopt);
    // A parchment-coloured label, left-aligned on its midline, unwrapped and truncated.
    static qm::Text& Text(const std::string& name, Element& parent, const qm::Rect& area,
                          const std::string& text, std::shared_ptr<FontAsset> font, float size);
    static Element& Rect(const std::string& name, Element& parent, const qm::Rect& area);

    // A pixel rectangle of the 1920 × 1080 frame (from the top-left) as a normalized area.
    static qm::Rect P(float x, float y, float w, float h);
};

}  // namespace qm
