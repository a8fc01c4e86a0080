// The things a player picks up, uses or reads: the same drawing in the room, in the close-up and
// in the inventory.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "Materials.h"
#include "Painters.h"
#include "Parts.h"

namespace qm::stageb::paint {

namespace P = palette;

namespace {

// Half clear, so whatever is painted before the glass, such as the water in the pitcher and the
// syringe, still shows through it.
const Rgb GlassBody = Hex("#bfe0ea", 0.5);
const Rgb GlassEdge = Hex("#eef8fb", 0.9);
const Rgb Water = Hex("#3f8fc4", 0.7);

// The diary's last entry, the night she left: the date that the lock of the door inside the study
// keeps, and what the dried moth needs before its wings will open.
constexpr std::array<const char*, 7> DiaryLeft{
    "三月二十八日　夜，雨",       "她今天走了，没有回头。", "窗边的百合还开着，",
    "我不知道该不该给它们换水。", "一只飞蛾落在灯罩上，",   "翅膀合得紧紧的，",
    "像在等一盏不会熄的灯。"};
// Must keep as many lines as DiaryLeft: Journal loops over the left page's count and reads both
// arrays with the same index. A line left out of the list would become a null pointer.
constexpr std::array<const char*, 7> DiaryRight{
    "我把它收进了标本盒。",   "书上说，干透的翅膀",
    "要用温水，一点一点",     "从针管里推进去，才肯舒展。",
    "书房里那扇门的数字锁，", "我拨成了今天的日子，",
    "好让自己记得。"};

// Paints a leather panel lit from its upper left corner. The outline of the panel is built three
// times because filling, clipping and stroking each use up the path.
void Leather(cairo_t* cr, const Px& r, const Rgb& tone, Random& random, double radius) {
    RoundedRect(cr, r, radius);
    FillLinear(cr, r.x, r.y, r.Right(), r.Bottom(),
               {{0.0, tone.Scaled(1.25)}, {0.5, tone}, {1.0, tone.Scaled(0.6)}});
    cairo_save(cr);
    RoundedRect(cr, r, radius);
    cairo_clip(cr);
    // The clip keeps specks near the border from spilling past the rounded corners. It is dropped
    // again before the outline, which would otherwise lose the outer half of its width.
    for (int i = 0; i < 60; ++i) {
        Ellipse(cr, random.Range(r.x, r.Right()), random.Range(r.y, r.Bottom()), r.w * 0.01,
                r.w * 0.006);
        Fill(cr, Hex("#000000", 0.12));
    }
    cairo_restore(cr);
    RoundedRect(cr, r, radius);
    Stroke(cr, P::Outline, r.w * 0.012);
}

}  // namespace

// Open shows the two written pages; any other state shows the cover. The open view uses fixed
// margins and letter sizes in painter units, while the cover is laid out in fractions of w and h,
// so a change of the book's size upsets the open view first.
void Journal(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    const Rgb leather = Hex("#6a1f1c");
    if (c.p.state == Open) {
        // Open on the last entry: two cream pages in the red cover.
        SoftShadow(
            cr,
            [&](cairo_t* s) {
                RoundedRect(s, {0, 0, w, h}, 2);
            },
            2, 1, 2, 0.6);
        Leather(cr, {0, 0, w, h}, leather, c.random, 2);
        const Px left{3, 2.5, w * 0.5 - 3, h - 5};
        // Starts where the left page ends, at half the width, and stops 3 units short of the
        // cover's edge, mirroring the left margin.
        const Px right{w * 0.5, 2.5, w * 0.5 - 3, h - 5};
        for (const Px& page : {left, right}) {
            cairo_rectangle(cr, page.x, page.y, page.w, page.h);
            // The test tells the pages apart by their left edge: 3 for the left one, half of w for
            // the right. The darkest stop lies at the end of the left page and the start of the
            // right, so both sink towards the spine.
            FillLinear(
                cr, page.x, 0, page.Right(), 0,
                page.x < w * 0.4
                    ? Stops{{0.0, Hex("#e9dfc4")}, {0.85, Hex("#efe6cc")}, {1.0, Hex("#b8a888")}}
                    : Stops{{0.0, Hex("#b8a888")}, {0.15, Hex("#efe6cc")}, {1.0, Hex("#e4d8bc")}});
            PaperGrain(cr, page, c.random);
        }
        // Seven lines share 8.6 gaps: the first baseline sits 1.3 gaps down and the last 7.3,
        // which leaves 1.3 gaps below it. Adding a line to the diary means raising the divisor
        // too.
        const double lineGap = left.h / 8.6;
        for (std::size_t line = 0; line < DiaryLeft.size(); ++line) {
            const double baseline = left.y + lineGap * (1.3 + static_cast<double>(line));
            // The first left line is the date and is written a little larger. Both pages have the
            // same top, so one baseline serves the pair.
            Handwrite(cr, DiaryLeft[line], left.x + left.w * 0.09, baseline, line == 0 ? 3.6 : 3.3,
                      P::Ink, c.random);
            Handwrite(cr, DiaryRight[line], right.x + right.w * 0.09, baseline, 3.3, P::Ink,
                      c.random);
        }
        return;
    }
    // The closed diary: red leather, a gold rule, its title, brass corners and the page edges.
    cairo_rectangle(cr, w * 0.06, h * 0.02, w * 0.92, h * 0.96);
    FillLinear(cr, 0, 0, w, 0, {{0.0, Hex("#d8ccb0")}, {1.0, Hex("#f0e8d4")}});
    // The cover ends at 0.95 of the width and the page block at 0.98. Painted second, it leaves a
    // strip of paper 0.03 wide showing on the right.
    Leather(cr, {0, 0, w * 0.95, h}, leather, c.random, w * 0.03);
    cairo_rectangle(cr, 0, 0, w * 0.08, h);
    Fill(cr, Hex("#000000", 0.25));
    RoundedRect(cr, Inset({0, 0, w * 0.95, h}, w * 0.08, w * 0.08), w * 0.02);
    Stroke(cr, P::Gold.WithAlpha(0.9), w * 0.012);
    // The title comes from the placed thing, unlike the specimen book's, which is fixed in its
    // painter.
    Write(cr, c.p.text, "Noto Serif CJK SC", h * 0.075, w * 0.5, h * 0.3, Hex("#fde6a8"), true);
    for (const auto& [x, y] :
         std::array<std::pair<double, double>, 2>{{{w * 0.95, 0}, {w * 0.95, h}}}) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - w * 0.14, y);
        // Turns the triangle inwards: from the top corner, where y is 0, it runs down, and from
        // the bottom corner it runs up.
        cairo_line_to(cr, x, y + (y > 0 ? -w * 0.14 : w * 0.14));
        cairo_close_path(cr);
        Metal(cr, x - w * 0.14, 0, x, 0, BrassDark, BrassLight);
    }
}

