#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class AStageProgress;
struct AStageDefinition;

// The pictures one action away from what the first stage shows: from the title the quote and
// the room it opens on; in the room the close-up the current beat opens, the room frame its
// solution leads to and, in the finished room, the neighbouring views. Asked for ahead, so that
// no frame waits for their decode.
class AStageLookAhead {
public:
    struct Shown {
        bool titleOpen = false;
        std::int32_t viewIndex = 0;
    };

    // Resource paths, the likeliest first; empty pictures left out.
    static std::vector<std::string> Pictures(const AStageDefinition& definition,
                                             const AStageProgress& progress, Shown shown);
};

}  // namespace qm
