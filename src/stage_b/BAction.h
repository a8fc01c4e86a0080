#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace qm {

// Every action key the second stage's hotspots send, each once: the key is its own name, so the
// enum and the keys cannot drift apart, and a key the screens or the handlers misspell does not
// compile.
// clang-format off
#define QUILLMERE_B_ACTIONS(X)                                                                    \
    X(cabinet) X(drawer0) X(drawer1) X(drawer2) X(book) X(openBook) X(finishBook) X(floor)        \
    X(takeScrewdriver) X(sink) X(screw0) X(screw1) X(sinkLeftDoor) X(sinkRightDoor)               \
    X(takeBedroomKey) X(cups) X(fillPitcher) X(doorA) X(unlockA) X(enterLiving) X(bedroom)        \
    X(desk) X(takePitcher) X(pitcherPickup) X(kettle) X(pour) X(heat0) X(heat1) X(heat2)          \
    X(heat3) X(drawWater) X(specimen) X(placeMoth) X(injectMoth) X(holder) X(placeCandle)         \
    X(lightCandle) X(takeMoth) X(mothScene) X(portrait) X(bookshelf) X(bookSyringe)               \
    X(takeSyringe) X(curtain) X(curtainBolt) X(closeCurtain) X(matchesFloor) X(matchesPickup)     \
    X(takeMatches) X(sideboard) X(rightDoor) X(leftDoor) X(sideboardLock) X(side0) X(side1)       \
    X(side2) X(takeStudyKey) X(takeWrench) X(doorB) X(leaveStudy) X(greenMoth) X(studyShelf)      \
    X(candlePickup) X(takeCandle) X(doorC) X(moth0) X(moth1) X(moth2) X(moth3) X(escape)          \
    X(workPainting) X(inspectPortrait) X(pitcherPainting) X(firePainting) X(studyPainting)         \
    X(deselect) X(title)
// clang-format on

enum class BAction {
#define QUILLMERE_B_ACTION_VALUE(key) key,
    QUILLMERE_B_ACTIONS(QUILLMERE_B_ACTION_VALUE)
#undef QUILLMERE_B_ACTION_VALUE
};

// The keys by value, in the table's order.
inline constexpr std::array BActionKeys{
#define QUILLMERE_B_ACTION_KEY(key) std::string_view(#key),
    QUILLMERE_B_ACTIONS(QUILLMERE_B_ACTION_KEY)
#undef QUILLMERE_B_ACTION_KEY
};

constexpr std::string_view KeyOf(BAction action) {
    return BActionKeys[static_cast<std::size_t>(action)];
}

// The action an exact, case-sensitive key names; none for any other text.
constexpr std::optional<BAction> BActionOf(std::string_view key) {
    for (std::size_t index = 0; index < BActionKeys.size(); ++index) {
        if (BActionKeys[index] == key) {
            return static_cast<BAction>(index);
        }
    }
    return std::nullopt;
}

}  // namespace qm