// Closed paints the front cover and returns; every other state paints the opened book with an
// empty niche. The syringe is not drawn here: its place is given by specimenBook::Syringe, so a
// page can take it away by itself.
void SpecimenBook(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    const Rgb cloth = Hex("#24382c");
    if (c.p.state == Closed) {
        // Facing out among the spines: green cloth, a gold moth and the title.
        Leather(cr, {0, 0, w, h}, cloth, c.random, w * 0.02);
        RoundedRect(cr, Inset({0, 0, w, h}, w * 0.07, w * 0.07), w * 0.02);
        Stroke(cr, P::Gold.WithAlpha(0.9), w * 0.012);
        Write(cr, "标本集", "Noto Serif CJK SC", h * 0.1, w * 0.5, h * 0.28, Hex("#fde6a8"), true);
        // The moth's height is also a fraction of w, so its box stays 4 to 3 whatever the book's
        // proportions.
        Inside(cr, {Thing::Moth, {w * 0.3, h * 0.45, w * 0.4, w * 0.3}, Plain, WingsSpread});
        return;
    }
    // Opened on the shelf: the cover swung out to the left, the pages cut into a niche.
    cairo_move_to(cr, 0, 0);
    // The cover is full height at its free edge and 0.9 of it at the hinge, which makes it seem to
    // swing towards the viewer.
    cairo_line_to(cr, w * 0.16, h * 0.05);
    cairo_line_to(cr, w * 0.16, h * 0.95);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    FillLinear(cr, 0, 0, w * 0.16, 0, {{0.0, cloth.Scaled(1.2)}, {1.0, cloth.Scaled(0.6)}}, true);
    Stroke(cr, P::Outline, w * 0.01);
    const Px block{w * 0.16, h * 0.03, w * 0.82, h * 0.94};
    cairo_rectangle(cr, block.x, block.y, block.w, block.h);
    FillLinear(cr, block.x, 0, block.Right(), 0,
               {{0.0, Hex("#d8ccb0")}, {0.5, Hex("#efe6cc")}, {1.0, Hex("#cfc2a4")}}, true);
    Stroke(cr, P::Outline, w * 0.01);
    // Short strokes stand for text left around the hole. They end at 0.12 of the block's width,
    // clear of the niche that begins at 0.18, and the last lies at 0.05 + 13 * 0.068 = 0.934 of
    // its height.
    for (int line = 0; line < 14; ++line) {
        const double y = block.y + block.h * (0.05 + line * 0.068);
        cairo_move_to(cr, block.x + block.w * 0.06, y);
        cairo_line_to(cr, block.x + block.w * 0.12, y);
        Stroke(cr, Hex("#7a6a50", 0.35), h * 0.004);
    }
    // For a book 39 by 43 this gives a hollow about 20.5 by 32.3 centred near (22.2, 21.5), which
    // is also the centre of specimenBook::Syringe. Change the insets or the block and that box
    // must follow.
    const Px niche = Inset(block, block.w * 0.18, block.h * 0.1);
    RoundedRect(cr, niche, w * 0.02);
    FillLinear(cr, 0, niche.y, 0, niche.Bottom(), {{0.0, Hex("#2a2016")}, {1.0, Hex("#5a4a36")}});
    Bevel(cr, niche, w * 0.02, false, 1.2);
}

void StoryScroll(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    // A long sheet hung by its top roller, a little askew, for the story to be written on.
    const Px sheet{-w * 0.06, -h * 0.28, w * 1.12, h * 1.56};
    SoftShadow(
        cr, [&](cairo_t* s) { cairo_rectangle(s, sheet.x, sheet.y, sheet.w, sheet.h); }, h * 0.08,
        h * 0.06, h * 0.12, 0.6);
    cairo_rectangle(cr, sheet.x, sheet.y, sheet.w, sheet.h);
    FillLinear(cr, 0, sheet.y, 0, sheet.Bottom(),
               {{0.0, Hex("#f6eed8")}, {0.5, Hex("#fbf4e2")}, {1.0, Hex("#ece0c2")}});
    PaperGrain(cr, sheet, c.random);
    // Both rollers are 0.18 of h wide and placed as mirror images: 0.08 of it hangs past the
    // sheet's end and 0.10 lies over the paper, hiding the edge.
    for (const double end : {sheet.x - h * 0.08, sheet.Right() - h * 0.1}) {
        const Px roller{end, sheet.y - h * 0.08, h * 0.18, sheet.h + h * 0.16};
        RoundedRect(cr, roller, h * 0.06);
        Metal(cr, roller.x, 0, roller.Right(), 0, P::WalnutDark, P::WalnutLight);
    }
    // Hung by a cord from a nail above its upper end.
    const double nailX = sheet.x - h * 1.1;
    // The nail sits off the sheet's centre line, so the cords are unequal: they drop 0.43 of h to
    // one corner and 1.13 to the other, which gives the askew look.
    const double nailY = sheet.CentreY() - h * 0.35;
    for (const double end : {sheet.y, sheet.Bottom()}) {
        cairo_move_to(cr, sheet.x - h * 0.02, end);
        cairo_line_to(cr, nailX, nailY);
        Stroke(cr, Hex("#5a3d22"), h * 0.025);
    }
    // Comes after the cords so that the nail's head covers the point where they meet.
    Knob(cr, nailX, nailY, h * 0.05);
}

