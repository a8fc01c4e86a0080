#pragma once

#include "persistence/AStageManualSave.h"
#include "session/AStageProgress.h"

namespace qm {

// What the title asks of the room behind it: the first stage's controller keeps the room and
// answers these. Each call that shows the room again ends in the room's rebuild.
class TitleRoom {
public:
    virtual bool IsTransitioning() const = 0;
    virtual AStageProgress& Progress() = 0;
    // The live record, view and open close-ups in the shape of a slot (no id, no time).
    virtual AStageManualSave RoomSlot() const = 0;
    // Stops the room's timed work and puts a copy of the slot's game in place, its view and
    // close-ups as far as they fit; nothing is shown yet.
    virtual void PlaceRoom(const AStageManualSave& slot) = 0;
    // A new game from the quote on, with the opening music.
    virtual void StartNewRoom() = 0;
    // Shows the placed game with its music, finishing a puzzle it saved solved.
    virtual void EnterPlacedRoom() = 0;
    // Back to the game in memory, with its music.
    virtual void ResumeRoom() = 0;
    // The title is in front again: the stage music stops and the title's plays.
    virtual void LeaveRoom() = 0;
    // The opening quote was tapped away: the room's music, then the room.
    virtual void EndQuote() = 0;

protected:
    ~TitleRoom() = default;
};

}  // namespace qm
