// The title card and the credits roll.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FilmPaint.h"
#include "FilmShots.h"
#include "Moth.h"

namespace qm::film {
namespace {

using art::Hex;

const char* Latin = "EB Garamond";
const char* Sans = "Noto Sans CJK SC";

// One centred line of the credits. An empty text makes a plain gap.
struct RollLine {
    std::string text;
    Writing style;
    double advance;  // pixels to the next line
};

// Lists the lines from top to bottom. Each credit takes three of them and 48 + 32 + 64 = 144
// pixels, so the roll's height grows with the list.
std::vector<RollLine> Roll(const FilmStory& story) {
    const Writing heading{Latin, 72, Hex("#f2e6cf")};
    const Writing section{Sans, 26, Hex("#d2b98c"), false, 2};
    const Writing name{Latin, 36, Hex("#efe4cf")};
    const Writing detail{Sans, 21, Hex("#b7a78c")};
    const Writing fine{Sans, 18, Hex("#8f826d")};
    std::vector<RollLine> lines = {
        {story.gameInChinese, {"Noto Serif CJK SC", 48, Hex("#f2e6cf"), true, 12}, 70},
        {story.game, heading, 110},
        {"© " + story.gameCopyright, detail, 34},
        {story.gameLicense, fine, 110},
        {"第三方组件　Third-party components", section, 80},
    };
    for (const Credit& credit : story.credits) {
        lines.push_back({credit.name, name, 48});
        lines.push_back({credit.role + "　·　" + credit.license, detail, 32});
        lines.push_back({"© " + credit.copyright, fine, 64});
    }
    lines.push_back({"", fine, 120});
    lines.push_back({"谢谢你，陪她走到天亮。", {"Noto Serif CJK SC", 34, Hex("#f2e6cf")}, 56});
    // The advance is 0 because nothing follows; PaintCredits leaves the last line's advance out of
    // its sum as well.
    lines.push_back({"Thank you for playing.", {Latin, 30, Hex("#d2b98c")}, 0});
    return lines;
}

}  // namespace

void PaintTitleCard(const titleart::Sheet& sheet, double t, const FilmStory& story, Ending) {
    cairo_t* cr = sheet.Cr();
    VerticalSky(cr, 0, 0, Width, Height, Hex("#f1e3c6"), Hex("#d6b487"));
    Glow(cr, 640, 300, 700, Hex("#fff6e0", 0.5));
    // The wings swing between 0.8 and 1.0 open, never past fully spread, about once every 4.2
    // seconds.
    titleart::DrawMoth(sheet, {640, 150, 0.0, 46, 0.9 + 0.1 * std::sin(t * 1.5), 0.3},
                       Ease(t, 0.3, 1.6));
    Write(cr, story.gameInChinese, {"Noto Serif CJK SC", 64, Hex("#3a2a1e"), true, 18}, 640, 200);
    Write(cr, story.game, {Latin, 96, Hex("#3a2a1e")}, 640, 300);
    Write(cr, "天亮了。", {"Noto Serif CJK SC", 40, Hex("#5a4632", Ease(t, 1.2, 2.4))}, 640, 470);
}

void PaintCredits(const titleart::Sheet& sheet, double t, const FilmStory& story, Ending) {
    cairo_t* cr = sheet.Cr();
    FillRect(cr, 0, 0, Width, Height, Hex("#120e0c"));
    const std::vector<RollLine> lines = Roll(story);
    double height = 0.0;
    // Sums the distance from the first line's top to the last line's top.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        height += lines[i].advance;
    }
    // The roll rises until its last line rests in the middle, two seconds before the end.
    const double restAt = 15.5;
    // The time to rest is fixed, so a longer list scrolls faster. With a height of 1000, top runs
    // from 720 to -660, which leaves the last line's top at 340.
    const double top = Lerp(Height, Height / 2.0 - 20 - height, Clamp01(t / restAt));
    double y = top;
    for (const RollLine& line : lines) {
        // Only lines near the frame are laid out as text. The position still advances for the
        // skipped ones.
        if (y > -80 && y < Height + 10 && !line.text.empty()) {
            Write(cr, line.text, line.style, Width / 2.0, y);
        }
        y += line.advance;
    }
    // Painted last so that it covers the text, and started only once the roll is at rest.
    Darken(cr, Ease(t, 16.6, 18.0));
}

}  // namespace qm::film