// Everything is in fixed units around the middle line x = 40; w and h are not read. Parts go from
// back to front, stove, spout, body, lid and handle, and later ones hide the joints of earlier
// ones.
void Kettle(const Canvas& c) {
    cairo_t* cr = c.cr;
    ContactShadow(cr, 40, 69, 26, 2);
    // The iron stove it sits on.
    RoundedRect(cr, {20, 57, 40, 12.5}, 2);
    Metal(cr, 20, 0, 60, 0, IronDark, Hex("#5a5652"), true);
    Stroke(cr, P::Outline, 0.35);
    // The fifth vent starts at 25 + 4 * 6.5 = 51 and ends at 54.5, inside the stove front that
    // spans 20 to 60.
    for (int vent = 0; vent < 5; ++vent) {
        RoundedRect(cr, {25 + vent * 6.5, 61, 3.5, 5}, 1.5);
        FillLinear(cr, 0, 61, 0, 66, {{0.0, Hex("#ff9040", 0.7)}, {1.0, Hex("#401808")}});
    }
    cairo_rectangle(cr, 17, 55.5, 46, 2.5);
    Metal(cr, 0, 55.5, 0, 58, IronDark, Hex("#6a6662"));
    // The copper body, its spout and lid, the handle arching over.
    cairo_move_to(cr, 60, 40);
    cairo_curve_to(cr, 68, 36, 70, 26, 77, 20);
    cairo_line_to(cr, 78.5, 22);
    cairo_curve_to(cr, 74, 30, 70, 42, 62, 48);
    cairo_close_path(cr);
    Metal(cr, 60, 48, 78, 20, Hex("#5a2410"), Hex("#f0a070"), true);
    Stroke(cr, P::Outline, 0.4);
    // The belly reaches down to y = 56, half a unit below the top of the stove plate at 55.5, so
    // no gap shows under the kettle. It also covers the spout's upper root at (60, 40).
    Ellipse(cr, 40, 38, 25, 18);
    // The gradient's centre is up and left of the body's own centre at (40, 38), which puts the
    // highlight on that side and the darkest copper at the lower right.
    FillRadial(cr, 31, 29, 34,
               {{0.0, Hex("#ffd0a0")},
                {0.25, Hex("#e0884a")},
                {0.7, Hex("#9a4a22")},
                {1.0, Hex("#4a1c0a")}},
               true);
    Stroke(cr, P::Outline, 0.45);
    cairo_move_to(cr, 17, 44);
    cairo_curve_to(cr, 28, 50, 52, 50, 63, 44);
    Stroke(cr, Hex("#3a1406", 0.35), 0.6);
    Ellipse(cr, 40, 21.5, 11, 2.6);
    Metal(cr, 29, 0, 51, 0, Hex("#6a2a10"), Hex("#f0a070"));
    Knob(cr, 40, 18.5, 2.4);
    cairo_move_to(cr, 18, 30);
    cairo_curve_to(cr, 18, 5, 62, 5, 62, 30);
    Stroke(cr, Hex("#2a140a"), 3.2);
    cairo_move_to(cr, 18, 30);
    cairo_curve_to(cr, 18, 5, 62, 5, 62, 30);
    // The same arch again, narrower: 1.8 over 3.2 leaves a dark edge of 0.7 on either side. Both
    // curves must be changed together.
    Stroke(cr, Hex("#8a4a26"), 1.8);
    cairo_move_to(cr, 30, 8.6);
    cairo_curve_to(cr, 35, 7.4, 45, 7.4, 50, 8.6);
    Stroke(cr, Hex("#3a2214"), 3.4);
}

