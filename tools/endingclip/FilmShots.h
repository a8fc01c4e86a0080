#pragma once

#include <string>
#include <vector>

#include "Sheet.h"

namespace qm::film {

// What the credits roll names, from the one third-party list of the repository.
struct Credit {
    std::string name;
    std::string role;
    std::string license;
    std::string copyright;
};

struct FilmStory {
    std::string game;
    std::string gameInChinese;
    std::string gameCopyright;
    std::string gameLicense;
    std::vector<Credit> credits;
};

// The two endings of the one film: the lilies (the moth's wings were never spread) and the
// wings (the optional moth chain was completed).
enum class Ending { Lilies, Wings };

using ShotPainter = void (*)(const titleart::Sheet& sheet, double t, const FilmStory& story,
                             Ending ending);

struct Shot {
    const char* name;
    double seconds;
    ShotPainter paint;
    bool differsByEnding = false;
};

// The shots in order; their lengths add up to the film's.
const std::vector<Shot>& Shots();
double FilmSeconds();
// When the credits roll starts; from then on a tap may end the film.
double CreditsStart();

// One frame of the film at `time` seconds.
void PaintFrame(const titleart::Sheet& sheet, double time, const FilmStory& story, Ending ending);
bool FrameDiffersByEnding(double time);

// The shots, by where they happen.
void PaintRoomAtNight(const titleart::Sheet& sheet, double t, const FilmStory&, Ending);
void PaintDesk(const titleart::Sheet& sheet, double t, const FilmStory&, Ending);
void PaintMothWakes(const titleart::Sheet& sheet, double t, const FilmStory&, Ending);
void PaintWindowAtNight(const titleart::Sheet& sheet, double t, const FilmStory&, Ending);
void PaintDawn(const titleart::Sheet& sheet, double t, const FilmStory&, Ending);
void PaintGate(const titleart::Sheet& sheet, double t, const FilmStory&, Ending);
void PaintLetter(const titleart::Sheet& sheet, double t, const FilmStory&, Ending);
void PaintEndingOfHerOwn(const titleart::Sheet& sheet, double t, const FilmStory&, Ending ending);
void PaintTitleCard(const titleart::Sheet& sheet, double t, const FilmStory&, Ending);
void PaintCredits(const titleart::Sheet& sheet, double t, const FilmStory& story, Ending);

}  // namespace qm::film
