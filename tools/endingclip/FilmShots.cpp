#include "FilmShots.h"

#include "FilmPaint.h"

namespace qm::film {

const std::vector<Shot>& Shots() {
    // Cut to the ending piece's bars (one bar is four seconds).
    static const std::vector<Shot> shots = {
        {"room at night", 7, PaintRoomAtNight},
        {"desk", 7, PaintDesk},
        {"moth wakes", 7, PaintMothWakes},
        {"window at night", 7, PaintWindowAtNight},
        {"dawn", 8, PaintDawn},
        {"gate", 7, PaintGate},
        {"letter", 7, PaintLetter},
        {"lilies or wings", 6, PaintEndingOfHerOwn, true},
        {"title card", 6, PaintTitleCard},
        {"credits", 18, PaintCredits},
    };
    return shots;
}

double FilmSeconds() {
    double total = 0.0;
    for (const Shot& shot : Shots()) {
        total += shot.seconds;
    }
    return total;
}

double CreditsStart() {
    return FilmSeconds() - Shots().back().seconds;
}

namespace {

// The shot playing at `time`, and the time inside it.
const Shot& ShotAt(double time, double& local) {
    local = time;
    for (const Shot& shot : Shots()) {
        if (local < shot.seconds) {
            return shot;
        }
        local -= shot.seconds;
    }
    local = Shots().back().seconds;
    return Shots().back();
}

}  // namespace

void PaintFrame(const titleart::Sheet& sheet, double time, const FilmStory& story, Ending ending) {
    double local = 0.0;
    const Shot& shot = ShotAt(time, local);
    shot.paint(sheet, local, story, ending);
    // The film opens out of the black of the ending screen.
    Darken(sheet.Cr(), 1.0 - Ease(time, 0.0, 1.5));
    cairo_surface_flush(sheet.Surface());
}

bool FrameDiffersByEnding(double time) {
    double local = 0.0;
    return ShotAt(time, local).differsByEnding;
}

}  // namespace qm::film