// One state serves the whole pad, so all four buttons are shown pressed or raised together. The
// buttons have fixed positions, while the plate behind them follows w and h.
void HeaterPad(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    const bool pressed = c.p.state == Pressed;
    SoftShadow(
        cr,
        [&](cairo_t* s) {
            RoundedRect(s, {0, 0, w, h}, 2.4);
        },
        0.8, 0.4, 0.8, 0.6);
    RoundedRect(cr, {0, 0, w, h}, 2.4);
    Metal(cr, 0, 0, w, h, Hex("#2a2624"), Hex("#6a645e"), true);
    Stroke(cr, P::Outline, 0.25);
    RoundedRect(cr, Inset({0, 0, w, h}, 1, 1), 1.8);
    Stroke(cr, P::Gold.WithAlpha(0.55), 0.2);
    // The four buttons of the diamond, as the game numbers them: right, lower, upper, left.
    constexpr std::array<Px, 4> buttons{
        {{11.6, 6.4, 4.2, 4.4}, {7.4, 10.3, 4.2, 4.4}, {7.4, 2.5, 4.2, 4.4}, {2.7, 6.4, 4.2, 4.4}}};
    for (const Px& button : buttons) {
        // A negative inset grows the box, giving a dark well 0.3 wider than the button all round.
        // When the cap shrinks by 0.25 on pressing, the visible gap widens to 0.55.
        RoundedRect(cr, Inset(button, -0.3, -0.3), 1.1);
        Fill(cr, Hex("#100c0a"));
        RoundedRect(cr, pressed ? Inset(button, 0.25, 0.25) : button, 1);
        // Pressing turns the shading over: a raised cap is light at the top, a sunken one dark
        // there, as if shaded by the rim of its well.
        FillLinear(cr, 0, button.y, 0, button.Bottom(),
                   pressed ? Stops{{0.0, Hex("#6a6458")}, {1.0, Hex("#b8b0a0")}}
                           : Stops{{0.0, Hex("#f6f0e0")}, {1.0, Hex("#a8a090")}});
        if (pressed) {
            // Pressed in, each lit from behind in the stove's warm glow.
            RoundedRect(cr, Inset(button, 0.25, 0.25), 1);
            // The glow fades to nothing at 0.7 of the button's width, or 2.94 units, while the
            // pressed cap's half width is 1.85. It is therefore still faintly lit at its edges.
            FillRadial(cr, button.CentreX(), button.CentreY(), button.w * 0.7,
                       {{0.0, Hex("#ffb060", 0.75)}, {1.0, Hex("#ff8030", 0.0)}});
        } else {
            Bevel(cr, button, 0.45);
        }
    }
}

void HeaterNote(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    SoftShadow(
        cr, [&](cairo_t* s) { cairo_rectangle(s, 0, 0, w, h); }, 0.8, 0.8, 1, 0.6);
    cairo_rectangle(cr, 0, 0, w, h);
    FillLinear(cr, 0, 0, 0, h, {{0.0, Hex("#f6eed8")}, {1.0, Hex("#e4d6b6")}}, true);
    Stroke(cr, Hex("#5a4a30", 0.5), 0.15);
    PaperGrain(cr, {0, 0, w, h}, c.random);
    Handwrite(cr, "烧水：依次按", w * 0.08, h * 0.19, h * 0.13, P::Ink, c.random);
    // The diamond of the heater's buttons, numbered in the order they are pressed.
    constexpr std::array<std::pair<double, double>, 4> points{
        {{0.72, 0.62}, {0.5, 0.84}, {0.5, 0.4}, {0.28, 0.62}}};
    // Number i belongs to points[i], whose order of right, lower, upper, left is that of the
    // buttons in HeaterPad. Reordering one list alone would make the note disagree with the pad.
    constexpr std::array<const char*, 4> numbers{"1", "2", "3", "4"};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = w * points[i].first;
        const double y = h * points[i].second;
        // Drops any current point left by earlier writing, which could otherwise be joined to the
        // ring by a straight line.
        cairo_new_path(cr);
        // Both radii come from h, so the rings stay round even when the note is not square.
        Ellipse(cr, x, y, h * 0.095, h * 0.095);
        Stroke(cr, P::Ink, h * 0.011);
        // Handwriting starts from the left end of its baseline, so the digit is moved left by 0.04
        // and down by 0.05 of h to sit in the middle of its ring.
        Handwrite(cr, numbers[i], x - h * 0.04, y + h * 0.05, h * 0.13, P::Ink, c.random);
    }
}

void Pitcher(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Drawn in the units of a 512 square and brought down to the jug's own size.
    cairo_save(cr);
    // Cairo applies the later translate to points first: (96, 92) moves to the origin and is then
    // scaled. The jug's 374 units of width, handle included, become 30, and its height of 360
    // becomes about 28.9. Line widths shrink too, so a stroke of 6 is about 0.48 wide.
    cairo_scale(cr, 30.0 / 374.0, 30.0 / 374.0);
    cairo_translate(cr, -96, -92);
    const auto body = [](cairo_t* s) {
        cairo_move_to(s, 140, 104);
        cairo_line_to(s, 340, 104);
        cairo_curve_to(s, 330, 170, 392, 230, 392, 340);
        cairo_curve_to(s, 392, 420, 360, 452, 256, 452);
        cairo_curve_to(s, 152, 452, 120, 420, 120, 340);
        cairo_curve_to(s, 120, 230, 172, 190, 164, 150);
        cairo_curve_to(s, 160, 128, 120, 112, 96, 92);
        cairo_close_path(s);
    };
    const auto handle = [](cairo_t* s) {
        cairo_move_to(s, 336, 140);
        cairo_curve_to(s, 470, 130, 470, 320, 372, 360);
    };
    // Three passes over one curve, 30, 22 and 4 wide, give the outline, the glass and a glint. The
    // handle precedes the body so that its ends lie behind the jug's wall.
    handle(cr);
    Stroke(cr, P::Outline, 30);
    handle(cr);
    Stroke(cr, GlassBody.WithAlpha(0.8), 22);
    handle(cr);
    Stroke(cr, GlassEdge, 4);
    // Any state but Full and HalfFull counts as empty and paints no water.
    const double fill = c.p.state == Full ? 1.0 : c.p.state == HalfFull ? 0.5 : 0.0;
    if (fill > 0) {
        // Since y grows downwards, more water means a smaller level: full gives 452 - 302 = 150,
        // half gives 452 - 151 = 301.
        const double level = 452 - (452 - 150) * fill;
        cairo_save(cr);
        body(cr);
        // Cuts the plain water rectangle and its surface line to the jug's shape. The inner save
        // and restore end this clip before the glass outline is stroked, which would otherwise be
        // halved.
        cairo_clip(cr);
        cairo_rectangle(cr, 0, level, 512, 512 - level);
        Fill(cr, Water);
        cairo_move_to(cr, 0, level);
        cairo_line_to(cr, 512, level);
        Stroke(cr, Hex("#d8f1ff", 0.9), 6);
        cairo_restore(cr);
    }
    body(cr);
    // Laid over the water so that the glass tints it; the gradient is partly clear throughout.
    FillLinear(cr, 120, 0, 392, 0,
               {{0.0, GlassBody.WithAlpha(0.7)},
                {0.35, Hex("#e8f6fa", 0.55)},
                {1.0, GlassBody.WithAlpha(0.75)}},
               true);
    Stroke(cr, P::Outline, 6);
    cairo_move_to(cr, 100, 96);
    cairo_line_to(cr, 340, 104);
    Stroke(cr, GlassEdge, 5);
    cairo_move_to(cr, 156, 250);
    cairo_curve_to(cr, 140, 300, 142, 370, 170, 420);
    Stroke(cr, Hex("#ffffff", 0.8), 10);
    cairo_move_to(cr, 360, 300);
    cairo_curve_to(cr, 366, 340, 362, 380, 348, 410);
    Stroke(cr, Hex("#ffffff", 0.4), 6);
    cairo_restore(cr);
}

