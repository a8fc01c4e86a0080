#pragma once

#include <cstdint>

namespace qm {

// The order of play: a beat's successor is always the next value.
enum class StoryBeat : std::int32_t {
    Opening = 0,
    Numbers = 1,
    Bookcase = 2,
    Rug = 3,
    Bedside = 4,
    Lilies = 5,
    Complete = 6,
};

// Index into a room view's seven pictures.
enum class RoomFrame : std::int32_t {
    Empty = 0,
    Bookcase = 1,
    Rug = 2,
    Bed = 3,
    AlignedBed = 4,
    Furnished = 5,
    Complete = 6,
};

enum class NarrationTrigger : std::int32_t {
    StageEntry = 0,   // shown over the room as soon as the beat begins
    ObjectClick = 1,  // shown inside the beat's close-up once the player opens it
};

// Shared by both stages.
enum class MenuPanel : std::int32_t {
    None = 0,
    Pause = 1,
    Settings = 2,
    Saves = 3,
    ConfirmNew = 4,
    ConfirmLoad = 5,
    ConfirmDelete = 6,
    ConfirmExit = 7,
    Notice = 8,
};

}  // namespace qm
