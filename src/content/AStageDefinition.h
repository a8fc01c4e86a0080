#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/ArtContentBounds.h"
#include "content/NarrationSequence.h"
#include "content/PetalArt.h"
#include "content/RoomViewArt.h"
#include "content/StoryVocabulary.h"
#include "platform/FileProblem.h"
#include "platform/Picture.h"
#include "platform/Rect.h"
#include "platform/text/FontDescriptor.h"

namespace qm {

class Resources;

// Everything the designer authors for the first stage (the second stage borrows its fonts and
// timings). Rectangles are normalized in the 16:9 play area, y from the bottom. Shaders and
// sound clips are plain resource paths, "" for none. Code never writes to it.
struct AStageDefinition {
    std::optional<FontDescriptor> font;
    std::optional<FontDescriptor> chineseFont;
    std::optional<FontDescriptor> latinFont;
    std::int32_t typographyVersion = 0;
    std::int32_t interactionVersion = 0;
    float narrationDismissSeconds = 0.8f;
    float charactersPerSecond = 40.0f;
    float sentenceFadeSeconds = 0.3f;
    float sentenceMinReadSeconds = 1.5f;
    float fadeSeconds = 0.4f;
    std::vector<NarrationSequence> narration;
    std::vector<RoomViewArt> views = std::vector<RoomViewArt>(1);
    Picture titleBackground;
    Picture quoteBackground;
    bool bedsideArtworkInRoom = true;
    bool lilyArtworkInRoom = true;
    bool lilyClickToColor = false;
    Rect numberClueArea{0.65f, 0.48f, 0.27f, 0.3f};
    Picture distortedNumberClue;
    Picture numberInputBackground;
    Picture numberInputReference;
    std::string numberInkShader;
    Picture arrowReference;
    std::string arrowInkShader;
    Rect bookcaseHotspot{0.045f, 0.27f, 0.28f, 0.23f};
    Rect bookcasePuzzleArea{0.17f, 0.285f, 0.66f, 0.39f};
    std::vector<Picture> bookcaseTilePaintings = std::vector<Picture>(3);
    std::vector<Picture> bookcaseTileOrientations = std::vector<Picture>(12);
    Rect rugHotspot{0.43f, 0.055f, 0.38f, 0.23f};
    Picture rugPuzzleBackground;
    Picture rugReferenceBackground;
    Rect rugPuzzleArea{0.317f, 0.17f, 0.49f, 0.63f};
    std::vector<Picture> letters = std::vector<Picture>(3);
    Rect bedsideHotspot{0.755f, 0.25f, 0.08f, 0.29f};
    Picture bedsidePattern;
    Picture bedsidePatternAligned;
    Picture lilyBase;
    Rect lilyBaseArea{0.833f, 0.43f, 0.162f, 0.34f};
    Rect lilyHotspot{0.85f, 0.37f, 0.145f, 0.36f};
    Rect lilyCueArea{0.795f, 0.445f, 0.057f, 0.1f};
    Rect lilyPopupArea{0.075f, 0.31f, 0.26f, 0.546f};
    std::vector<PetalArt> petals = {
        {{0.868f, 0.61f, 0.062f, 0.1f}, {0.118f, 0.639f, 0.0915f, 0.1606f}, {}, {}},
        {{0.942f, 0.532f, 0.044f, 0.085f}, {0.247f, 0.548f, 0.0722f, 0.1044f}, {}, {}},
    };
    std::vector<ArtContentBounds> contentBounds;
    Rect cabinetCueArea{0.765625f, 0.15555556f, 0.051041666f, 0.053703703f};
    std::string tapSound;
    std::string solvedSound;
    std::string transitionSound;

    // The first sequence narrating the beat, or an empty one (so the beat counts as narrated).
    NarrationSequence Sequence(StoryBeat beat) const;
    std::int32_t PetalCount() const { return static_cast<std::int32_t>(petals.size()); }
    // The content rectangle of a picture's texture; the whole texture when none is listed.
    Rect ContentUV(const Picture& picture) const;
    // Both stages refuse to run without their two fonts.
    bool HasTypography() const { return chineseFont.has_value() && latinFont.has_value(); }

    // Throws InvalidDataError naming the first key whose value has the wrong type.
    static AStageDefinition FromJson(const nlohmann::ordered_json& asset);
    // The authored asset file; nothing, with a warning naming the file and the reason, when it
    // cannot be read or holds no usable definition.
    static std::optional<AStageDefinition> Load(const std::filesystem::path& file);
    // The same, quietly: the reason in `failure` when there is none.
    static std::optional<AStageDefinition> Load(const std::filesystem::path& file,
                                                std::string& failure);
    // Why the font assets it names cannot be drawn with (one missing from every root, the
    // generated pack missing altogether), or nothing when they can. Needs HasTypography.
    std::optional<FileProblem> FontProblem(const Resources& resources) const;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("font", self.font);
        visit("chineseFont", self.chineseFont);
        visit("latinFont", self.latinFont);
        visit("typographyVersion", self.typographyVersion);
        visit("interactionVersion", self.interactionVersion);
        visit("narrationDismissSeconds", self.narrationDismissSeconds);
        visit("charactersPerSecond", self.charactersPerSecond);
        visit("sentenceFadeSeconds", self.sentenceFadeSeconds);
        visit("sentenceMinReadSeconds", self.sentenceMinReadSeconds);
        visit("fadeSeconds", self.fadeSeconds);
        visit("narration", self.narration);
        visit("views", self.views);
        visit("titleBackground", self.titleBackground);
        visit("quoteBackground", self.quoteBackground);
        visit("bedsideArtworkInRoom", self.bedsideArtworkInRoom);
        visit("lilyArtworkInRoom", self.lilyArtworkInRoom);
        visit("lilyClickToColor", self.lilyClickToColor);
        visit("numberClueArea", self.numberClueArea);
        visit("distortedNumberClue", self.distortedNumberClue);
        visit("numberInputBackground", self.numberInputBackground);
        visit("numberInputReference", self.numberInputReference);
        visit("numberInkShader", self.numberInkShader);
        visit("arrowReference", self.arrowReference);
        visit("arrowInkShader", self.arrowInkShader);
        visit("bookcaseHotspot", self.bookcaseHotspot);
        visit("bookcasePuzzleArea", self.bookcasePuzzleArea);
        visit("bookcaseTilePaintings", self.bookcaseTilePaintings);
        visit("bookcaseTileOrientations", self.bookcaseTileOrientations);
        visit("rugHotspot", self.rugHotspot);
        visit("rugPuzzleBackground", self.rugPuzzleBackground);
        visit("rugReferenceBackground", self.rugReferenceBackground);
        visit("rugPuzzleArea", self.rugPuzzleArea);
        visit("letters", self.letters);
        visit("bedsideHotspot", self.bedsideHotspot);
        visit("bedsidePattern", self.bedsidePattern);
        visit("bedsidePatternAligned", self.bedsidePatternAligned);
        visit("lilyBase", self.lilyBase);
        visit("lilyBaseArea", self.lilyBaseArea);
        visit("lilyHotspot", self.lilyHotspot);
        visit("lilyCueArea", self.lilyCueArea);
        visit("lilyPopupArea", self.lilyPopupArea);
        visit("petals", self.petals);
        visit("contentBounds", self.contentBounds);
        visit("cabinetCueArea", self.cabinetCueArea);
        visit("tapSound", self.tapSound);
        visit("solvedSound", self.solvedSound);
        visit("transitionSound", self.transitionSound);
    }
};

}  // namespace qm