// Keeps what is painted next out of the hole the path-builder makes.
void ClipOut(cairo_t* cr, const std::function<void(cairo_t*)>& hole) {
    // Any leftover path would count in the even-odd test and shift what is cut. For the same
    // reason the hole function must add to the path and not start a new one, or the surrounding
    // rectangle is lost.
    cairo_new_path(cr);
    // A rectangle far larger than the drawing, with the hole inside it. Under the even-odd rule a
    // point in the hole is enclosed twice and so falls outside the clip. The clip stays until the
    // caller restores, so calls belong between cairo_save and cairo_restore.
    cairo_rectangle(cr, -1e4, -1e4, 2e4, 2e4);
    hole(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    // The trefoil in Key needs the winding rule back: its lobes overlap, and even-odd filling
    // would leave holes where two of them meet.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Wrench(const Canvas& c) {
    cairo_t* cr = c.cr;
    // An open-ended spanner of bright steel: a shank between two jaws, each with its mouth.
    const auto jaw = [&](double x, double radius, double direction) {
        // Half the height of the mouth. For the large jaw, radius 7.5, the slot is 6.3 high and
        // runs from x = 54.875 to 65.75, past the disc's edge at 63.5, so the mouth is open at the
        // end. A negative direction mirrors the slot to the left.
        const double mouth = radius * 0.42;
        cairo_save(cr);
        ClipOut(cr, [&](cairo_t* s) {
            cairo_rectangle(s, direction > 0 ? x - radius * 0.15 : x - radius * 1.3, 8.5 - mouth,
                            radius * 1.45, mouth * 2);
        });
        Ellipse(cr, x, 8.5, radius, radius);
        Metal(cr, 0, 8.5 - radius, 0, 8.5 + radius, SteelDark, SteelLight, true);
        // Strokes the whole circle under the clip, so the line breaks at the mouth and its
        // straight sides stay without one.
        Stroke(cr, P::Outline, 0.5);
        cairo_restore(cr);
    };
    jaw(56, 7.5, 1);
    jaw(7.5, 6.2, -1);
    // The shank runs from 12 to 50 and overlaps the discs, which reach in to 13.7 and 48.5.
    // Painting it last hides their outlines at the joints.
    RoundedRect(cr, {12, 5.8, 38, 5.4}, 2.2);
    Metal(cr, 0, 5.8, 0, 11.2, SteelDark, SteelLight, true);
    Stroke(cr, P::Outline, 0.45);
    RoundedRect(cr, {17, 7.8, 28, 1.4}, 0.7);
    Fill(cr, Hex("#33383e", 0.6));
}

// The tag tied to a key's bow with the room it opens.
void KeyTag(cairo_t* cr, const char* room) {
    // The string starts on the bow and ends just inside the tag's left end, which lies near x = 29
    // once the tag is moved to (40, 24).
    cairo_move_to(cr, 6, 14);
    cairo_curve_to(cr, 8, 24, 20, 27, 30, 24);
    Stroke(cr, Hex("#8c6b40"), 0.5);
    cairo_save(cr);
    cairo_translate(cr, 40, 24);
    cairo_rotate(cr, -0.1);
    // Centred on the moved origin, so the slight turn is about the tag's own middle.
    const Px tag{-11, -5.5, 22, 11};
    RoundedRect(cr, tag, 1.2);
    FillLinear(cr, 0, tag.y, 0, tag.Bottom(), {{0.0, Hex("#f6f0de")}, {1.0, Hex("#e2d8c0")}}, true);
    Stroke(cr, P::Outline, 0.35);
    Ellipse(cr, -7.6, 0, 0.9, 0.9);
    Stroke(cr, P::Outline, 0.25);
    // The name stands 1.2 right of the centre, to keep clear of the eyelet at -7.6.
    Write(cr, room, "Noto Serif CJK SC", 5.0, 1.2, 0, Hex("#100a06"));
    cairo_restore(cr);
}

// Any kind other than StudyKey is drawn as the brass bedroom key, tag included, so a third key
// would need its own branch here. The tag is painted first so that the bow lies over its string.
void Key(const Canvas& c) {
    cairo_t* cr = c.cr;
    const bool study = c.p.kind == StudyKey;
    const Rgb dark = study ? IronDark : Hex("#7a5a1c");
    const Rgb light = study ? IronLight : Hex("#f6d77a");
    // The paper tag on its string, naming the door the key opens; out of sight in a lock.
    if (c.p.state != InLock) {
        KeyTag(cr, study ? "书房" : "卧室");
    }
    // The bow: a plain ring for the bedroom key, a trefoil for the study's.
    cairo_save(cr);
    // The hole is clipped away before the bow is painted, so what lies behind the key shows
    // through it. The clip covers both passes of the bow and ends with the restore.
    ClipOut(cr, [&](cairo_t* s) { Ellipse(s, 8, 9, study ? 2.2 : 3.8, study ? 2.2 : 3.8); });
    const auto bow = [&] {
        if (study) {
            for (int lobe = 0; lobe < 3; ++lobe) {
                // Lobes stand 120 degrees apart, the first pointing away from the shank: their
                // centres are at (4.6, 9), (9.7, 6.06) and (9.7, 11.94). With a radius of 3.8 at a
                // distance of 3.4, they all cover the middle.
                const double angle = M_PI + lobe * 2 * M_PI / 3;
                // Starts each lobe afresh; without it cairo would draw a line from the end of one
                // circle to the start of the next.
                cairo_new_sub_path(cr);
                cairo_arc(cr, 8 + 3.4 * std::cos(angle), 9 + 3.4 * std::sin(angle), 3.8, 0,
                          2 * M_PI);
            }
        } else {
            Ellipse(cr, 8, 9, 7.4, 7.4);
        }
    };
    // Outlined first and filled over, so only the bow's outer edge shows a line.
    bow();
    Stroke(cr, P::Outline, 0.9);
    bow();
    Metal(cr, 1, 2, 14, 16, dark, light);
    cairo_restore(cr);
    // The rim of the hole is drawn after the clip is gone, which would have cut away the inner
    // half of its line.
    Ellipse(cr, 8, 9, study ? 2.2 : 3.8, study ? 2.2 : 3.8);
    Stroke(cr, P::Outline, 0.35);
    // Collar, shank and the bit with its wards.
    cairo_rectangle(cr, 14.5, 7, 3, 4);
    Metal(cr, 0, 7, 0, 11, dark, light, true);
    Stroke(cr, P::Outline, 0.35);
    cairo_rectangle(cr, 17.5, 7.9, 33, 2.2);
    Metal(cr, 0, 7.9, 0, 10.1, dark, light, true);
    Stroke(cr, P::Outline, 0.35);
    cairo_move_to(cr, 43, 10);
    // The bit begins at y = 10, just inside the shank's lower edge at 10.1, so the two join. The
    // step up to 13.5 between x = 46.5 and 48.5 forms the notch.
    cairo_line_to(cr, 50.5, 10);
    cairo_line_to(cr, 50.5, 15.5);
    cairo_line_to(cr, 48.5, 15.5);
    cairo_line_to(cr, 48.5, 13.5);
    cairo_line_to(cr, 46.5, 13.5);
    cairo_line_to(cr, 46.5, 15.5);
    cairo_line_to(cr, 43, 15.5);
    cairo_close_path(cr);
    Metal(cr, 43, 10, 50.5, 15.5, dark, light, true);
    Stroke(cr, P::Outline, 0.35);
}

// Built from the tip's side back to the handle, with small overlaps: the ferrule covers the
// shaft's start at 37 by 0.1 and the handle covers the ferrule by 0.5. Moving one part may open a
// gap.
void Screwdriver(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Steel shaft with a flat blade, a brass ferrule and the red handle with its flutes.
    cairo_rectangle(cr, 37, 4.2, 30.5, 2.6);
    Metal(cr, 0, 4.2, 0, 6.8, SteelDark, SteelLight, true);
    Stroke(cr, P::Outline, 0.3);
    cairo_move_to(cr, 67.5, 4.2);
    cairo_line_to(cr, 72, 4.8);
    cairo_line_to(cr, 72, 6.2);
    cairo_line_to(cr, 67.5, 6.8);
    cairo_close_path(cr);
    // Uses the shaft's shading span, 4.2 to 6.8, although the blade narrows to 1.4, so the light
    // runs on across the joint.
    Metal(cr, 0, 4.2, 0, 6.8, SteelDark, SteelLight, true);
    Stroke(cr, P::Outline, 0.3);
    cairo_rectangle(cr, 32.5, 2.6, 4.6, 5.8);
    Metal(cr, 0, 2.6, 0, 8.4, Hex("#6b5a2e"), Hex("#f2dc8a"), true);
    Stroke(cr, P::Outline, 0.3);
    RoundedRect(cr, {0, 0, 33, 11}, 5);
    Metal(cr, 0, 0, 0, 11, Hex("#7a1f14"), Hex("#e8603c"), true);
    Stroke(cr, P::Outline, 0.45);
    // Flutes are paired light and dark strokes; the last ends at 4.5 + 4 * 5.4 + 3.9 = 30, short
    // of the handle's end at 33.
    for (int flute = 0; flute < 5; ++flute) {
        const double x = 4.5 + flute * 5.4;
        cairo_move_to(cr, x, 3.2);
        cairo_line_to(cr, x + 3.9, 3.2);
        Stroke(cr, Hex("#fff1d6", 0.45), 0.75);
        cairo_move_to(cr, x, 7.8);
        cairo_line_to(cr, x + 3.9, 7.8);
        Stroke(cr, Hex("#3b0d08", 0.45), 0.75);
    }
}

// Water is drawn for the Full state and no other, and the plunger stays where it is either way.
// Parts share a middle line near y = 6.5.
void Syringe(const Canvas& c) {
    cairo_t* cr = c.cr;
    // Plunger and thumb rest behind the glass barrel, the water when it is filled, the needle.
    cairo_rectangle(cr, 1.8, 5.6, 14, 1.8);
    Metal(cr, 0, 5.6, 0, 7.4, SteelDark, SteelLight, true);
    Stroke(cr, P::Outline, 0.25);
    RoundedRect(cr, {0, 2, 1.8, 9}, 0.6);
    Metal(cr, 0, 0, 1.8, 0, SteelDark, SteelLight, true);
    Stroke(cr, P::Outline, 0.25);
    if (c.p.state == Full) {
        cairo_rectangle(cr, 16.5, 3.5, 40, 6);
        Fill(cr, Water);
    }
    // The plunger's dark seal comes after the water and covers its first 0.6 units, so the water
    // seems to begin at the seal.
    cairo_rectangle(cr, 15.5, 3.5, 1.6, 6);
    Fill(cr, Hex("#29292b"));
    RoundedRect(cr, {14, 1, 1.4, 11}, 0.5);
    Metal(cr, 14, 0, 15.4, 0, Hex("#9aa3a8"), Hex("#f4f7f8"), true);
    Stroke(cr, P::Outline, 0.25);
    cairo_rectangle(cr, 15.4, 3.3, 41.6, 6.4);
    // The glass goes over water and seal alike, which is why both are painted before it.
    Fill(cr, GlassBody, true);
    Stroke(cr, P::Outline, 0.35);
    // Ten marks from x = 19 to 52.3 stay within the barrel, which ends at 57; even ones are 1.8
    // long and odd ones 1.
    for (int mark = 0; mark < 10; ++mark) {
        const double x = 19 + mark * 3.7;
        cairo_move_to(cr, x, 3.3);
        cairo_line_to(cr, x, mark % 2 == 0 ? 5.1 : 4.3);
        Stroke(cr, Hex("#2b3a44", 0.8), 0.2);
    }
    cairo_move_to(cr, 16, 4.3);
    cairo_line_to(cr, 56.5, 4.3);
    Stroke(cr, Hex("#ffffff", 0.6), 0.4);
    cairo_move_to(cr, 57, 4.5);
    cairo_line_to(cr, 61.3, 5.7);
    cairo_line_to(cr, 61.3, 7.3);
    cairo_line_to(cr, 57, 8.5);
    cairo_close_path(cr);
    Fill(cr, GlassBody.WithAlpha(0.8), true);
    Stroke(cr, P::Outline, 0.25);
    cairo_rectangle(cr, 61.3, 5.5, 3.4, 2);
    Metal(cr, 0, 5.5, 0, 7.5, Hex("#2f6f8f"), Hex("#7fc6e6"), true);
    Stroke(cr, P::Outline, 0.2);
    cairo_move_to(cr, 64.7, 6.1);
    cairo_line_to(cr, 74, 6.4);
    cairo_line_to(cr, 64.7, 6.9);
    cairo_close_path(cr);
    Metal(cr, 0, 6, 0, 7, Hex("#6a7075"), Hex("#ffffff"));
}

void Candle(const Canvas& c) {
    cairo_t* cr = c.cr;
    // A tall candle of pale wax with its runs, and the wick; the flame is painted by itself.
    cairo_move_to(cr, 0.6, 6);
    cairo_curve_to(cr, 2, 4.2, 6, 4.2, 7.4, 6);
    cairo_line_to(cr, 7.4, 40);
    cairo_line_to(cr, 0.6, 40);
    cairo_close_path(cr);
    Metal(cr, 0.6, 0, 7.4, 0, Hex("#cfc2a4"), Hex("#fffaf0"), true);
    Stroke(cr, P::Outline, 0.3);
    // Pairs of position and length: the three runs of wax start at y = 5.6 and end at 12.6, 17.6
    // and 10.1.
    for (const auto& [x, length] : {std::pair{2.0, 7.0}, {4.6, 12.0}, {6.4, 4.5}}) {
        cairo_move_to(cr, x, 5.6);
        cairo_line_to(cr, x, 5.6 + length);
        Stroke(cr, Hex("#fffdf6", 0.9), 1.0);
    }
    // The wick's tip at y = 1.2 lies inside candle::FlameAbove, which spans -6.2 to 2.8, so a
    // flame placed there wraps it. Move the wick and that box must move too.
    cairo_move_to(cr, 4, 5.2);
    cairo_curve_to(cr, 3.8, 3.4, 4.5, 2.6, 4.2, 1.2);
    Stroke(cr, Hex("#231a12"), 0.5);
}

void Flame(const Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 2, 0);
    cairo_curve_to(cr, 3.6, 3, 4, 6.5, 2, 10);
    cairo_curve_to(cr, 0, 6.5, 0.4, 3, 2, 0);
    cairo_close_path(cr);
    // Hottest low in the flame, at y = 7.2; five units up, at 2.2, the gradient has reached its
    // reddest stop, which leaves the tip the darkest part.
    FillRadial(cr, 2, 7.2, 5,
               {{0.0, Hex("#fffdf0")},
                {0.35, Hex("#ffe890")},
                {0.7, Hex("#ffa840")},
                {1.0, Hex("#ff7020", 0.6)}});
    Ellipse(cr, 2, 8.8, 0.9, 1.1);
    Fill(cr, Hex("#6080ff", 0.45));
}

