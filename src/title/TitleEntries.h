#pragma once

#include <functional>
#include <vector>

namespace qm {

// What the title's entries do; an empty sound is simply not played.
struct TitleMenuActions {
    std::function<void()> start;
    std::function<void()> resume;
    std::function<void()> memories;
    std::function<void()> settings;
    std::function<void()> exit;
    std::function<void()> clickSound;
    std::function<void()> mothSound;
};

// One entry of the title menu, as every look of the title shows it.
struct TitleEntry {
    const char* name;
    // The artwork look's picture, "TitleMenu/" + artwork.
    const char* artwork;
    const char* chinese;
    const char* english;
    std::function<void()> TitleMenuActions::*action;
};

// The title's entries, top to bottom, the one list every look of the title draws from; each look
// spaces them evenly between its first and last row. Continue is there only with a game in
// memory: the artwork shows it under the memories, the drawn titles right under new game.
class TitleEntries {
public:
    static std::vector<TitleEntry> Drawn(bool canContinue);
    static std::vector<TitleEntry> InArtwork(bool canContinue);
    // An evenly spaced row between the first and the last: `first` at 0, `last` at count - 1.
    static float Row(std::size_t index, std::size_t count, float first, float last);
};

}  // namespace qm
