// One painter per object. Each fills the rectangle it is given, which is the game's hotspot, so
// a tap on the object lands on it.
#include <algorithm>
#include <array>
#include <cmath>

#include "PageKit.h"

namespace qm::pages {

namespace {

using art::Hex;
using art::Mix;

// Each use wraps this in std::string before adding the weight and size, because two C strings
// can't be joined with +.
constexpr const char* Serif = "Noto Serif CJK SC";

// Both colours keep their alpha, so a translucent pair such as the one for the glass case lets
// what was painted before show through. The fill uses up the path and leaves the pattern as
// cairo's source, so whatever is painted next has to set its own colour first.
void Gradient(const ArtCanvas& canvas, const Px& r, const Rgb& top, const Rgb& bottom,
              double radius = 0) {
    cairo_t* cr = canvas.Cr();
    // The axis runs from the top to the bottom of r in user space, so a caller that has rotated
    // the context, as Screwdriver and StoryPaper do, gets a gradient that turns with the shape.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, r.y, 0, r.Bottom());
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    canvas.RoundedRect(r.x, r.y, r.w, r.h, radius);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so this gives up only the one held here.
    cairo_pattern_destroy(pattern);
}

// Fills the current path with a left-to-right sheen: dark edge, bright highlight, dark edge.
void FillSheen(cairo_t* cr, const Px& r, const Rgb& left, double highlightAt, const Rgb& highlight,
               const Rgb& right) {
    // The caller must have built the path already; r sets where the colours run, not the shape.
    // Kettle passes its whole rectangle while the body covers only 0.18 to 0.82 of the width, so
    // the two outermost shades never show there.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(r.x, 0, r.Right(), 0);
    cairo_pattern_add_color_stop_rgb(sheen, 0, left.r, left.g, left.b);
    cairo_pattern_add_color_stop_rgb(sheen, highlightAt, highlight.r, highlight.g, highlight.b);
    cairo_pattern_add_color_stop_rgb(sheen, 1, right.r, right.g, right.b);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
}

// The stroke is centred on the edge of r, so half of the width falls outside: a width of 4 reaches
// 2 beyond the rectangle. The colour and line width stay set on the context afterwards.
void Outline(const ArtCanvas& canvas, const Px& r, const Rgb& colour, double width,
             double radius = 0) {
    canvas.RoundedRect(r.x, r.y, r.w, r.h, radius);
    canvas.SetColor(colour);
    cairo_set_line_width(canvas.Cr(), width);
    cairo_stroke(canvas.Cr());
}

// Negative amounts grow the rectangle, which is how frames are made: {100, 100, 200, 100} with -18
// and -14 becomes {82, 86, 236, 128}. Nothing is clamped, so an inset of more than half a side
// gives a negative size.
Px Inset(const Px& r, double dx, double dy) {
    return {r.x + dx, r.y + dy, r.w - 2 * dx, r.h - 2 * dy};
}

// Dark polished wood with its grain and a lit top edge.
void Wood(const ArtCanvas& canvas, Random& random, const Px& r, double tone = 0.0) {
    // Callers pass tones from -0.3 to 0.4: higher ones lean towards the darker colour, and
    // negative ones hand Mix a weight below zero to go lighter than the first colour.
    const Rgb top = Mix(Hex("#5b3a22"), Hex("#2a180c"), tone);
    const Rgb bottom = Mix(Hex("#2b1a0e"), Hex("#120a05"), tone);
    Gradient(canvas, r, top, bottom, 6);
    // The number of strokes follows the height but never drops below 4: a foot 30 high would get 2
    // and is raised to 4, while a panel 280 high gets 20. Grain is handed the shared random, so an
    // added or removed Wood call also shifts the random values that later drawing receives.
    canvas.Grain(random, r.x, r.y, r.w, r.h, Hex("#0a0502", 0.45),
                 std::max(4, static_cast<int>(r.h / 14)));
    canvas.SetColor(Hex("#d89a5a", 0.28));
    cairo_rectangle(canvas.Cr(), r.x + 4, r.y + 2, r.w - 8, 3);
    cairo_fill(canvas.Cr());
    // The edge goes on last, so the body and the grain both lie under it.
    Outline(canvas, r, Hex("#0b0603", 0.9), 3, 6);
}

// The arc is added to the current path, so that path must be empty on entry, or a line would join
// the old point to the circle and be filled with it.
void Brass(const ArtCanvas& canvas, double x, double y, double radius) {
    cairo_t* cr = canvas.Cr();
    // The bright inner circle sits 0.3 of the radius up and to the left, which makes the light
    // seem to come from there. The gradient covers the whole disc only while the inner circle lies
    // inside the outer one, which needs a radius above about 1.74.
    cairo_pattern_t* pattern =
        cairo_pattern_create_radial(x - radius * 0.3, y - radius * 0.3, 1, x, y, radius);
    cairo_pattern_add_color_stop_rgb(pattern, 0, 1.0, 0.9, 0.6);
    cairo_pattern_add_color_stop_rgb(pattern, 0.5, 0.78, 0.56, 0.24);
    cairo_pattern_add_color_stop_rgb(pattern, 1, 0.32, 0.2, 0.07);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// A soft-looking ellipse centred on the bottom edge of r, so half of it hangs below the rectangle
// and it reaches a tenth of the width past either side. Painters call it first so that the object
// covers the upper half.
void Shadow(const ArtCanvas& canvas, const Px& r) {
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_translate(cr, r.CentreX(), r.Bottom());
    // The unit circle becomes an ellipse 0.6 of the width to either side and at least 8 high above
    // and below: a height of 50 gives 8, and 200 gives 16. The width must not be zero, since cairo
    // treats a scale of zero as an error and then ignores further drawing on the context.
    cairo_scale(cr, r.w * 0.6, std::max(8.0, r.h * 0.08));
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restoring before the fill drops the scale but not the path, because cairo keeps the path
    // outside the saved state.
    cairo_restore(cr);
    canvas.SetColor(Hex("#000000", 0.45));
    cairo_fill(cr);
}

// The hard shadow of something flat hung or laid just above its ground.
void CastShadow(const ArtCanvas& canvas, const Px& r, double dx, double dy) {
    // This must run before the object is painted. The shadow has the object's own size, so only
    // the shifted strip stays visible: with 10 and 14, a band 10 wide on the right and one 14 high
    // along the bottom.
    canvas.SetColor(Hex("#000000", 0.4));
    cairo_rectangle(canvas.Cr(), r.x + dx, r.y + dy, r.w, r.h);
    cairo_fill(canvas.Cr());
}

void Cabinet(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    Shadow(canvas, r);
    // The feet come before the body, and the body before the top. The body ends 30 above the
    // bottom, exactly where the feet begin, and the top is 50 high while the body starts at 40, so
    // 10 of overlap hides the joint. The top also reaches 20 past r on either side.
    Wood(canvas, random, {r.x + 30, r.Bottom() - 30, 40, 30}, 0.3);
    Wood(canvas, random, {r.Right() - 70, r.Bottom() - 30, 40, 30}, 0.3);
    Wood(canvas, random, {r.x, r.y + 40, r.w, r.h - 70});
    Wood(canvas, random, {r.x - 20, r.y, r.w + 40, 50}, -0.2);
}

// Only Open is drawn pulled out; any other variant gives the closed front.
void Drawer(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    if (p.variant == Open) {
        Gradient(canvas, Inset(r, 6, 4), Hex("#0b0705"), Hex("#1e130b"), 3);
        // The front takes the lowest fifth of r and is 12 wider on either side, so it seems nearer
        // to the viewer than the dark inside behind it.
        const Px front{r.x - 12, r.Bottom() - r.h * 0.2, r.w + 24, r.h * 0.2};
        Wood(canvas, random, front, -0.1);
        // The knob shrinks with a low front: a drawer 150 high has a front of 30 and a knob of
        // radius 10.5, and from a front of about 46 upwards it stays at 16.
        Brass(canvas, front.CentreX(), front.CentreY(), std::min(16.0, front.h * 0.35));
        return;
    }
    Wood(canvas, random, Inset(r, 6, 5), 0.1);
    Outline(canvas, Inset(r, 28, 18), Hex("#0b0603", 0.5), 2, 4);
    Brass(canvas, r.CentreX(), r.CentreY(), 16);
}

// The diary's last entry, the night she left: the date that the lock of the door inside the study
// keeps, and what the dried moth needs before its wings will open.
constexpr std::array<const char*, 7> DiaryLeft{
    "三月二十八日　夜，雨",       "她今天走了，没有回头。", "窗边的百合还开着，",
    "我不知道该不该给它们换水。", "一只飞蛾落在灯罩上，",   "翅膀合得紧紧的，",
    "像在等一盏不会熄的灯。"};
// Diary reads this array and DiaryLeft with one index bounded by the left one, so both must keep
// the same number of lines. An entry left out of the initialiser would be a null pointer.
constexpr std::array<const char*, 7> DiaryRight{
    "我把它收进了标本盒。",   "书上说，干透的翅膀",
    "要用温水，一点一点",     "从针管里推进去，才肯舒展。",
    "书房里那扇门的数字锁，", "我拨成了今天的日子，",
    "好让自己记得。"};

// Both pages are laid out from the top and height of the left one, so the two rectangles must
// share them, as those from Book do.
void Diary(const ArtCanvas& canvas, const Px& left, const Px& right, Random& random) {
    const Rgb ink = Hex("#2a1a10");
    const double lineGap = left.h / 8.6;
    for (std::size_t line = 0; line < DiaryLeft.size(); ++line) {
        // Baselines start 1.3 gaps down and the seventh lands at 7.3 of 8.6, leaving the same 1.3
        // below. On a page 860 high the gap is 100 and the baselines run from 130 to 730.
        const double baseline = left.y + lineGap * (1.3 + static_cast<double>(line));
        // The first left-hand line is the date and is written a little larger. The sizes are fixed
        // and don't follow the page, so a much smaller book would have its lines run into each
        // other.
        const double size = line == 0 ? 40 : 36;
        Handwrite(canvas, DiaryLeft[line], left.x + left.w * 0.09, baseline, size, ink, random);
        Handwrite(canvas, DiaryRight[line], right.x + right.w * 0.09, baseline, 36, ink, random);
    }
}

// Closed draws the cover and Open draws the diary, and both return early. Every other variant gets
// the hollowed pages, and HollowFull adds the object in the niche.
void Book(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    Shadow(canvas, r);
    if (p.variant == Closed) {
        Gradient(canvas, r, Hex("#6a1f1c"), Hex("#3a0e0c"), 10);
        canvas.Grain(random, r.x, r.y, r.w, r.h, Hex("#1a0505", 0.3), 12);
        Outline(canvas, Inset(r, r.w * 0.06, r.h * 0.06), Hex("#d7b26a", 0.8), 3, 6);
        // A cover wider than it is high counts as lying on its side. Its title box then spans 0.25
        // to 0.75 across and 0.35 to 0.65 down; on an upright cover it spans 0.2 to 0.8 across and
        // 0.28 to 0.4 down.
        const bool lying = r.w > r.h;
        canvas.TextInRect(p.text, std::string(Serif) + " Bold 60", r.x + r.w * (lying ? 0.25 : 0.2),
                          r.y + r.h * (lying ? 0.35 : 0.28), r.w * (lying ? 0.5 : 0.6),
                          r.h * (lying ? 0.3 : 0.12), Hex("#e3c27a"));
        return;
    }
    // Open: two cream pages around the spine.
    const Px left{r.x, r.y, r.w * 0.5, r.h};
    const Px right{r.CentreX(), r.y, r.w * 0.5, r.h};
    // The negative inset lets the cover board show 12 beyond the pages at the sides and 10 above
    // and below, so it has to be painted before them.
    Gradient(canvas, Inset(r, -12, -10), Hex("#4a1512"), Hex("#2a0a08"), 12);
    Gradient(canvas, left, Hex("#e7dcc0"), Hex("#b9a88a"), 6);
    Gradient(canvas, right, Hex("#e2d6b8"), Hex("#b3a284"), 6);
    // The translucent strip straddles the line where the pages meet, 6 on either side, and darkens
    // both towards the spine.
    canvas.SetColor(Hex("#3a2a18", 0.35));
    cairo_rectangle(cr, r.CentreX() - 6, r.y, 12, r.h);
    cairo_fill(cr);
    if (p.variant == Open) {
        Diary(canvas, left, right, random);
        return;
    }
    // Hollowed pages: a niche cut into the right-hand page.
    const Px niche = Inset(right, right.w * 0.12, right.h * 0.1);
    Gradient(canvas, niche, Hex("#3a2c1c"), Hex("#1a120a"), 4);
    if (p.variant == HollowFull) {
        cairo_save(cr);
        // From here the coordinates are relative to the centre of the niche and tilted about 20
        // degrees anticlockwise. The restore below must come before the left page's lines are
        // drawn, as they use page coordinates.
        cairo_translate(cr, niche.CentreX(), niche.CentreY());
        cairo_rotate(cr, -0.35);
        const double len = niche.h * 0.8;
        canvas.SetColor(Hex("#d8e6ec", 0.85));
        // The pale tube runs from -0.4 to 0.22 of len, and the thin needle starts at exactly 0.22,
        // so they join at any size. The whole thing spans -0.6 to 0.5 of len, which is 0.88 of the
        // niche's height before the tilt.
        cairo_rectangle(cr, -14, -len * 0.4, 28, len * 0.62);
        cairo_fill(cr);
        canvas.SetColor(Hex("#7a8a90"));
        cairo_rectangle(cr, -20, -len * 0.46, 40, 10);
        cairo_rectangle(cr, -4, -len * 0.6, 8, len * 0.15);
        cairo_fill(cr);
        canvas.SetColor(Hex("#c9d4d8"));
        cairo_rectangle(cr, -1.5, len * 0.22, 3, len * 0.28);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Nine faint bars stand for writing on the left page of both hollow variants. The last sits at
    // 0.84 of the height, and as they start at 0.12 and are at most 0.76 wide, none passes 0.88 of
    // the width.
    for (int line = 0; line < 9; ++line) {
        canvas.SetColor(Hex("#2a1a10", 0.3));
        cairo_rectangle(cr, left.x + left.w * 0.12, left.y + left.h * (0.12 + line * 0.09),
                        left.w * random.Range(0.5, 0.76), 5);
        cairo_fill(cr);
    }
}

void Door(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    Wood(canvas, random, Inset(r, -18, -14), 0.4);  // the frame
    // The open door shows a warm room and returns before the panels, knob and name plate, so
    // p.text has no effect here.
    if (p.variant == Open) {
        Gradient(canvas, r, Hex("#3a2a1c"), Hex("#120c08"));
        canvas.Glow(r.CentreX(), r.CentreY(), r.w * 0.9, Hex("#ff9a40", 0.25));
        // The door leaf swung inwards, seen nearly edge-on.
        cairo_move_to(cr, r.x, r.y);
        // The free edge of the leaf is shorter than the hinge edge, lowered by 6% at the top and
        // raised by 4% at the bottom, which makes it recede into the room.
        cairo_line_to(cr, r.x + r.w * 0.22, r.y + r.h * 0.06);
        cairo_line_to(cr, r.x + r.w * 0.22, r.Bottom() - r.h * 0.04);
        cairo_line_to(cr, r.x, r.Bottom());
        cairo_close_path(cr);
        canvas.SetColor(Hex("#2e1c10"));
        cairo_fill(cr);
        return;
    }
    Wood(canvas, random, r, 0.1);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            // The panels span 0.1 to 0.46 and 0.54 to 0.9 across, and 0.06 to 0.46 and 0.54 to
            // 0.94 down. The band between the rows is where the name plate goes, so the two sets
            // of numbers depend on each other.
            const Px panel{r.x + r.w * (0.1 + column * 0.44), r.y + r.h * (0.06 + row * 0.48),
                           r.w * 0.36, r.h * 0.4};
            Outline(canvas, panel, Hex("#0b0603", 0.6), 4, 3);
        }
    }
    Brass(canvas, r.Right() - r.w * 0.12, r.CentreY() + r.h * 0.04, std::max(9.0, r.w * 0.035));
    // An empty text means a door with no plate.
    if (!p.text.empty()) {
        // A brass plate names the room behind the door.
        const Px plate{r.CentreX() - r.w * 0.16, r.y + r.h * 0.47, r.w * 0.32, r.h * 0.07};
        Gradient(canvas, plate, Hex("#e0c078"), Hex("#8a6a2a"), 6);
        Outline(canvas, plate, Hex("#3a2808"), 2, 6);
        canvas.TextInRect(p.text, std::string(Serif) + " Bold 40", plate.x + plate.w * 0.2,
                          plate.y + plate.h * 0.22, plate.w * 0.6, plate.h * 0.56, Hex("#2a1a06"));
    }
}

void Lamp(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    // A small table fills the lower part of r: its top from 0.55 to 0.65 and two legs from there
    // to the bottom. The brass base overlaps the table top and is painted after it, so it seems to
    // stand on it.
    Wood(canvas, random, {r.x + r.w * 0.1, r.y + r.h * 0.55, r.w * 0.8, r.h * 0.1});
    Wood(canvas, random, {r.x + r.w * 0.2, r.y + r.h * 0.65, r.w * 0.1, r.h * 0.35}, 0.3);
    Wood(canvas, random, {r.x + r.w * 0.7, r.y + r.h * 0.65, r.w * 0.1, r.h * 0.35}, 0.3);
    Brass(canvas, r.CentreX(), r.y + r.h * 0.5, r.w * 0.14);
    cairo_move_to(cr, r.x + r.w * 0.28, r.y + r.h * 0.38);
    cairo_line_to(cr, r.x + r.w * 0.72, r.y + r.h * 0.38);
    cairo_line_to(cr, r.x + r.w * 0.6, r.y + r.h * 0.08);
    cairo_line_to(cr, r.x + r.w * 0.4, r.y + r.h * 0.08);
    cairo_close_path(cr);
    canvas.SetColor(Hex("#e8b878"));
    cairo_fill(cr);
    // The glow is painted over the shade and the table, so it lights them too. Its radius of 2.2
    // widths reaches far beyond r, onto whatever was painted around the lamp earlier.
    canvas.Glow(r.CentreX(), r.y + r.h * 0.25, r.w * 2.2, Hex("#ffa850", 0.45));
    // A pool of light at the lamp's foot draws the eye to the floor. What lies there is left to
    // the close-up: the bedroom has one page whether or not it has been picked up.
    canvas.Glow(r.CentreX(), r.y + r.h * 0.92, r.w * 0.6, Hex("#ffd890", 0.3));
}

void Mirror(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    const Px glass{r.x + r.w * 0.15, r.y, r.w * 0.7, r.h * 0.55};
    // The frame is a larger board painted first; the glass then covers all but a border 14 wide.
    Wood(canvas, random, Inset(glass, -14, -14), 0.2);
    Gradient(canvas, glass, Hex("#41506a"), Hex("#1c2230"), 8);
    canvas.SetColor(Hex("#ffffff", 0.08));
    // A slanted streak of reflection, 60 wide at the foot and 15% of the glass at the top. The
    // path isn't closed by hand because cairo_fill closes it.
    cairo_move_to(cr, glass.x + 30, glass.Bottom());
    cairo_line_to(cr, glass.x + glass.w * 0.6, glass.y);
    cairo_line_to(cr, glass.x + glass.w * 0.75, glass.y);
    cairo_line_to(cr, glass.x + 90, glass.Bottom());
    cairo_fill(cr);
    // The washstand top with its basin, jug and cups.
    Wood(canvas, random, {r.x, r.y + r.h * 0.82, r.w, r.h * 0.18}, -0.1);
    Gradient(canvas, {r.x + r.w * 0.3, r.y + r.h * 0.74, r.w * 0.4, r.h * 0.1}, Hex("#e9e3d6"),
             Hex("#9e958a"), 20);
    for (int cup = 0; cup < 2; ++cup) {
        Gradient(canvas, {r.x + r.w * (0.08 + cup * 0.1), r.y + r.h * 0.72, r.w * 0.07, r.h * 0.1},
                 Hex("#f0ead8"), Hex("#a89e8e"), 4);
    }
    Gradient(canvas, {r.x + r.w * 0.78, r.y + r.h * 0.62, r.w * 0.14, r.h * 0.2}, Hex("#b8c8d0"),
             Hex("#5a6a78"), 14);
}

void Washstand(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    Shadow(canvas, r);
    Wood(canvas, random, r);
    // The left door ends 4 before the centre and the right one starts 4 after it, leaving a seam
    // of 8 between them and 8 at either outer side. The two knobs face each other across it.
    Wood(canvas, random, {r.x + 8, r.y + 12, r.w * 0.5 - 12, r.h - 24}, 0.15);
    Wood(canvas, random, {r.CentreX() + 4, r.y + 12, r.w * 0.5 - 12, r.h - 24}, 0.15);
    Brass(canvas, r.CentreX() - 16, r.CentreY(), 7);
    Brass(canvas, r.CentreX() + 16, r.CentreY(), 7);
}

// The unused random stays in the parameter list because PainterOf returns all the painters as one
// function pointer type. Plain stops after the bare plate, Open adds the turned-out bar, and any
// other variant shows the keyhole alone.
void DoorLock(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    Gradient(canvas, r, Hex("#b08a48"), Hex("#5a4218"), 30);
    Outline(canvas, Inset(r, 16, 16), Hex("#3a2808", 0.7), 4, 20);
    // The four corner screws are placed as fractions of the plate, so they keep to the corners at
    // any size, while their radius stays 10.
    for (const auto& [dx, dy] : std::array<std::pair<double, double>, 4>{
             {{0.12, 0.1}, {0.88, 0.1}, {0.12, 0.9}, {0.88, 0.9}}}) {
        Brass(canvas, r.x + r.w * dx, r.y + r.h * dy, 10);
    }
    canvas.Glow(r.x + r.w * 0.3, r.y + r.h * 0.25, r.w * 0.5, Hex("#ffd08a", 0.25));
    if (p.variant == Plain) {
        return;  // a combination lock's plate: the wheels go on it
    }
    const double kx = r.CentreX();
    const double ky = r.y + r.h * 0.42;
    canvas.SetColor(Hex("#0a0604"));
    cairo_arc(cr, kx, ky, r.w * 0.08, 0, 2 * M_PI);
    cairo_fill(cr);
    // The skirt of the keyhole starts at the centre of the circle, not at its edge, so the two
    // fills overlap and leave no gap.
    cairo_move_to(cr, kx - r.w * 0.05, ky);
    cairo_line_to(cr, kx + r.w * 0.05, ky);
    cairo_line_to(cr, kx + r.w * 0.08, ky + r.h * 0.3);
    cairo_line_to(cr, kx - r.w * 0.08, ky + r.h * 0.3);
    cairo_fill(cr);
    if (p.variant == Open) {
        canvas.SetColor(Hex("#c9a050"));
        cairo_rectangle(cr, kx - 8, ky - r.h * 0.02, r.w * 0.35, 16);
        cairo_fill(cr);
        // The bar ends 8 short of 0.35 widths from the keyhole, and this knob, centred at 0.36
        // with a radius of 0.07, covers that end.
        Brass(canvas, kx + r.w * 0.36, ky + 6, r.w * 0.07);
    }
}

void Screwdriver(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    Shadow(canvas, r);
    cairo_save(cr);
    cairo_translate(cr, r.CentreX(), r.CentreY());
    cairo_rotate(cr, -0.18);
    canvas.SetColor(Hex("#b8bcc0"));
    // All parts are measured from the centre in a frame tilted about 10 degrees anticlockwise. The
    // shaft starts at -0.05 of the width and the handle ends at -0.03, so the handle, painted
    // last, hides where the shaft begins.
    cairo_rectangle(cr, -r.w * 0.05, -6, r.w * 0.5, 12);
    cairo_fill(cr);
    canvas.SetColor(Hex("#8a9094"));
    cairo_rectangle(cr, r.w * 0.42, -9, r.w * 0.05, 18);
    cairo_fill(cr);
    Gradient(canvas, {-r.w * 0.45, -r.h * 0.2, r.w * 0.42, r.h * 0.4}, Hex("#c0392b"),
             Hex("#5a1410"), r.h * 0.15);
    cairo_restore(cr);
}

void SinkInterior(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    Gradient(canvas, r, Hex("#0c0806"), Hex("#1c130c"));
    canvas.SetColor(Hex("#5a5048"));
    cairo_set_line_width(cr, 26);
    cairo_move_to(cr, r.CentreX(), r.y);
    cairo_line_to(cr, r.CentreX(), r.y + r.h * 0.3);
    // Both control points sit at 0.45 of the height, but the curve stops short of them: its lowest
    // point is 0.3 + 0.75 * 0.15, about 0.41. The bend comes out 120 to the right, whatever the
    // size of r.
    cairo_curve_to(cr, r.CentreX(), r.y + r.h * 0.45, r.CentreX() + 120, r.y + r.h * 0.45,
                   r.CentreX() + 120, r.y + r.h * 0.3);
    cairo_stroke(cr);
}

void SinkDoor(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    if (p.variant == Open) {
        // Swung out towards the viewer: a panel seen in steep perspective.
        Wood(canvas, random, r, 0.05);
        Outline(canvas, Inset(r, r.w * 0.15, 30), Hex("#0b0603", 0.6), 3, 4);
        // A translucent band over the left 18% darkens that side of the panel, adding to the
        // impression of depth.
        canvas.SetColor(Hex("#000000", 0.3));
        cairo_rectangle(canvas.Cr(), r.x, r.y, r.w * 0.18, r.h);
        cairo_fill(canvas.Cr());
        return;
    }
    Wood(canvas, random, r, 0.1);
    // The dark line and the faint light one 12 further in read together as the bevel of a recessed
    // panel.
    Outline(canvas, Inset(r, 40, 50), Hex("#0b0603", 0.6), 4, 6);
    Outline(canvas, Inset(r, 52, 62), Hex("#c08850", 0.12), 2, 6);
}

void Screw(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    // The head is sized from the width alone, so r should be about square. The slot, 0.68 of the
    // width long, stays inside the head's diameter of 0.9 at any angle.
    Brass(canvas, r.CentreX(), r.CentreY(), r.w * 0.45);
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_translate(cr, r.CentreX(), r.CentreY());
    cairo_rotate(cr, 0.6);
    canvas.SetColor(Hex("#2a1a06"));
    cairo_rectangle(cr, -r.w * 0.34, -3, r.w * 0.68, 6);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Key(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    // The ring's radius sets the scale of the shaft and the teeth. For 200 by 100 it is 22: the
    // bow is centred at -60, the shaft runs from -38 to 86, and the teeth hang at 40 and 20 with
    // lengths of 15.4 and 11.
    const double ring = std::min(r.w, r.h) * 0.22;
    cairo_save(cr);
    cairo_translate(cr, r.CentreX(), r.CentreY());
    cairo_rotate(cr, -0.3);
    canvas.SetColor(Hex("#d0a452"));
    cairo_set_line_width(cr, ring * 0.35);
    cairo_arc(cr, -r.w * 0.3, 0, ring, 0, 2 * M_PI);
    cairo_stroke(cr);
    // The shaft and both teeth go into one path. They overlap, but run in the same direction, so
    // cairo's default winding rule fills them as a single solid shape.
    cairo_rectangle(cr, -r.w * 0.3 + ring, -ring * 0.15, r.w * 0.62, ring * 0.3);
    cairo_rectangle(cr, r.w * 0.2, 0, ring * 0.3, ring * 0.7);
    cairo_rectangle(cr, r.w * 0.1, 0, ring * 0.3, ring * 0.5);
    cairo_fill(cr);
    cairo_restore(cr);
    canvas.Glow(r.CentreX(), r.CentreY(), std::max(r.w, r.h) * 0.6, Hex("#ffd890", 0.18));
}

void Tap(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    // A brass spout from the wall over a stone basin, a trickle of water between.
    canvas.SetColor(Hex("#b88a40"));
    cairo_set_line_width(cr, r.w * 0.12);
    cairo_move_to(cr, r.x + r.w * 0.1, r.y + r.h * 0.12);
    cairo_line_to(cr, r.x + r.w * 0.5, r.y + r.h * 0.12);
    cairo_line_to(cr, r.x + r.w * 0.5, r.y + r.h * 0.28);
    cairo_stroke(cr);
    Brass(canvas, r.x + r.w * 0.3, r.y + r.h * 0.05, r.w * 0.09);
    canvas.SetColor(Hex("#a8c8e0", 0.55));
    // The stream is centred at half the width, under the mouth of the spout. It runs down to 0.72
    // although the basin starts at 0.7; the basin is painted over its end, so no gap can open
    // between them.
    cairo_rectangle(cr, r.x + r.w * 0.48, r.y + r.h * 0.3, r.w * 0.04, r.h * 0.42);
    cairo_fill(cr);
    Gradient(canvas, {r.x, r.y + r.h * 0.7, r.w, r.h * 0.3}, Hex("#8a8478"), Hex("#3e3a34"), 18);
    Gradient(canvas, {r.x + 14, r.y + r.h * 0.72, r.w - 28, r.h * 0.08}, Hex("#2a4050"),
             Hex("#1a2a36"), 8);
}

void Desk(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    Shadow(canvas, r);
    // The desk's surface is at 0.35 of the height, and what lies above that is room for things on
    // it: the papers end exactly there (0.3 + 0.05), and the inkwell is centred a little higher.
    Wood(canvas, random, {r.x, r.y + r.h * 0.35, r.w, r.h * 0.08}, -0.2);
    Wood(canvas, random, {r.x + r.w * 0.04, r.y + r.h * 0.43, r.w * 0.3, r.h * 0.57}, 0.1);
    Wood(canvas, random, {r.Right() - r.w * 0.34, r.y + r.h * 0.43, r.w * 0.3, r.h * 0.57}, 0.1);
    for (int drawer = 0; drawer < 3; ++drawer) {
        const double y = r.y + r.h * (0.5 + drawer * 0.16);
        // 0.19 is the middle of a pedestal that spans 0.04 to 0.34 of the width, and the
        // right-hand knobs mirror it. The three rows come at 0.5, 0.66 and 0.82 of the height.
        Brass(canvas, r.x + r.w * 0.19, y, 6);
        Brass(canvas, r.Right() - r.w * 0.19, y, 6);
    }
    // Papers and an inkwell on the top.
    Gradient(canvas, {r.x + r.w * 0.38, r.y + r.h * 0.3, r.w * 0.22, r.h * 0.05}, Hex("#d8ccb0"),
             Hex("#a89a7e"), 2);
    Brass(canvas, r.x + r.w * 0.14, r.y + r.h * 0.31, r.w * 0.025);
}

// Paints only the picture; Painting adds the frame, the number and, for MothArt, the moth. Nothing
// clips the drawing to c, so shapes have to be placed to stay inside it. A variant with no case of
// its own gets the landscape.
void PaintingArt(const ArtCanvas& canvas, const Px& c, int art, Random& random) {
    cairo_t* cr = canvas.Cr();
    switch (art) {
        case PortraitArt:
            Gradient(canvas, c, Hex("#3a3228"), Hex("#15110c"));
            cairo_save(cr);
            cairo_translate(cr, c.CentreX(), c.y + c.h * 0.38);
            cairo_scale(cr, c.w * 0.17, c.h * 0.14);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            canvas.SetColor(Hex("#c8a484"));
            cairo_fill(cr);
            // The shoulders are painted after the head and cover the neck. The control points at
            // 0.58 pull the curve up to about 0.69 of the height at its middle.
            cairo_move_to(cr, c.x + c.w * 0.12, c.Bottom());
            cairo_curve_to(cr, c.x + c.w * 0.2, c.y + c.h * 0.58, c.Right() - c.w * 0.2,
                           c.y + c.h * 0.58, c.Right() - c.w * 0.12, c.Bottom());
            canvas.SetColor(Hex("#1c2434"));
            cairo_fill(cr);
            canvas.SetColor(Hex("#2a1a10"));
            // Cairo's y axis points down, so the arc from pi to two pi is the upper half of the
            // circle. The fill closes it with a straight line, which makes a cap of hair over the
            // top of the head.
            cairo_arc(cr, c.CentreX(), c.y + c.h * 0.31, c.w * 0.18, M_PI, 2 * M_PI);
            cairo_fill(cr);
            return;
        case StillLife:
            Gradient(canvas, c, Hex("#2c3a34"), Hex("#1a1c16"));
            Gradient(canvas, {c.x, c.y + c.h * 0.7, c.w, c.h * 0.3}, Hex("#5a3a20"),
                     Hex("#2a1a0c"));
            Gradient(canvas, {c.x + c.w * 0.3, c.y + c.h * 0.36, c.w * 0.3, c.h * 0.36},
                     Hex("#d8d0c0"), Hex("#8a8070"), c.w * 0.08);
            Brass(canvas, c.x + c.w * 0.75, c.y + c.h * 0.66, c.w * 0.07);
            return;
        case FireArt:
            Gradient(canvas, c, Hex("#1a0c08"), Hex("#3a1408"));
            for (int tongue = 0; tongue < 7; ++tongue) {
                // A tongue is 0.12 wide to either side of its centre, so a centre between 0.15 and
                // 0.85 keeps it within 0.03 and 0.97 of the canvas.
                const double x = c.x + c.w * random.Range(0.15, 0.85);
                cairo_move_to(cr, x - c.w * 0.12, c.Bottom() - c.h * 0.12);
                cairo_curve_to(cr, x - c.w * 0.1, c.y + c.h * 0.5, x, c.y + c.h * 0.45, x,
                               c.y + c.h * random.Range(0.2, 0.45));
                cairo_curve_to(cr, x + c.w * 0.04, c.y + c.h * 0.5, x + c.w * 0.12, c.y + c.h * 0.6,
                               x + c.w * 0.12, c.Bottom() - c.h * 0.12);
                // Even tongues are red and odd ones orange; with seven that makes four red and
                // three orange. The alpha lets those behind show through.
                canvas.SetColor(Hex(tongue % 2 ? "#f08a28" : "#c83a14", 0.75));
                cairo_fill(cr);
            }
            canvas.Glow(c.CentreX(), c.y + c.h * 0.7, c.w * 0.5, Hex("#ffc060", 0.5));
            return;
        case MothArt:
            Gradient(canvas, c, Hex("#223040"), Hex("#0e1620"));
            // Only the night and the light are painted here. Painting lays the moth over them once
            // this returns.
            canvas.Glow(c.CentreX(), c.y + c.h * 0.3, c.w * 0.4, Hex("#f0e0b0", 0.35));
            return;
        default:
            Gradient(canvas, c, Hex("#24344c"), Hex("#4a4a40"));
            cairo_move_to(cr, c.x, c.y + c.h * 0.7);
            // The sine's argument goes from 0 to 9 across the canvas, about one and a half waves,
            // and the ridge moves between 0.45 and 0.65 of the height. The width must be above
            // zero, or x would never advance and the loop would not end.
            for (double x = c.x; x <= c.Right(); x += c.w / 12) {
                cairo_line_to(cr, x, c.y + c.h * (0.55 + 0.1 * std::sin((x - c.x) / c.w * 9)));
            }
            cairo_line_to(cr, c.Right(), c.Bottom());
            cairo_line_to(cr, c.x, c.Bottom());
            cairo_close_path(cr);
            canvas.SetColor(Hex("#1c2418"));
            cairo_fill(cr);
            Brass(canvas, c.x + c.w * 0.72, c.y + c.h * 0.25, c.w * 0.06);
    }
}

// Declared ahead of its definition because Painting and Engraving reuse the moth painter.
void Moth(const ArtCanvas& canvas, const Placed& p, Random& random);

void Painting(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    CastShadow(canvas, r, 10, 14);
    // The frame is 7% of the shorter side but at least 10: a painting of 400 by 300 gets 21, which
    // leaves an inner canvas of 358 by 258.
    const double border = std::max(10.0, std::min(r.w, r.h) * 0.07);
    Gradient(canvas, r, Hex("#a07a38"), Hex("#4a3210"), 4);
    Outline(canvas, Inset(r, border * 0.4, border * 0.4), Hex("#e0c078", 0.5), 2);
    const Px inner = Inset(r, border, border);
    PaintingArt(canvas, inner, p.variant, random);
    if (p.variant == MothArt) {
        // The moth gets the middle 70% of the width and 50% of the height, and is the brown one
        // whatever the game's state.
        Moth(canvas, {Thing::Moth, Inset(inner, inner.w * 0.15, inner.h * 0.25), BrownMothArt},
             random);
    }
    if (!p.text.empty()) {
        // The painter's number, brushed small into the lower right corner.
        const double size = inner.h * 0.17;
        Handwrite(canvas, p.text, inner.Right() - size * 0.95, inner.Bottom() - size * 0.28, size,
                  Hex("#f2e2b4", 0.95), random);
        canvas.SetColor(Hex("#f2e2b4", 0.8));
        cairo_set_line_width(cr, std::max(1.5, size * 0.05));
        cairo_move_to(cr, inner.Right() - size * 1.05, inner.Bottom() - size * 0.18);
        cairo_line_to(cr, inner.Right() - size * 0.3, inner.Bottom() - size * 0.22);
        cairo_stroke(cr);
    }
    // The inner edge goes on after the picture, the moth and the number, so it covers paint that
    // reaches the border.
    Outline(canvas, inner, Hex("#1a1006"), 3);
}

void SpecimenTable(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    Shadow(canvas, r);
    Wood(canvas, random, {r.x, r.y + r.h * 0.25, r.w, r.h * 0.2}, -0.2);
    Wood(canvas, random, {r.x + r.w * 0.08, r.y + r.h * 0.45, r.w * 0.05, r.h * 0.55}, 0.3);
    Wood(canvas, random, {r.Right() - r.w * 0.13, r.y + r.h * 0.45, r.w * 0.05, r.h * 0.55}, 0.3);
    // The case ends at 0.27 of the height while the table top starts at 0.25, so it overlaps the
    // wood a little. Its colours are translucent and the wood shows through.
    const Px glass{r.x + r.w * 0.2, r.y, r.w * 0.6, r.h * 0.27};
    Gradient(canvas, glass, Hex("#9ab8c8", 0.25), Hex("#4a6878", 0.35), 3);
    Outline(canvas, glass, Hex("#c8a060", 0.8), 3, 3);
}

void Pitcher(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    Shadow(canvas, r);
    cairo_move_to(cr, r.x + r.w * 0.3, r.y + r.h * 0.08);
    cairo_line_to(cr, r.x + r.w * 0.72, r.y + r.h * 0.08);
    cairo_curve_to(cr, r.x + r.w * 0.7, r.y + r.h * 0.35, r.Right() - r.w * 0.1, r.y + r.h * 0.5,
                   r.Right() - r.w * 0.16, r.Bottom());
    cairo_line_to(cr, r.x + r.w * 0.16, r.Bottom());
    cairo_curve_to(cr, r.x + r.w * 0.1, r.y + r.h * 0.5, r.x + r.w * 0.3, r.y + r.h * 0.35,
                   r.x + r.w * 0.3, r.y + r.h * 0.08);
    cairo_line_to(cr, r.x + r.w * 0.12, r.y);
    cairo_close_path(cr);
    FillSheen(cr, r, {0.5, 0.6, 0.66}, 0.4, {0.86, 0.9, 0.92}, {0.24, 0.3, 0.36});
    canvas.SetColor(Hex("#5a6a78"));
    // The handle is stroked after the body's fill, so it lies over the edge of the pitcher. It is
    // 7% of the width thick, but at least 4, which takes over below a width of about 57.
    cairo_set_line_width(cr, std::max(4.0, r.w * 0.07));
    cairo_move_to(cr, r.Right() - r.w * 0.3, r.y + r.h * 0.2);
    cairo_curve_to(cr, r.Right(), r.y + r.h * 0.2, r.Right(), r.y + r.h * 0.6,
                   r.Right() - r.w * 0.18, r.y + r.h * 0.66);
    cairo_stroke(cr);
}

void Kettle(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    Shadow(canvas, r);
    // Copper body on a small iron stove.
    Gradient(canvas, {r.x + r.w * 0.18, r.y + r.h * 0.82, r.w * 0.64, r.h * 0.18}, Hex("#3a3a3c"),
             Hex("#141416"), 6);
    cairo_save(cr);
    cairo_translate(cr, r.CentreX(), r.y + r.h * 0.56);
    // The body is centred at 0.56 of the height and reaches 0.28 up and down, so it ends at 0.84.
    // The stove starts at 0.82 and is painted first, so the kettle seems to rest on it.
    cairo_scale(cr, r.w * 0.32, r.h * 0.28);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    FillSheen(cr, r, {0.35, 0.16, 0.07}, 0.4, {0.9, 0.55, 0.3}, {0.3, 0.12, 0.05});
    canvas.SetColor(Hex("#6a3214"));
    cairo_set_line_width(cr, std::max(5.0, r.w * 0.03));
    cairo_move_to(cr, r.x + r.w * 0.76, r.y + r.h * 0.52);
    cairo_line_to(cr, r.Right() - r.w * 0.04, r.y + r.h * 0.3);
    cairo_stroke(cr);
    // With y pointing down, going from 1.1 pi to 1.9 pi passes through 1.5 pi, straight up, so
    // this is the handle arching over the lid. It reuses the line width set for the spout.
    cairo_arc(cr, r.CentreX(), r.y + r.h * 0.32, r.w * 0.22, M_PI * 1.1, M_PI * 1.9);
    cairo_stroke(cr);
    Brass(canvas, r.CentreX(), r.y + r.h * 0.3, r.w * 0.035);
}

void HeaterPlate(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    Gradient(canvas, r, Hex("#4a4844"), Hex("#2a2826"), 16);
    Outline(canvas, r, Hex("#8a8478", 0.6), 2, 16);
    // The four buttons: right, lower, upper and left points of a diamond.
    for (const hotspot::PixelRect& button : hotspot::HeaterButtons) {
        Gradient(canvas, At(button), Hex("#d8d4c8"), Hex("#8a867c"), 8);
        Outline(canvas, At(button), Hex("#1a1814"), 2, 8);
    }
}

void Bookshelf(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    Wood(canvas, random, r, 0.3);
    // One shelf for each full 180 of height, and at least two: a height of 800 gives 4 shelves 200
    // apart, and 300 gives 2 shelves 150 apart.
    const int shelves = std::max(2, static_cast<int>(r.h / 180));
    const double gap = r.h / shelves;
    for (int shelf = 0; shelf < shelves; ++shelf) {
        // Here floor is the upper face of this shelf's board. The dark recess starts 24 below the
        // board above and that board is 16 thick, so a strip of 8 of the case stays visible under
        // it.
        const double floor = r.y + gap * (shelf + 1) - 14;
        Gradient(canvas, {r.x + 10, floor - gap + 24, r.w - 20, gap - 24}, Hex("#0d0805"),
                 Hex("#1c120a"));
        // The width of a book is drawn first and then used to advance x, leaving 2 between
        // neighbours. As no book is narrower than 14, the loop is sure to end.
        for (double x = r.x + 16; x < r.Right() - 30;) {
            const double width = random.Range(14, 34);
            // Books take 70% to 95% of the gap less 30: for a gap of 200 that is 119 to 161.5,
            // below the top of the recess, which is 176 high.
            const double height = (gap - 30) * random.Range(0.7, 0.95);
            static constexpr std::array<const char*, 5> spines{"#5a1c14", "#243a2a", "#2a2c44",
                                                               "#6a4a1c", "#3a2414"};
            const Px spine{x, floor - height, width, height};
            // The upper bound of 4.99 makes the cast give 0 to 4, the valid indices for five
            // colours. If the list of spines changes length, this bound has to change with it.
            Gradient(canvas, spine, Hex(spines[static_cast<std::size_t>(random.Range(0, 4.99))]),
                     Hex("#120a06"), 2);
            canvas.SetColor(Hex("#d0a860", 0.4));
            cairo_rectangle(cr, x + 3, floor - height * 0.8, width - 6, 3);
            cairo_fill(cr);
            x += width + 2;
        }
        // The board is painted after the books, so they stand behind its front edge and their feet
        // meet it without a gap.
        Wood(canvas, random, {r.x, floor, r.w, 16}, -0.1);
    }
}

void Sideboard(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    Shadow(canvas, r);
    // The body starts 40 down and the top, painted after it, is 44 high, so 4 of overlap hides the
    // joint. The top overhangs r by 20 on either side.
    Wood(canvas, random, {r.x, r.y + 40, r.w, r.h - 40}, 0.15);
    Wood(canvas, random, {r.x - 20, r.y, r.w + 40, 44}, -0.2);
}

void SideboardDrawer(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    if (p.variant == Open) {
        // Pulled out: the inside seen from above, the front low in the frame.
        Gradient(canvas, {r.x + 20, r.y, r.w - 40, r.h * 0.62}, Hex("#140c07"), Hex("#2a1a0e"), 4);
        Wood(canvas, random, {r.x, r.y + r.h * 0.6, r.w, r.h * 0.4}, -0.05);
        Brass(canvas, r.CentreX(), r.y + r.h * 0.8, 16);
        return;
    }
    Wood(canvas, random, r, 0.05);
    Outline(canvas, Inset(r, 24, 24), Hex("#0b0603", 0.6), 4, 5);
    // The three-digit combination lock on the front.
    Gradient(canvas, {r.CentreX() - 60, r.y + 30, 120, 44}, Hex("#b08a48"), Hex("#5a4218"), 6);
}

void SideboardDoor(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    if (p.variant == Open) {
        // The dark inside ends at 110 from the right edge, exactly where the swung leaf begins,
        // and the shelf ends 20 before that. These fixed margins add up to 170, so the rectangle
        // has to be wider than that.
        Gradient(canvas, {r.x + 20, r.y, r.w - 130, r.h}, Hex("#0e0906"), Hex("#22160c"), 4);
        Wood(canvas, random, {r.x + 40, r.y + r.h * 0.5, r.w - 170, 14}, -0.1);
        Wood(canvas, random, {r.Right() - 110, r.y - 10, 110, r.h + 10}, 0.0);
        return;
    }
    Wood(canvas, random, r, 0.05);
    Outline(canvas, Inset(r, 30, 30), Hex("#0b0603", 0.6), 4, 5);
    Brass(canvas, r.x + 50, r.CentreY(), 14);
}

void Wrench(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_translate(cr, r.CentreX(), r.CentreY());
    cairo_rotate(cr, -0.4);
    canvas.SetColor(Hex("#9aa0a4"));
    cairo_rectangle(cr, -r.w * 0.36, -r.h * 0.06, r.w * 0.62, r.h * 0.12);
    cairo_fill(cr);
    cairo_arc(cr, r.w * 0.3, 0, r.h * 0.2, 0, 2 * M_PI);
    cairo_fill(cr);
    canvas.SetColor(Hex("#2a1a0e"));
    // The jaw is not cut out of the head: a dark brown block is painted over the disc and stays
    // that colour whatever lies behind the wrench.
    cairo_rectangle(cr, r.w * 0.28, -r.h * 0.07, r.h * 0.3, r.h * 0.14);
    cairo_fill(cr);
    canvas.SetColor(Hex("#5a1c14"));
    // The grip goes on last, because it overlaps the near end of the shaft, which starts at -0.36
    // of the width.
    cairo_rectangle(cr, -r.w * 0.44, -r.h * 0.08, r.w * 0.24, r.h * 0.16);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DigitWheel(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    Gradient(canvas, Inset(r, -10, -16), Hex("#3a2a10"), Hex("#1a1206"), 10);
    Gradient(canvas, r, Hex("#8a8470"), Hex("#f0e8d4"), 6);
    // This second gradient covers the lower half and runs the other way, so the face darkens
    // towards the top and the bottom like a turned cylinder.
    Gradient(canvas, {r.x, r.CentreY(), r.w, r.h * 0.5}, Hex("#f0e8d4"), Hex("#8a8470"), 6);
    // A wheel with no text stays blank, for when the digit is to be shown by something else.
    if (!p.text.empty()) {
        // The size is cut to a whole number so that it reads well in the font string: a wheel 100
        // high gives "Bold 45".
        canvas.Text(p.text, std::string(Serif) + " Bold " + std::to_string(int(r.h * 0.45)),
                    r.CentreX(), r.CentreY(), Hex("#101010"));
    }
}

void Shelf(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    Wood(canvas, random, {r.x, r.y + r.h * 0.62, r.w, r.h * 0.08}, -0.2);
    Wood(canvas, random, {r.x + 20, r.y + r.h * 0.7, 24, r.h * 0.3}, 0.3);
    Wood(canvas, random, {r.Right() - 44, r.y + r.h * 0.7, 24, r.h * 0.3}, 0.3);
    // A stack of books at one end and a glass jar at the other.
    for (int book = 0; book < 3; ++book) {
        // The books are 0.04 high and start at 0.5, 0.54 and 0.58, so the lowest ends at 0.62, on
        // the board. Each is shifted 6 to the right of the one above. The jar ends on the same
        // line, 0.42 + 0.2.
        Gradient(canvas,
                 {r.x + 40 + book * 6, r.y + r.h * (0.5 + book * 0.04), r.w * 0.2, r.h * 0.04},
                 Hex(book % 2 ? "#5a1c14" : "#243a2a"), Hex("#120a06"), 2);
    }
    Gradient(canvas, {r.Right() - 130, r.y + r.h * 0.42, 70, r.h * 0.2}, Hex("#9ab8c8", 0.35),
             Hex("#4a6878", 0.5), 10);
}

void Candle(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    // The candle is 28% of the width but at most 70: a width of 200 gives 56, while 300 would give
    // 84 and is held at 70. The top quarter of r is kept for the wick and the flame.
    const double width = std::min(r.w * 0.28, 70.0);
    const Px wax{r.CentreX() - width * 0.5, r.y + r.h * 0.25, width, r.h * 0.75};
    Gradient(canvas, wax, Hex("#f2e6c8"), Hex("#b8a27a"), 6);
    canvas.SetColor(Hex("#1a1008"));
    cairo_rectangle(cr, r.CentreX() - 2, wax.y - 16, 4, 18);
    cairo_fill(cr);
    if (p.variant == Lit) {
        cairo_save(cr);
        // The flame has a fixed size. It is centred 40 above the wax with a half-height of 34, so
        // it spans 74 to 6 above the wax and covers the upper part of the wick, which stands 16
        // high.
        cairo_translate(cr, r.CentreX(), wax.y - 40);
        cairo_scale(cr, 14, 34);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        canvas.SetColor(Hex("#ffd070"));
        cairo_fill(cr);
        canvas.Glow(r.CentreX(), wax.y - 40, 60, Hex("#fff4c0", 0.8));
    }
}

void Holder(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    // A brass candlestick: a wide foot, a turned stem and a drip cup at the top.
    Shadow(canvas, r);
    cairo_save(cr);
    cairo_translate(cr, r.CentreX(), r.Bottom() - r.h * 0.06);
    cairo_scale(cr, r.w * 0.3, r.h * 0.07);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    canvas.SetColor(Hex("#a87a34"));
    cairo_fill(cr);
    Gradient(canvas, {r.CentreX() - r.w * 0.05, r.y + r.h * 0.3, r.w * 0.1, r.h * 0.62},
             Hex("#d8b060"), Hex("#6a4a18"), 6);
    for (double knot : {0.45, 0.62, 0.8}) {
        Brass(canvas, r.CentreX(), r.y + r.h * knot, r.w * 0.09);
    }
    // The drip cup is painted last because it is centred at 0.3 of the height, where the stem
    // begins, and so hides the stem's upper end.
    cairo_save(cr);
    cairo_translate(cr, r.CentreX(), r.y + r.h * 0.3);
    cairo_scale(cr, r.w * 0.26, r.h * 0.04);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    canvas.SetColor(Hex("#b88a40"));
    cairo_fill(cr);
}

void Moth(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    const bool green = p.variant == GreenMothArt;
    const Rgb wing = green ? Hex("#7ec89a") : Hex("#c8a47a");
    const Rgb edge = green ? Hex("#2a6a44") : Hex("#3a2818");
    // Everything is measured in s, half the width unless the height limits it: 250 by 129 gives
    // half of 180.6, about 90. As s is at most 0.7 of the height, the lower wings, which reach
    // 0.62 of s, end at about 0.43 of the height and stay inside r.
    const double s = std::min(r.w, r.h * 1.4) * 0.5;
    cairo_save(cr);
    cairo_translate(cr, r.CentreX(), r.CentreY());
    for (int side : {-1, 1}) {
        for (int pair = 0; pair < 2; ++pair) {
            cairo_save(cr);
            // A scale of -1 mirrors the wing, so one set of curves serves both sides. The save and
            // restore around each wing keep these scales from multiplying.
            cairo_scale(cr, side, 1);
            cairo_move_to(cr, 0, pair == 0 ? -s * 0.1 : s * 0.05);
            // The first pair is the upper wings and the second the lower ones, so on either side
            // the lower wing lies over the upper.
            if (pair == 0) {
                cairo_curve_to(cr, s * 0.4, -s * 0.75, s * 1.0, -s * 0.6, s * 0.95, -s * 0.15);
                cairo_curve_to(cr, s * 0.8, s * 0.05, s * 0.4, s * 0.1, 0, s * 0.05);
            } else {
                cairo_curve_to(cr, s * 0.6, s * 0.05, s * 0.75, s * 0.5, s * 0.35, s * 0.62);
                cairo_curve_to(cr, s * 0.15, s * 0.62, s * 0.05, s * 0.4, 0, s * 0.3);
            }
            cairo_close_path(cr);
            canvas.SetColor(wing);
            // The path has to survive this fill, because the stroke below uses it for the wing's
            // edge; a plain cairo_fill would clear it and leave nothing to outline.
            cairo_fill_preserve(cr);
            canvas.SetColor(edge);
            cairo_set_line_width(cr, std::max(1.5, s * 0.03));
            cairo_stroke(cr);
            canvas.SetColor(Mix(edge, Hex("#f0e8c8"), 0.6));
            cairo_arc(cr, pair == 0 ? s * 0.55 : s * 0.35, pair == 0 ? -s * 0.32 : s * 0.32,
                      s * 0.08, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    cairo_save(cr);
    cairo_scale(cr, s * 0.08, s * 0.4);
    // The circle's centre is 0.1 down in scaled units, so the body runs from -0.36 to 0.44 of s.
    // The feelers begin at -0.32, inside its upper end.
    cairo_arc(cr, 0, 0.1, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    canvas.SetColor(Mix(edge, Hex("#000000"), 0.3));
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(1.0, s * 0.015));
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 0, -s * 0.32);
        cairo_curve_to(cr, side * s * 0.1, -s * 0.5, side * s * 0.25, -s * 0.55, side * s * 0.3,
                       -s * 0.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Only the green moth glows. The translation has been undone by now, which is why the glow is
    // placed by r's own centre.
    if (green) {
        canvas.Glow(r.CentreX(), r.CentreY(), s * 1.4, Hex("#80ffb0", 0.18));
    }
}

void Window(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    Wood(canvas, random, Inset(r, -16, -16), 0.3);
    Gradient(canvas, r, Hex("#0c1428"), Hex("#26324e"));
    for (int star = 0; star < 40; ++star) {
        canvas.SetColor(Hex("#e9e6d0", random.Range(0.3, 0.9)));
        // Stars are kept to the upper 60% of the sky. Their brightness and position all come from
        // random, so changing their number alters the values that later painters get.
        cairo_arc(cr, random.Range(r.x, r.Right()), random.Range(r.y, r.y + r.h * 0.6), 1.6, 0,
                  2 * M_PI);
        cairo_fill(cr);
    }
    canvas.SetColor(Hex("#f0ecd8"));
    cairo_arc(cr, r.x + r.w * 0.7, r.y + r.h * 0.22, r.w * 0.06, 0, 2 * M_PI);
    cairo_fill(cr);
    canvas.Glow(r.x + r.w * 0.7, r.y + r.h * 0.22, r.w * 0.3, Hex("#a0b8ff", 0.35));
    canvas.SetColor(Hex("#2a1a10"));
    // The bars are painted after the sky, the stars and the moon with its halo, so they divide the
    // view into four panes and cover whatever falls behind them.
    cairo_rectangle(cr, r.CentreX() - 6, r.y, 12, r.h);
    cairo_rectangle(cr, r.x, r.CentreY() - 6, r.w, 12);
    cairo_fill(cr);
}

// Takes a bare rectangle rather than a Placed so that Curtain can call it for parts of the
// curtain, and in a rotated frame too.
void Folds(const ArtCanvas& canvas, const Px& r, Random& random) {
    cairo_t* cr = canvas.Cr();
    Gradient(canvas, r, Hex("#5a1a22"), Hex("#2a0a10"));
    for (double x = r.x + 20; x < r.Right(); x += random.Range(30, 60)) {
        canvas.SetColor(Hex("#000000", random.Range(0.15, 0.4)));
        cairo_rectangle(cr, x, r.y, random.Range(6, 16), r.h);
        cairo_fill(cr);
        canvas.SetColor(Hex("#d8707a", 0.08));
        // The light line starts at 18, past the widest dark fold of 16, and ends at 24, before the
        // next fold, which is at least 30 away. Changing one of the ranges can make them overlap.
        cairo_rectangle(cr, x + 18, r.y, 6, r.h);
        cairo_fill(cr);
    }
}

void Curtain(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    // The rod reaches down to 8 below the top of r, which is where the cloth begins in all
    // variants.
    Wood(canvas, random, {r.x - 18, r.y - 20, r.w + 36, 28}, -0.3);
    if (p.variant == Closed) {
        // Drawn shut over the window.
        Folds(canvas, {r.x, r.y + 8, r.w, r.h - 8}, random);
        return;
    }
    // Gathered to both sides; when loose the left one sags from its bracket.
    Folds(canvas, {r.x, r.y + 8, r.w * 0.22, r.h - 8}, random);
    Folds(canvas, {r.Right() - r.w * 0.22, r.y + 8, r.w * 0.22, r.h - 8}, random);
    if (p.variant == Loose) {
        cairo_save(cr);
        // The origin moves to the upper inner corner of the left curtain, hence the 0, 0 below.
        // Turning by 0.18, about 10 degrees clockwise, swings the lower end of this extra piece to
        // the left, over the gathered cloth.
        cairo_translate(cr, r.x + r.w * 0.22, r.y + 8);
        cairo_rotate(cr, 0.18);
        Folds(canvas, {0, 0, r.w * 0.22, r.h * 0.7}, random);
        cairo_restore(cr);
    }
    // The ties are painted over the folds, and only on a gathered curtain, as the closed one has
    // returned already.
    canvas.SetColor(Hex("#c8a050"));
    cairo_rectangle(cr, r.x, r.y + r.h * 0.55, r.w * 0.22, 14);
    cairo_rectangle(cr, r.Right() - r.w * 0.22, r.y + r.h * 0.55, r.w * 0.22, 14);
    cairo_fill(cr);
}

void Bolt(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    // The bracket that holds the curtain rod to the wall, with its big hex nut.
    Gradient(canvas, {r.x + r.w * 0.1, r.y + r.h * 0.35, r.w * 0.8, r.h * 0.3}, Hex("#6a6460"),
             Hex("#2a2624"), 8);
    const double nx = r.CentreX();
    const double ny = r.CentreY();
    const double nr = std::min(r.w, r.h) * 0.28;
    cairo_save(cr);
    cairo_translate(cr, nx, ny);
    // A loose nut is turned by 0.4, about 23 degrees. The rotation applies only while the outline
    // is built and is undone before it is filled and stroked.
    cairo_rotate(cr, p.variant == Loose ? 0.4 : 0.0);
    for (int corner = 0; corner < 6; ++corner) {
        // Corners lie 60 degrees apart: with a radius of 28 the first is at (28, 0) and the second
        // at about (14, 24.2).
        const double a = corner * M_PI / 3;
        if (corner == 0) {
            cairo_move_to(cr, nr * std::cos(a), nr * std::sin(a));
        } else {
            cairo_line_to(cr, nr * std::cos(a), nr * std::sin(a));
        }
    }
    cairo_close_path(cr);
    cairo_restore(cr);
    canvas.SetColor(Hex("#9a948c"));
    // Keeps the hexagon's path for the stroke that follows.
    cairo_fill_preserve(cr);
    canvas.SetColor(Hex("#2a2624"));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Brass(canvas, nx, ny, nr * 0.35);
}

void Matchbox(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    Shadow(canvas, r);
    const Px box = Inset(r, r.w * 0.1, r.h * 0.22);
    Gradient(canvas, box, Hex("#c8a040"), Hex("#8a5a18"), 6);
    // The striking strip takes the left 12% of the box, and the label starts at 0.35 to stay clear
    // of it.
    Gradient(canvas, {box.x, box.y, box.w * 0.12, box.h}, Hex("#3a2010"), Hex("#1a0e06"), 3);
    canvas.TextInRect("火柴", std::string(Serif) + " Bold 60", box.x + box.w * 0.35,
                      box.y + box.h * 0.25, box.w * 0.4, box.h * 0.5, Hex("#5a1c10"));
}

void SpecimenBoard(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    Wood(canvas, random, Inset(r, -18, -18), 0.3);
    Gradient(canvas, r, Hex("#9a8060"), Hex("#6a5438"), 4);
    canvas.Grain(random, r.x, r.y, r.w, r.h, Hex("#6a5a40", 0.15), 30);
    cairo_t* cr = canvas.Cr();
    // A pin and a paper label waiting for the moth.
    canvas.SetColor(Hex("#3a3a40"));
    cairo_arc(cr, r.CentreX(), r.CentreY(), 6, 0, 2 * M_PI);
    cairo_fill(cr);
    // The label is always 500 by 76, centred near the lower edge, so the board must be wider than
    // that. The writing starts 35 inside its left edge, with its baseline 54 below its top.
    Gradient(canvas, {r.CentreX() - 250, r.Bottom() - 110, 500, 76}, Hex("#f4ecd8"),
             Hex("#d8ccb0"));
    Handwrite(canvas, p.text, r.CentreX() - 215, r.Bottom() - 56, 44, Hex("#2a1a10"), random);
}

void ExitDoor(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    if (p.variant == Open) {
        // The frame is widened at the sides only, so it doesn't reach above or below r. The glow
        // comes last and spills over it.
        Wood(canvas, random, Inset(r, -18, 0), 0.4);
        Gradient(canvas, r, Hex("#f8e8c8"), Hex("#c8a878"));
        canvas.Glow(r.CentreX(), r.CentreY(), r.h * 0.7, Hex("#fff0d0", 0.5));
        return;
    }
    Wood(canvas, random, r, 0.2);
    Outline(canvas, Inset(r, r.w * 0.08, r.h * 0.05), Hex("#0b0603", 0.5), 4, 6);
}

void CloseMark(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    canvas.SetColor(Hex("#e8dcc0", 0.8));
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, r.x + 8, r.y + r.h * 0.3);
    cairo_line_to(cr, r.Right() - 8, r.y + r.h * 0.7);
    cairo_move_to(cr, r.Right() - 8, r.y + r.h * 0.3);
    cairo_line_to(cr, r.x + 8, r.y + r.h * 0.7);
    // Both lines are stroked in one go. The colour is translucent, and two separate strokes would
    // show a denser patch where they cross.
    cairo_stroke(cr);
}

void Rug(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    const Px& r = p.at;
    Gradient(canvas, r, Hex("#4a1a18"), Hex("#2a0c0a"), 10);
    Outline(canvas, Inset(r, 18, 12), Hex("#c8904a", 0.45), 6, 8);
    Outline(canvas, Inset(r, 40, 26), Hex("#1a3a3a", 0.6), 4, 8);
}

void Bed(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    Shadow(canvas, r);
    Wood(canvas, random, {r.x, r.y, r.w * 0.08, r.h}, 0.2);
    Gradient(canvas, {r.x + r.w * 0.06, r.y + r.h * 0.45, r.w * 0.94, r.h * 0.3}, Hex("#d8d0c0"),
             Hex("#9a9284"), 10);
    Gradient(canvas, {r.x + r.w * 0.1, r.y + r.h * 0.36, r.w * 0.22, r.h * 0.14}, Hex("#f0ece0"),
             Hex("#b8b0a0"), 14);
    // The blanket is painted after the mattress and the pillow so that it covers them from 0.34 of
    // the width onwards; the wooden rail then covers its lower edge.
    Gradient(canvas, {r.x + r.w * 0.34, r.y + r.h * 0.42, r.w * 0.66, r.h * 0.42}, Hex("#2a3a5a"),
             Hex("#141c30"), 12);
    Wood(canvas, random, {r.x + r.w * 0.06, r.y + r.h * 0.75, r.w * 0.94, r.h * 0.12}, 0.1);
}

void Panel(const ArtCanvas& canvas, const Placed& p, Random& random) {
    Wood(canvas, random, p.at, 0.1);
}

void Caption(const ArtCanvas& canvas, const Placed& p, Random& random) {
    (void)random;
    // The font size is 60% of the height, cut to a whole number. PainterOf also falls back to this
    // painter.
    canvas.Text(p.text, std::string(Serif) + " " + std::to_string(int(p.at.h * 0.6)),
                p.at.CentreX(), p.at.CentreY(), Hex("#e8dcc0", 0.85));
}

// A long sheet of pale paper laid along the turned rectangle, for writing to stand on.
void StoryPaper(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_translate(cr, r.CentreX(), r.CentreY());
    // The angle comes from the hotspot constants, so the paper turns with whatever else is placed
    // by them. The origin is the centre of r, which makes it the pivot.
    cairo_rotate(cr, hotspot::CabinetStoryTurnDegrees * M_PI / 180.0);
    // Measured from the centre, with margins of 40 at the ends and 30 above and below: 600 by 200
    // gives {-340, -130, 680, 260}.
    const Px sheet{-r.w * 0.5 - 40, -r.h * 0.5 - 30, r.w + 80, r.h + 60};
    CastShadow(canvas, sheet, 10, 12);
    Gradient(canvas, sheet, Hex("#f3e9d2"), Hex("#e2d3b2"), 4);
    canvas.Grain(random, sheet.x, sheet.y, sheet.w, sheet.h, Hex("#b8a070", 0.12), 10);
    // The same darker band, 18 wide, is put at either end and stands out 6 above and below the
    // sheet, like a rolled edge.
    for (const double end : {sheet.x, sheet.Right() - 18}) {
        Gradient(canvas, {end, sheet.y - 6, 18, sheet.h + 12}, Hex("#c8b48a"), Hex("#8a7450"), 8);
    }
    cairo_restore(cr);
}

// Lines cut into brass: a small picture of the painting that keeps a lock wheel's digit.
void Engraving(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    canvas.SetColor(Hex("#2a1a04", 0.9));
    cairo_set_line_width(cr, 3);
    // No painter sets the line cap back; the restore in PaintThing does that for whatever is
    // painted next.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Outline(canvas, r, Hex("#2a1a04", 0.9), 3, 4);
    // The margin keeps the picture clear of the border, and all the curves below are fractions of
    // this inner rectangle.
    const Px in = Inset(r, r.w * 0.14, r.h * 0.16);
    cairo_new_path(cr);
    switch (p.variant) {
        case Landscape:
            cairo_move_to(cr, in.x, in.Bottom());
            cairo_line_to(cr, in.x + in.w * 0.35, in.y + in.h * 0.35);
            cairo_line_to(cr, in.x + in.w * 0.55, in.y + in.h * 0.65);
            cairo_line_to(cr, in.x + in.w * 0.75, in.y + in.h * 0.45);
            cairo_line_to(cr, in.Right(), in.Bottom());
            cairo_stroke(cr);
            cairo_new_path(cr);
            // The centre and the radius are both 0.12 of the height, so the disc just touches the
            // top of the picture.
            cairo_arc(cr, in.x + in.w * 0.8, in.y + in.h * 0.12, in.h * 0.12, 0, 2 * M_PI);
            cairo_stroke(cr);
            break;
        case StillLife:
            cairo_move_to(cr, in.x + in.w * 0.35, in.y);
            cairo_line_to(cr, in.x + in.w * 0.65, in.y);
            cairo_curve_to(cr, in.x + in.w * 0.65, in.y + in.h * 0.3, in.Right(), in.y + in.h * 0.5,
                           in.x + in.w * 0.8, in.Bottom());
            cairo_line_to(cr, in.x + in.w * 0.2, in.Bottom());
            cairo_curve_to(cr, in.x, in.y + in.h * 0.5, in.x + in.w * 0.35, in.y + in.h * 0.3,
                           in.x + in.w * 0.35, in.y);
            cairo_stroke(cr);
            break;
        case FireArt:
            cairo_move_to(cr, in.CentreX(), in.y);
            cairo_curve_to(cr, in.Right(), in.y + in.h * 0.45, in.Right(), in.Bottom(),
                           in.CentreX(), in.Bottom());
            cairo_curve_to(cr, in.x, in.Bottom(), in.x, in.y + in.h * 0.5, in.x + in.w * 0.35,
                           in.y + in.h * 0.3);
            cairo_curve_to(cr, in.x + in.w * 0.4, in.y + in.h * 0.5, in.x + in.w * 0.5,
                           in.y + in.h * 0.3, in.CentreX(), in.y);
            cairo_stroke(cr);
            // The inner tongue and the wick it rises from.
            cairo_move_to(cr, in.CentreX(), in.y + in.h * 0.45);
            cairo_curve_to(cr, in.x + in.w * 0.7, in.y + in.h * 0.7, in.x + in.w * 0.6, in.Bottom(),
                           in.CentreX(), in.Bottom());
            cairo_stroke(cr);
            break;
        default:
            // Variants without a case end up here. This one is the ordinary brown moth, filled in
            // its own colours, and doesn't use the ink and line width set above.
            Moth(canvas, {Thing::Moth, in, BrownMothArt}, random);
    }
}

// A card propped by the heater: the four buttons as a diamond, each numbered in the order
// they are pressed.
void HeaterNote(const ArtCanvas& canvas, const Placed& p, Random& random) {
    const Px& r = p.at;
    cairo_t* cr = canvas.Cr();
    CastShadow(canvas, r, 8, 10);
    Gradient(canvas, r, Hex("#f3e9d2"), Hex("#dccba6"), 4);
    const Rgb ink = Hex("#2a1a10");
    Handwrite(canvas, "烧水：依次按", r.x + 24, r.y + 44, 30, ink, random);
    // The diamond's points as the heater has them: right, lower, upper, left.
    constexpr std::array<std::pair<double, double>, 4> points{
        {{0.72, 0.62}, {0.5, 0.84}, {0.5, 0.4}, {0.28, 0.62}}};
    constexpr std::array<const char*, 4> numbers{"1", "2", "3", "4"};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = r.x + r.w * points[i].first;
        const double y = r.y + r.h * points[i].second;
        canvas.SetColor(ink);
        cairo_set_line_width(cr, 2.5);
        // cairo_arc draws a line from the current point if there is one, so the path is cleared to
        // keep the ring free of a tail.
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 22, 0, 2 * M_PI);
        cairo_stroke(cr);
        // Handwriting is placed by its left end and baseline, so the digit is moved 9 left and 11
        // down to sit in the middle of the ring of radius 22.
        Handwrite(canvas, numbers[i], x - 9, y + 11, 30, ink, random);
    }
}

using Painter = void (*)(const ArtCanvas&, const Placed&, Random&);

// The case labels and the functions share their names without clashing because the labels are
// qualified with Thing. A new object needs a painter with the common signature and a case here;
// the switch has no default, so compilers that check enum switches can point out a missing one.
Painter PainterOf(Thing thing) {
    switch (thing) {
        case Thing::Cabinet:
            return Cabinet;
        case Thing::Drawer:
            return Drawer;
        case Thing::Book:
            return Book;
        case Thing::Door:
            return Door;
        case Thing::Lamp:
            return Lamp;
        case Thing::Mirror:
            return Mirror;
        case Thing::Washstand:
            return Washstand;
        case Thing::DoorLock:
            return DoorLock;
        case Thing::Screwdriver:
            return Screwdriver;
        case Thing::SinkInterior:
            return SinkInterior;
        case Thing::SinkDoor:
            return SinkDoor;
        case Thing::Screw:
            return Screw;
        case Thing::Key:
            return Key;
        case Thing::Tap:
            return Tap;
        case Thing::Desk:
            return Desk;
        case Thing::Painting:
            return Painting;
        case Thing::SpecimenTable:
            return SpecimenTable;
        case Thing::Pitcher:
            return Pitcher;
        case Thing::Kettle:
            return Kettle;
        case Thing::HeaterPlate:
            return HeaterPlate;
        case Thing::Bookshelf:
            return Bookshelf;
        case Thing::Sideboard:
            return Sideboard;
        case Thing::SideboardDrawer:
            return SideboardDrawer;
        case Thing::SideboardDoor:
            return SideboardDoor;
        case Thing::Wrench:
            return Wrench;
        case Thing::DigitWheel:
            return DigitWheel;
        case Thing::Shelf:
            return Shelf;
        case Thing::Candle:
            return Candle;
        case Thing::Holder:
            return Holder;
        case Thing::Moth:
            return Moth;
        case Thing::Window:
            return Window;
        case Thing::Curtain:
            return Curtain;
        case Thing::Bolt:
            return Bolt;
        case Thing::Matchbox:
            return Matchbox;
        case Thing::SpecimenBoard:
            return SpecimenBoard;
        case Thing::ExitDoor:
            return ExitDoor;
        case Thing::CloseMark:
            return CloseMark;
        case Thing::Rug:
            return Rug;
        case Thing::Bed:
            return Bed;
        case Thing::Panel:
            return Panel;
        case Thing::Caption:
            return Caption;
        case Thing::StoryPaper:
            return StoryPaper;
        case Thing::Engraving:
            return Engraving;
        case Thing::HeaterNote:
            return HeaterNote;
    }
    // A value that matches no case is drawn as a caption, so its text appears and the caller never
    // receives a null pointer.
    return Caption;
}

}  // namespace

// The one way into these painters from outside. The save and restore give back the transform,
// colour, line width and line cap that a painter changed, but cairo doesn't include the path in
// them, so a painter has to finish with a fill or stroke. There is no clip: shadows, frames and
// glows may spread beyond placed.at, which makes the order of calls matter.
void PaintThing(const ArtCanvas& canvas, const Placed& placed, Random& random) {
    cairo_save(canvas.Cr());
    PainterOf(placed.thing)(canvas, placed, random);
    cairo_restore(canvas.Cr());
}

}  // namespace qm::pages
