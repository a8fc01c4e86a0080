#pragma once

#include <vector>

#include "content/NarrationLine.h"
#include "content/StoryVocabulary.h"

namespace qm {

// The narration of one beat.
struct NarrationSequence {
    StoryBeat beat = StoryBeat::Opening;
    NarrationTrigger trigger = NarrationTrigger::StageEntry;
    // Earlier lines stay under later ones, and a tap on a finished line moves on without the
    // dismiss animation.
    bool retainPreviousLines = false;
    bool blackBetweenLines = false;
    std::vector<NarrationLine> lines;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("beat", self.beat);
        visit("trigger", self.trigger);
        visit("retainPreviousLines", self.retainPreviousLines);
        visit("blackBetweenLines", self.blackBetweenLines);
        visit("lines", self.lines);
    }
};

}  // namespace qm
