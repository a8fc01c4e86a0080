#pragma once

#include <optional>

#include "audio/PuzzleBgmPlayer.h"
#include "content/AStageSceneReferences.h"
#include "session/ReadingSettings.h"
#include "session/StageHandOff.h"
#include "session/TitleMothAnimation.h"

namespace qm {

// Everything that outlives a scene load, for one run of the game: made by main (or a test)
// before the engine and handed to each scene as it registers, so no scene keeps state in
// statics and every test starts from a fresh session.
struct GameSession {
    // A second-stage game held while the title runs.
    StageHandOff handOff;
    // How far the title's moth flip-book got; marked complete once gameplay starts.
    TitleMothAnimation::Session moth;
    // The one background-music voice both stages ask for.
    PuzzleBgmPlayer music;
    // The language, the text speed and reduced motion, for both stages.
    ReadingSettings reading;
    // The first stage's scene file, read while the window opens for its first build.
    std::optional<AStageSceneReferences> titleReadAhead;
};

}  // namespace qm