// Paints what lies behind a candle. The order for a filled stick is this, then the candle, then
// CandlestickRim.
void Candlestick(const Canvas& c) {
    cairo_t* cr = c.cr;
    ContactShadow(cr, 9, 29.6, 9, 1);
    // A brass candlestick: a wide foot, a turned stem with its knops, the drip pan and socket.
    Ellipse(cr, 9, 28, 8.8, 2);
    Metal(cr, 0.2, 0, 17.8, 0, BrassDark, BrassLight);
    cairo_move_to(cr, 3.5, 28);
    cairo_curve_to(cr, 6, 25.5, 7.4, 24, 7.6, 21);
    cairo_line_to(cr, 10.4, 21);
    cairo_curve_to(cr, 10.6, 24, 12, 25.5, 14.5, 28);
    cairo_close_path(cr);
    Metal(cr, 3.5, 0, 14.5, 0, BrassDark, BrassLight, true);
    Stroke(cr, P::Outline, 0.2);
    // The stem goes one unit into the flared base, which begins at 21, and its upper end at 6 is
    // covered by the drip pan, which spans 3.6 to 6.8.
    cairo_rectangle(cr, 7.9, 6, 2.2, 16);
    Metal(cr, 7.9, 0, 10.1, 0, BrassDark, BrassLight);
    for (const auto& [y, r] : {std::pair{9.5, 2.0}, {14.5, 2.4}, {19.5, 1.8}}) {
        Ellipse(cr, 9, y, r, r * 0.8);
        // The gradient spans the knop's own width, so wide and narrow ones alike get a full sweep
        // from dark to light.
        Metal(cr, 9 - r, 0, 9 + r, 0, BrassDark, BrassLight);
    }
    Ellipse(cr, 9, 5.2, 7, 1.6);
    Metal(cr, 2, 0, 16, 0, BrassDark, BrassLight, true);
    Stroke(cr, P::Outline, 0.2);
    // The socket's back wall; its front lip is the rim, painted after a candle stands in it.
    cairo_rectangle(cr, 5.5, 1.2, 7, 4);
    // Dimmer brass than the rim's, so the far wall looks set back behind the front lip.
    Metal(cr, 5.5, 0, 12.5, 0, BrassDark.Scaled(0.8), BrassLight.Scaled(0.85));
    // The mouth spans y = 0.3 to 2.1, and candlestick::CandleInSocket ends at y = 2, so the
    // candle's foot lands inside the hole.
    Ellipse(cr, 9, 1.2, 3.5, 0.9);
    Fill(cr, Hex("#2a1a06"));
}

