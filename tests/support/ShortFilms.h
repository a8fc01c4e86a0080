#pragma once

#include <filesystem>

#include "support/ClipFolder.h"
#include "support/TestSupport.h"

namespace qm::test {

// A folder for EngineOptions::resourcesOverlay that stands a one-second test clip in for each
// of the ending's 80-second films, with their credits timing: for tests of what the ending does,
// not of the film (WholeGameTest plays the real one).
class ShortFilms {
public:
    ShortFilms() {
        const std::filesystem::path films = folder_.Path() / "BStage";
        std::filesystem::create_directories(films);
        for (const char* film : {"Ending.mp4", "EndingWings.mp4"}) {
            std::filesystem::create_symlink(ClipFolder("one-second").Path("sound.mp4"),
                                            films / film);
        }
        WriteFileText(films / "EndingCredits.json",
                      R"({"creditsStartSeconds": 0.5, "filmSeconds": 1.0})");
    }

    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    TemporaryDirectory folder_;
};

}  // namespace qm::test
