/*
 * Works out, in order, which picture paths the first stage is likely to need next. Pictures reads
 * the definition, the progress and what is shown, and the helpers append to one PathList, so the
 * order of the calls is the order of the result. Nothing is loaded or kept here; AStageUI hands
 * the list to the resource prefetch after each rebuild.
 */
#include "stage_a/AStageLookAhead.h"

#include "content/AStageDefinition.h"
#include "session/AStageProgress.h"

namespace qm {
namespace {

// Drops empty pictures but keeps duplicates, so a path may appear twice.
class PathList {
public:
    void Add(const Picture& picture) {
        if (!picture.IsEmpty()) {
            paths_.push_back(picture.Path());
        }
    }
    void Add(const std::vector<Picture>& pictures) {
        for (const Picture& picture : pictures) {
            Add(picture);
        }
    }
    std::vector<std::string> Take() { return std::move(paths_); }

private:
    std::vector<std::string> paths_;
};

// Wraps the index at both ends, as C++ gives a negative remainder for a negative index. With 3
// views, -1 becomes (-1 + 3) % 3 = 2 and 3 becomes 0. Returns null when there are no views, which
// AddFrame accepts.
const RoomViewArt* View(const AStageDefinition& definition, std::int32_t index) {
    const auto count = static_cast<std::int32_t>(definition.views.size());
    if (count == 0) {
        return nullptr;
    }
    return &definition.views[static_cast<std::size_t>(((index % count) + count) % count)];
}

void AddFrame(PathList& paths, const RoomViewArt* view, RoomFrame frame) {
    if (view != nullptr) {
        paths.Add(view->GetFrame(frame));
    }
}

// What the beat's hotspot or lock opens.
void AddCloseUp(PathList& paths, const AStageDefinition& definition, StoryBeat beat) {
    switch (beat) {
        case StoryBeat::Opening:
        case StoryBeat::Numbers:
            paths.Add(definition.numberInputBackground);
            paths.Add(definition.numberInputReference);
            paths.Add(definition.distortedNumberClue);
            break;
        case StoryBeat::Bookcase:
            paths.Add(definition.bookcaseTilePaintings);
            paths.Add(definition.bookcaseTileOrientations);
            break;
        case StoryBeat::Rug:
            paths.Add(definition.rugPuzzleBackground);
            paths.Add(definition.rugReferenceBackground);
            paths.Add(definition.letters);
            break;
        case StoryBeat::Bedside:
            paths.Add(definition.bedsidePattern);
            paths.Add(definition.bedsidePatternAligned);
            break;
        case StoryBeat::Lilies:
            paths.Add(definition.lilyBase);
            for (const PetalArt& petal : definition.petals) {
                paths.Add(petal.gray);
                paths.Add(petal.colored);
            }
            break;
        case StoryBeat::Complete:
            break;
    }
}

// Relies on StoryBeat being declared in story order without gaps, with Complete last.
StoryBeat NextBeat(StoryBeat beat) {
    return beat == StoryBeat::Complete
               ? beat
               : static_cast<StoryBeat>(static_cast<std::int32_t>(beat) + 1);
}

// Asks a fresh progress, with only the beat set, so the rule from beat to frame stays in
// AStageProgress.
RoomFrame NextFrame(StoryBeat next) {
    AStageProgress progress;
    progress.beat = next;
    return progress.Frame();
}

}  // namespace

std::vector<std::string> AStageLookAhead::Pictures(const AStageDefinition& definition,
                                                   const AStageProgress& progress, Shown shown) {
    PathList paths;
    const RoomViewArt* view = View(definition, shown.viewIndex);
    if (shown.titleOpen) {
        paths.Add(definition.quoteBackground);
        AddFrame(paths, View(definition, 0), RoomFrame::Empty);
        return paths.Take();
    }
    // While the quote is up, the room behind it has not been drawn yet, so its current frame comes
    // first.
    if (!progress.quoteSeen) {
        AddFrame(paths, view, progress.Frame());
    }
    // Named outright because NextFrame knows only the following beat, not a change within this
    // one.
    if (progress.beat == StoryBeat::Bedside) {
        AddFrame(paths, view, RoomFrame::AlignedBed);
    }
    const StoryBeat next = NextBeat(progress.beat);
    AddFrame(paths, view, NextFrame(next));
    AddCloseUp(paths, definition, progress.beat);
    // Some of the next beat's pictures show in the room itself (the lock, the lilies).
    AddCloseUp(paths, definition, next);
    if (progress.beat == StoryBeat::Complete) {
        AddFrame(paths, View(definition, shown.viewIndex - 1), RoomFrame::Complete);
        AddFrame(paths, View(definition, shown.viewIndex + 1), RoomFrame::Complete);
    }
    return paths.Take();
}

}  // namespace qm
