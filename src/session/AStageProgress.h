#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/StoryVocabulary.h"
#include "platform/Vector2.h"

namespace qm {

struct AStageDefinition;

// The first stage's whole saved story: beat, narration line, quote, and every puzzle's state.
// Operations return whether they changed the record and refuse bad input by returning false.
class AStageProgress {
public:
    static constexpr const char* NumberAnswer = "18810125";
    static constexpr std::size_t NumberLength = 8;
    // Vertical distance between neighbouring letters of the solved rug column.
    static constexpr float LetterStep = 0.23f;
    static constexpr std::array<Vector2, 3> LetterHomes{
        {{0.24f, 0.72f}, {0.74f, 0.73f}, {0.47f, 0.275f}}};

    std::int32_t schemaVersion = 1;
    bool quoteSeen = false;
    StoryBeat beat = StoryBeat::Opening;
    std::int32_t narrationIndex = 0;
    // For a beat with a puzzle, the puzzle is the focus now.
    bool narrationFinished = false;
    std::string digits;
    std::vector<std::int32_t> tileTurns{1, 2, 3};  // quarter turns, 0 is upright
    // Only used to place letters when their positions are missing.
    std::vector<std::int32_t> letterSlots{-1, -1, -1};
    // Normalized rug-board coordinates, (0,0) bottom-left; empty until the first Normalize.
    std::vector<Vector2> letterPositions;
    bool bedsideAligned = false;
    std::vector<bool> grayPetals = std::vector<bool>(3, false);

    RoomFrame Frame() const;
    // The beats told inside the puzzle's close-up, whose narration ends by solving.
    bool HasPuzzleNarration() const;
    bool LettersAssembled() const;
    bool PuzzleSolved() const;
    bool CanInteract(StoryBeat expected) const;

    bool AdvanceNarration(std::int32_t lineCount);
    bool EnterDigit(std::int32_t digit);
    bool DeleteDigit();
    bool ClearDigits();
    bool RotateTile(std::int32_t tile);
    bool MoveLetter(std::int32_t letter, Vector2 position);
    bool AlignBedside();
    bool GrayPetal(std::int32_t petal);
    bool AdvanceAfterPuzzle();

    // Repairs the record against the definition; throws InvalidDataError when it cannot.
    void Normalize(const AStageDefinition& definition);

    static bool Finite(Vector2 point);

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("schemaVersion", self.schemaVersion);
        visit("quoteSeen", self.quoteSeen);
        visit("beat", self.beat);
        visit("narrationIndex", self.narrationIndex);
        visit("narrationFinished", self.narrationFinished);
        visit("digits", self.digits);
        visit("tileTurns", self.tileTurns);
        visit("letterSlots", self.letterSlots);
        visit("letterPositions", self.letterPositions);
        visit("bedsideAligned", self.bedsideAligned);
        visit("grayPetals", self.grayPetals);
    }

private:
    bool InBeat(StoryBeat expected) const { return beat == expected; }
    bool UsingKeypad() const { return InBeat(StoryBeat::Numbers) && narrationFinished; }
    static Vector2 ClampToBoard(Vector2 position);
    void SnapAssembledColumn();
    void NormalizeDigits();
    void NormalizeTiles();
    void NormalizeLetters();
    void NormalizePetals(std::size_t petalCount);
    void ForgetEarlySolution();
};

}  // namespace qm
