/*
 * Finds a room frame's picture by using the enum value as a slot number.
 */
#include "content/RoomViewArt.h"

namespace qm {

Picture RoomViewArt::GetFrame(RoomFrame frame) const {
    const auto slot = static_cast<std::size_t>(frame);
    // `frames` can be read from JSON with fewer than its seven default slots.
    if (frame < RoomFrame::Empty || slot >= frames.size()) {
        return {};
    }
    if (!frames[slot].IsEmpty()) {
        return frames[slot];
    }
    const auto bed = static_cast<std::size_t>(RoomFrame::Bed);
    if (frame == RoomFrame::AlignedBed && frames.size() > bed) {
        return frames[bed];
    }
    return {};
}

}  // namespace qm