// Uses the back wall's sides, 5.5 and 12.5, and its heights, 1.2 and 5.2, so the two halves meet;
// the curves sag to round the front. Resize both together.
void CandlestickRim(const Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 5.5, 1.2);
    cairo_curve_to(cr, 6.5, 2.4, 11.5, 2.4, 12.5, 1.2);
    cairo_line_to(cr, 12.5, 5.2);
    cairo_curve_to(cr, 11.5, 5.9, 6.5, 5.9, 5.5, 5.2);
    cairo_close_path(cr);
    Metal(cr, 5.5, 0, 12.5, 0, BrassDark, BrassLight, true);
    Stroke(cr, P::Outline, 0.2);
}

void Matchbox(const Canvas& c) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    // Scales a drawing 370 wide, from x = 70 to 440, to 25 units; the translate brings the
    // sleeve's corner (70, 170) to the origin.
    cairo_scale(cr, 25.0 / 370.0, 25.0 / 370.0);
    cairo_translate(cr, -70, -170);
    // The head goes on the second point. The stick is stroked twice, 14 then 9 wide, which leaves
    // a dark edge of 2.5 along both sides.
    const auto match = [cr](double x0, double y0, double x1, double y1) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        Stroke(cr, Hex("#5a3d1c"), 14);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        Stroke(cr, Hex("#e2bf84"), 9);
        Ellipse(cr, x1, y1, 11, 11);
        Fill(cr, Hex("#9e1f17"), true);
        Stroke(cr, P::Outline, 2);
    };
    // The drawer pulled out to the right with its matches, the blue sleeve and its label.
    cairo_rectangle(cr, 170, 186, 270, 120);
    Metal(cr, 0, 186, 0, 306, Hex("#9a7a4e"), Hex("#e8d3a8"), true);
    Stroke(cr, P::Outline, 4);
    for (int row = 0; row < 5; ++row) {
        // Sticks start at 180, under the sleeve painted later, and their heads at 420 stay inside
        // the drawer's end at 440. Heads are 22 across but 20 apart, so each lower one overlaps
        // the one above.
        match(180, 206 + row * 20, 420, 204 + row * 20);
    }
    // Covers the drawer up to x = 320, leaving 120 units of it pulled out.
    cairo_rectangle(cr, 70, 170, 250, 152);
    Metal(cr, 0, 170, 0, 322, Hex("#1f3c5a"), Hex("#3f77a6"), true);
    Stroke(cr, P::Outline, 5);
    cairo_rectangle(cr, 70, 322, 250, 22);
    Fill(cr, Hex("#54382b"), true);
    Stroke(cr, P::Outline, 4);
    cairo_rectangle(cr, 100, 196, 190, 100);
    Fill(cr, Hex("#eddebc"), true);
    Stroke(cr, Hex("#7a2b22"), 4);
    Ellipse(cr, 195, 246, 30, 30);
    Fill(cr, Hex("#b02a1a"));
    Write(cr, "火", "Noto Serif CJK SC", 34, 195, 246, Hex("#fbf4e4"), true);
    // A loose match in front of the box, painted last so that it lies over everything else.
    match(150, 420, 380, 388);
    cairo_restore(cr);
}

}  // namespace qm::stageb::paint
