/*
 * Holds the rules by which a saved story moves from beat to beat. Normalize comes first for a
 * loaded record: it rejects what it cannot repair and brings the rest into the ranges the other
 * methods count on. Narration then advances line by line, while the puzzle methods change only the
 * state of the current beat's puzzle. Once the narration is finished and PuzzleSolved holds,
 * AdvanceAfterPuzzle enters the next beat and restarts the narration, leaving the puzzle state as
 * it was.
 */
#include "session/AStageProgress.h"

#include <algorithm>
#include <cmath>

#include "content/AStageDefinition.h"
#include "content/InvalidDataError.h"

namespace qm {
namespace {

constexpr std::size_t LetterCount = 3;
constexpr std::size_t TileCount = 3;
constexpr float BoardMinX = 0.15f;
constexpr float BoardMaxX = 0.85f;
constexpr float BoardMinY = 0.195f;
constexpr float BoardMaxY = 0.805f;
constexpr float ColumnSpread = 0.065f;
// Neighbours count as one step apart from 0.185 to 0.275, that is 0.23 give or take 0.045.
constexpr float StepTolerance = 0.045f;
// The snapped column stays inside the board.
constexpr float ColumnCentreMin = 0.425f;
// The outer letters sit one LetterStep from the centre: 0.575 + 0.23 = 0.805 is BoardMaxY, and
// 0.425 - 0.23 = 0.195 is BoardMinY. A change to the step or the board's height must change both
// centre limits.
constexpr float ColumnCentreMax = 0.575f;
// Where a letter that only knows its slot is placed: slot 0 on top.
constexpr float SlotColumnX = 0.5f;
// Slots 0, 1 and 2 give heights 0.73, 0.50 and 0.27.
constexpr float SlotColumnTop = 0.73f;

// The difference is signed, so two letters in swapped order do not match.
bool OneStepApart(float upper, float lower) {
    return std::fabs(upper - lower - AStageProgress::LetterStep) <= StepTolerance;
}

bool IsAsciiDigit(char character) {
    return character >= '0' && character <= '9';
}

// The % operator keeps the sign of the value, hence the second round: -1 with modulus 4 gives -1,
// then 3.
std::int32_t Wrap(std::int32_t value, std::int32_t modulus) {
    return ((value % modulus) + modulus) % modulus;
}

}  // namespace

RoomFrame AStageProgress::Frame() const {
    switch (beat) {
        case StoryBeat::Bookcase:
            return RoomFrame::Bookcase;
        case StoryBeat::Rug:
            return RoomFrame::Rug;
        case StoryBeat::Bedside:
            return bedsideAligned ? RoomFrame::AlignedBed : RoomFrame::Bed;
        case StoryBeat::Lilies:
            return RoomFrame::Furnished;
        case StoryBeat::Complete:
            return RoomFrame::Complete;
        default:
            return RoomFrame::Empty;
    }
}

bool AStageProgress::HasPuzzleNarration() const {
    return beat == StoryBeat::Bookcase || beat == StoryBeat::Rug || beat == StoryBeat::Lilies;
}

// Letter 0 must be on top, 1 in the middle and 2 below, with x values no further apart than
// ColumnSpread.
bool AStageProgress::LettersAssembled() const {
    if (letterPositions.size() != LetterCount) {
        return false;
    }
    const auto [left, right] =
        std::minmax({letterPositions[0].x, letterPositions[1].x, letterPositions[2].x});
    return right - left <= ColumnSpread &&
           OneStepApart(letterPositions[0].y, letterPositions[1].y) &&
           OneStepApart(letterPositions[1].y, letterPositions[2].y);
}

bool AStageProgress::PuzzleSolved() const {
    switch (beat) {
        case StoryBeat::Numbers:
            return digits == NumberAnswer;
        case StoryBeat::Bookcase:
            // Upright is stored only as 0, since RotateTile and NormalizeTiles both reduce turns
            // to the range 0 to 3.
            return std::all_of(tileTurns.begin(), tileTurns.end(),
                               [](std::int32_t turn) { return turn == 0; });
        case StoryBeat::Rug:
            return LettersAssembled();
        case StoryBeat::Bedside:
            return bedsideAligned;
        case StoryBeat::Lilies:
            // all_of is true for an empty list, so without the first test a stage with no petals
            // would count as solved.
            return !grayPetals.empty() && std::all_of(grayPetals.begin(), grayPetals.end(),
                                                      [](bool gray) { return gray; });
        default:
            return false;
    }
}

bool AStageProgress::CanInteract(StoryBeat expected) const {
    if (!InBeat(expected)) {
        return false;
    }
    // These are the beats of HasPuzzleNarration, and the two lists must agree: their puzzles can
    // be worked while the narration still runs.
    return narrationFinished || expected == StoryBeat::Bookcase || expected == StoryBeat::Rug ||
           expected == StoryBeat::Lilies;
}

bool AStageProgress::AdvanceNarration(std::int32_t lineCount) {
    if (narrationFinished) {
        return false;
    }
    // With three lines the index goes 0, 1, 2 and the third call sets narrationFinished, leaving
    // the index on the last line.
    if (narrationIndex + 1 < lineCount) {
        ++narrationIndex;
    } else {
        narrationFinished = true;
    }
    return true;
}

bool AStageProgress::EnterDigit(std::int32_t digit) {
    if (!UsingKeypad() || digit < 0 || digit > 9 || digits.size() >= NumberLength) {
        return false;
    }
    digits.push_back(static_cast<char>('0' + digit));
    return true;
}

bool AStageProgress::DeleteDigit() {
    if (!UsingKeypad() || digits.empty()) {
        return false;
    }
    digits.pop_back();
    return true;
}

bool AStageProgress::ClearDigits() {
    if (!UsingKeypad()) {
        return false;
    }
    digits.clear();
    return true;
}

bool AStageProgress::RotateTile(std::int32_t tile) {
    if (!InBeat(StoryBeat::Bookcase) || tile < 0 ||
        static_cast<std::size_t>(tile) >= std::min(TileCount, tileTurns.size())) {
        return false;
    }
    std::int32_t& turn = tileTurns[static_cast<std::size_t>(tile)];
    // Wrapping first copes with a stored turn out of range; 3 goes on to 0.
    turn = (Wrap(turn, 4) + 1) % 4;
    return true;
}

bool AStageProgress::MoveLetter(std::int32_t letter, Vector2 position) {
    if (!InBeat(StoryBeat::Rug) || letter < 0 || static_cast<std::size_t>(letter) >= LetterCount ||
        !Finite(position)) {
        return false;
    }
    // A record that was never normalized has no positions yet, so the other two letters start from
    // their homes.
    if (letterPositions.size() != LetterCount) {
        letterPositions.assign(LetterHomes.begin(), LetterHomes.end());
    }
    letterPositions[static_cast<std::size_t>(letter)] = ClampToBoard(position);
    if (LettersAssembled()) {
        SnapAssembledColumn();
    }
    return true;
}

bool AStageProgress::AlignBedside() {
    if (!InBeat(StoryBeat::Bedside) || !narrationFinished || bedsideAligned) {
        return false;
    }
    bedsideAligned = true;
    return true;
}

bool AStageProgress::GrayPetal(std::int32_t petal) {
    if (!InBeat(StoryBeat::Lilies) || petal < 0 ||
        static_cast<std::size_t>(petal) >= grayPetals.size() ||
        grayPetals[static_cast<std::size_t>(petal)]) {
        return false;
    }
    grayPetals[static_cast<std::size_t>(petal)] = true;
    return true;
}

bool AStageProgress::AdvanceAfterPuzzle() {
    if (!narrationFinished || !PuzzleSolved()) {
        return false;
    }
    // Relies on the beats having consecutive values. PuzzleSolved is false for Opening and
    // Complete, so this step leaves neither of them and cannot go past Complete.
    beat = static_cast<StoryBeat>(static_cast<std::int32_t>(beat) + 1);
    narrationIndex = 0;
    narrationFinished = false;
    return true;
}

void AStageProgress::Normalize(const AStageDefinition& definition) {
    if (schemaVersion != 1) {
        throw InvalidDataError("Unsupported save version.");
    }
    if (beat < StoryBeat::Opening || beat > StoryBeat::Complete) {
        throw InvalidDataError("Invalid story beat.");
    }
    const auto lineCount = static_cast<std::int32_t>(definition.Sequence(beat).lines.size());
    // Without the max, a beat with no lines would give clamp an upper bound below its lower one,
    // which is undefined.
    narrationIndex = std::clamp(narrationIndex, 0, std::max(0, lineCount - 1));
    NormalizeDigits();
    NormalizeTiles();
    NormalizeLetters();
    NormalizePetals(static_cast<std::size_t>(definition.PetalCount()));
    ForgetEarlySolution();
}

bool AStageProgress::Finite(Vector2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

Vector2 AStageProgress::ClampToBoard(Vector2 position) {
    return {std::clamp(position.x, BoardMinX, BoardMaxX),
            std::clamp(position.y, BoardMinY, BoardMaxY)};
}

void AStageProgress::SnapAssembledColumn() {
    float sumX = 0.0f;
    float sumY = 0.0f;
    for (const Vector2& position : letterPositions) {
        sumX += position.x;
        sumY += position.y;
    }
    const float count = static_cast<float>(LetterCount);
    const float centre = std::clamp(sumY / count, ColumnCentreMin, ColumnCentreMax);
    for (std::size_t letter = 0; letter < LetterCount; ++letter) {
        const float rowsAbove = 1.0f - static_cast<float>(letter);
        letterPositions[letter] = {sumX / count, centre + rowsAbove * LetterStep};
    }
}

void AStageProgress::NormalizeDigits() {
    if (digits.size() > NumberLength || !std::all_of(digits.begin(), digits.end(), IsAsciiDigit)) {
        digits.clear();
    }
}

void AStageProgress::NormalizeTiles() {
    if (tileTurns.size() != TileCount) {
        tileTurns = {1, 2, 3};
    }
    for (std::int32_t& turn : tileTurns) {
        turn = Wrap(turn, 4);
    }
}

void AStageProgress::NormalizeLetters() {
    if (letterSlots.size() != LetterCount) {
        letterSlots.assign(LetterCount, -1);
    }
    std::array<bool, LetterCount> claimed{};
    // The first letter to claim a slot keeps it: slots 1, 1, 5 become 1, -1, -1.
    for (std::int32_t& slot : letterSlots) {
        const bool valid = slot >= 0 && static_cast<std::size_t>(slot) < LetterCount &&
                           !claimed[static_cast<std::size_t>(slot)];
        if (valid) {
            claimed[static_cast<std::size_t>(slot)] = true;
        } else {
            slot = -1;
        }
    }
    if (letterPositions.size() != LetterCount) {
        letterPositions.assign(LetterHomes.begin(), LetterHomes.end());
        for (std::size_t letter = 0; letter < LetterCount; ++letter) {
            const std::int32_t slot = letterSlots[letter];
            if (slot >= 0) {
                letterPositions[letter] = {SlotColumnX,
                                           SlotColumnTop - LetterStep * static_cast<float>(slot)};
            }
        }
    }
    for (std::size_t letter = 0; letter < LetterCount; ++letter) {
        Vector2& position = letterPositions[letter];
        // clamp lets NaN through, because its comparisons with NaN are false, so finiteness is
        // tested first.
        position = Finite(position) ? ClampToBoard(position) : LetterHomes[letter];
    }
}

// The keypad and the bedside open only once the beat's narration is over, so a solution stored
// before that cannot have been made; kept, it would start a transition that cannot advance.
void AStageProgress::ForgetEarlySolution() {
    if (narrationFinished) {
        return;
    }
    if (beat == StoryBeat::Numbers) {
        digits.clear();
    } else if (beat == StoryBeat::Bedside) {
        bedsideAligned = false;
    }
}

void AStageProgress::NormalizePetals(std::size_t petalCount) {
    if (grayPetals.size() == petalCount) {
        return;
    }
    // Petals keep their state by index: growing adds petals that are not gray at the end,
    // shrinking drops the last ones.
    std::vector<bool> resized(petalCount, false);
    std::copy_n(grayPetals.begin(), std::min(petalCount, grayPetals.size()), resized.begin());
    grayPetals = std::move(resized);
}

}  // namespace qm
