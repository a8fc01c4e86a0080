// Her writing room: the wide view at night and at dawn, the desk, the lampshade, the window.
#include <cmath>

#include "FilmPaint.h"
#include "FilmShots.h"
#include "Moth.h"

namespace qm::film {
namespace {

using art::Hex;
using art::Mix;
using art::Rgb;

// Room and PaintDesk both draw their lamp glows from this colour through WithAlpha, so the light
// keeps one hue from shot to shot.
const Rgb LampLight = Hex("#ffb35c");
const Rgb Ink = Hex("#2b2118");

// The room's light: `day` 0 at night to 1 in the morning sun; `lamp` how lit the desk lamp is.
struct RoomLight {
    // PaintRoomAtNight fills this struct by position, so reordering the fields would silently
    // change what its bare numbers mean. PaintDawn sets them by name.
    double day = 0.0;
    double lamp = 1.0;
    // Scales the opacity of the rain; at 0 nothing is drawn.
    double rain = 0.0;
    double clockMinutes = 110.0;  // stopped at ten to two
    // Room passes this to Rain alone, so it moves nothing but the streaks.
    double time = 0.0;
};

// Works out each streak from its index and the time and keeps nothing between calls, so a frame
// can be painted without painting the ones before it.
void Rain(cairo_t* cr, double x, double y, double w, double h, double amount, double time,
          int streaks) {
    if (amount <= 0.0) {
        return;
    }
    // Streaks enter from above the rectangle and leave below it, so the clip has to cut them at
    // the edges. The restore at the end lifts the clip and the round line cap.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < streaks; ++i) {
        const double speed = 0.9 + 0.6 * Scatter(i, 3);
        const double length = 0.05 + 0.08 * Scatter(i, 4);
        // Position of the streak's lower end as a share of the height. It wraps at 1 + length, not
        // at 1, so the jump back happens out of sight: with length 0.1 the lower end reaches 1.1
        // just as the upper end passes 1.0, and it restarts at 0 with the whole streak above the
        // top. A speed of 1.2 falls 0.6 of the height each second.
        const double along = std::fmod(Scatter(i, 2) + time * speed * 0.5, 1.0 + length);
        const double sx = x + Scatter(i, 1) * w;
        cairo_move_to(cr, sx, y + (along - length) * h);
        cairo_line_to(cr, sx + 2, y + along * h);
        SetColour(cr, {0.7, 0.78, 0.9, 0.28 * amount * (0.5 + 0.5 * Scatter(i, 5))});
        cairo_set_line_width(cr, 1.2 + Scatter(i, 6));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The sky seen through a window: night blue to dawn gold, with the sun rising over the hills.
void Sky(cairo_t* cr, double x, double y, double w, double h, double day) {
    const Rgb top = Mix(Hex("#05070f"), Hex("#6f93c4"), day);
    const Rgb bottom = Mix(Hex("#0e1428"), Hex("#f5b878"), day);
    VerticalSky(cr, x, y, w, h, top, bottom);
    // The sun takes no part until day passes 0.35, so the night view and the first grey stay
    // sunless.
    const double rise = Ease(day, 0.35, 1.0);
    if (rise > 0.0) {
        // Near rise 0 the centre lies 0.95 of the way down, behind the hills painted afterwards;
        // at rise 1 it stands at half height. In Room's window, 300 tall from y 110, that is y
        // 260.
        const double sunY = y + h * (0.95 - 0.45 * rise);
        Glow(cr, x + w * 0.45, sunY, h * 0.8, Hex("#ffd79a", 0.55 * rise));
        Ellipse(cr, x + w * 0.45, sunY, h * 0.07, h * 0.07);
        SetColour(cr, Hex("#fff3d2", rise));
        cairo_fill(cr);
    }
    // Hills, dark at night, green-grey at dawn.
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + h * 0.8);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.68, x + w * 0.55, y + h * 0.9, x + w, y + h * 0.74);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    SetColour(cr, Mix(Hex("#05070b"), Hex("#56664f"), day));
    cairo_fill(cr);
}

// Draws only the wood and leaves the panes untouched, so the view must be painted first; the frame
// then covers its edges.
void WindowFrame(cairo_t* cr, double x, double y, double w, double h, double bar, const Rgb& wood) {
    SetColour(cr, wood);
    // Under the even-odd rule the inner rectangle becomes a hole in the outer one. With the
    // winding rule the wood would cover the whole window.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, x - bar, y - bar, w + 2 * bar, h + 2 * bar);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    // The fill rule belongs to the context and there is no save here, so it is put back by hand
    // for the fills that follow.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    FillRect(cr, x + w / 2 - bar / 2, y, bar, h, wood);
    FillRect(cr, x, y + h / 2 - bar / 2, w, bar, wood);
}

// Takes minutes past twelve and turns them into both hands, so a caller moves the clock with a
// single number.
void Clock(cairo_t* cr, double x, double y, double radius, double minutes, const Rgb& face) {
    Ellipse(cr, x, y, radius + 5, radius + 5);
    SetColour(cr, face.Scaled(0.45));
    cairo_fill(cr);
    Ellipse(cr, x, y, radius, radius);
    SetColour(cr, face);
    cairo_fill(cr);
    const Rgb hands = face.Scaled(0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int mark = 0; mark < 12; ++mark) {
        const double a = mark * M_PI / 6;
        // Angles run clockwise from twelve: sine gives x, and cosine is subtracted because y grows
        // downwards.
        cairo_move_to(cr, x + std::sin(a) * radius * 0.8, y - std::cos(a) * radius * 0.8);
        cairo_line_to(cr, x + std::sin(a) * radius * 0.9, y - std::cos(a) * radius * 0.9);
    }
    SetColour(cr, hands);
    cairo_set_line_width(cr, 2);
    // The twelve marks were gathered as separate pieces of one path, so a single stroke draws them
    // all.
    cairo_stroke(cr);
    // A full turn is 720 minutes, so the hour hand creeps between the marks: 110 minutes gives 55
    // degrees, just short of two.
    const double hour = minutes / 720.0 * 2 * M_PI;
    // Only the minutes within the hour count here: 110 leaves 50, which is 300 degrees, the ten on
    // the dial.
    const double minute = std::fmod(minutes, 60.0) / 60.0 * 2 * M_PI;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::sin(hour) * radius * 0.5, y - std::cos(hour) * radius * 0.5);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::sin(minute) * radius * 0.78, y - std::cos(minute) * radius * 0.78);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The wide view of her room, from the door.
void Room(const titleart::Sheet& sheet, const RoomLight& light) {
    // Paints from back to front, since later fills cover earlier ones. The line settings changed
    // along the way are not put back here; both callers wrap the call in a save and restore, which
    // also ends their camera move.
    cairo_t* cr = sheet.Cr();
    const double day = light.day;
    VerticalSky(cr, 0, 0, Width, 540, Mix(Hex("#120f17"), Hex("#b9a385"), day),
                Mix(Hex("#1b1620"), Hex("#9c876a"), day));
    VerticalSky(cr, 0, 540, Width, 180, Mix(Hex("#120d0d"), Hex("#6e4c34"), day),
                Mix(Hex("#080606"), Hex("#4b3222"), day));
    FillRect(cr, 0, 532, Width, 10, Mix(Hex("#0d0a0a"), Hex("#5a3e2a"), day));

    // The window and its curtains.
    Sky(cr, 790, 110, 260, 300, day);
    // Goes between the sky and the frame, so the rain falls outside and the bars cross in front of
    // it.
    Rain(cr, 790, 110, 260, 300, light.rain, light.time, 70);
    WindowFrame(cr, 790, 110, 260, 300, 12, Mix(Hex("#1a120d"), Hex("#6b4a31"), day));
    FillRect(cr, 770, 416, 300, 14, Mix(Hex("#1f1610"), Hex("#7a5538"), day));
    for (const double side : {0.0, 1.0}) {
        const double cx = side == 0.0 ? 705 : 1075;
        cairo_rectangle(cr, cx, 80, 60, 440);
        cairo_pattern_t* folds = cairo_pattern_create_linear(cx, 0, cx + 60, 0);
        for (int f = 0; f <= 4; ++f) {
            // Odd stops are darkened to 0.7, which puts two dark folds at a quarter and three
            // quarters of each curtain's width.
            const Rgb tone = Mix(Hex("#2a0d10"), Hex("#8e3a34"), day).Scaled(f % 2 ? 0.7 : 1.0);
            cairo_pattern_add_color_stop_rgb(folds, f / 4.0, tone.r, tone.g, tone.b);
        }
        cairo_set_source(cr, folds);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this gives up only the one made
        // above.
        cairo_pattern_destroy(folds);
    }
    // Lilies on the sill.
    FillRect(cr, 955, 372, 22, 44, Mix(Hex("#1b2a30", 0.8), Hex("#bcd7de", 0.7), day));
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 966, 378);
        cairo_line_to(cr, 950 + i * 16, 335 + (i % 2) * 12);
        SetColour(cr, Mix(Hex("#0f1a10"), Hex("#4f7a3a"), day));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The last argument follows the stronger of daylight and lamp rather than their sum: 0.32
        // at night with the lamp lit, 1.0 in full morning.
        Lily(cr, 950 + i * 16, 335 + (i % 2) * 12, 12, i * 0.4,
             0.2 + 0.8 * std::max(day, 0.15 * light.lamp));
    }

    Clock(cr, 470, 190, 42, light.clockMinutes, Mix(Hex("#3a3226"), Hex("#efe4c8"), day));

    // The bed on the right.
    FillRect(cr, 1120, 380, 160, 120, Mix(Hex("#150e0c"), Hex("#5e3f2b"), day));
    FillRect(cr, 1100, 470, 180, 80, Mix(Hex("#1c1a22"), Hex("#c8c0b2"), day));
    FillRect(cr, 1100, 548, 180, 60, Mix(Hex("#0f0b0b"), Hex("#4a3122"), day));

    // The desk and the lamp.
    const Rgb wood = Mix(Hex("#1a110c"), Hex("#5c3c27"), day);
    FillRect(cr, 90, 455, 480, 20, wood.Scaled(1.3));
    FillRect(cr, 110, 475, 440, 120, wood);
    for (int d = 0; d < 3; ++d) {
        FillRect(cr, 130 + d * 140, 495, 120, 80, wood.Scaled(1.15));
        FillRect(cr, 180 + d * 140, 530, 20, 6, Hex("#b08a4a", 0.6 + 0.3 * day));
    }
    FillRect(cr, 110, 595, 18, 70, wood.Scaled(0.8));
    FillRect(cr, 532, 595, 18, 70, wood.Scaled(0.8));
    // Both glows come after the desk so that the light falls on it, and before the lamp itself so
    // that its shape stays clear. They fade out as lamp goes to 0.
    Glow(cr, 180, 345, 560, LampLight.WithAlpha(0.5 * light.lamp));
    Glow(cr, 200, 462, 220, LampLight.WithAlpha(0.35 * light.lamp));
    Ellipse(cr, 180, 452, 40, 8);
    SetColour(cr, Hex("#3c2a1a"));
    cairo_fill(cr);
    FillRect(cr, 177, 340, 6, 112, Hex("#4a3522"));
    titleart::PolygonPath(cr, {{150, 290}, {210, 290}, {240, 348}, {120, 348}});
    // The inner mix is the unlit shade under the current daylight; the outer one carries it
    // towards the lit colour, so a fully lit lamp looks the same at any hour.
    SetColour(cr, Mix(Mix(Hex("#3a2a1c"), Hex("#d9c9a8"), day), Hex("#ffd08a"), light.lamp));
    cairo_fill(cr);

    // The light of the risen sun, thrown from the window across the floor.
    if (day > 0.0) {
        // The additive operator must not reach later drawing, so it lives inside its own save and
        // restore.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        // The far edge of the patch moves by slide and the near edge by twice that, so the beam
        // leans as the sun climbs. At day 1 the top corners have moved 80 to the left and the
        // bottom ones 160.
        const double slide = 80 * day;
        titleart::PolygonPath(cr, {{800 - slide, 545},
                                   {1040 - slide, 545},
                                   {900 - 2 * slide, 720},
                                   {560 - 2 * slide, 720}});
        // Stays invisible until day passes 0.4, shortly after Sky starts to raise the sun at 0.35.
        SetColour(cr, Hex("#ffcf8a", 0.3 * Ease(day, 0.4, 1.0)));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

}  // namespace

void PaintRoomAtNight(const titleart::Sheet& sheet, double t, const FilmStory&, Ending) {
    cairo_t* cr = sheet.Cr();
    cairo_save(cr);
    Push(cr, 1.0 + 0.04 * t / 7.0, 640, 360);
    Room(sheet, {0.0, 1.0, 1.0, 110.0, t});
    // Drawn inside the same save as the room, so the moth grows with the slow zoom and stays on
    // the lampshade. PaintDesk and PaintMothWakes show it with the same folded openness, 0.12.
    titleart::DrawMoth(sheet, {208, 300, 0.3, 11, 0.12, 0.8});
    cairo_restore(cr);
}

void PaintDesk(const titleart::Sheet& sheet, double t, const FilmStory&, Ending) {
    cairo_t* cr = sheet.Cr();
    cairo_save(cr);
    // The picture slides left by 12 units a second. The backgrounds reach 100 beyond each side,
    // which covers the right edge until t is about 8.3.
    cairo_translate(cr, -12 * t, 0);
    VerticalSky(cr, -100, 0, Width + 200, 430, Hex("#1d1512"), Hex("#2a1d15"));
    VerticalSky(cr, -100, 420, Width + 200, 300, Hex("#4a2e1b"), Hex("#23150d"));
    Glow(cr, 980, 300, 760, LampLight.WithAlpha(0.55));
    // The diary, open at her last entry.
    const Rgb page = Hex("#eadcbf");
    titleart::PolygonPath(cr, {{180, 470}, {560, 452}, {572, 690}, {150, 702}});
    SetColour(cr, page.Scaled(0.92));
    cairo_fill(cr);
    titleart::PolygonPath(cr, {{560, 452}, {930, 470}, {962, 702}, {572, 690}});
    SetColour(cr, page);
    cairo_fill(cr);
    FillRect(cr, 558, 452, 6, 240, Hex("#000000", 0.18));
    cairo_save(cr);
    cairo_translate(cr, 200, 488);
    // Each page's writing is turned a little to follow the slant of that page; the right one leans
    // the other way.
    cairo_rotate(cr, -0.035);
    Writing hand{"Noto Serif CJK SC", 27, Ink};
    Write(cr, "三月二十八日　夜，雨", hand, 0, 0, true);
    hand.pixels = 22;
    const char* left[] = {"她今天走了，没有回头。", "窗边的百合还开着，",
                          "我不知道该不该给它们换水。"};
    for (int line = 0; line < 3; ++line) {
        Write(cr, left[line], hand, 0, 56 + line * 42, true);
    }
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 600, 500);
    cairo_rotate(cr, 0.03);
    Writing right{"Noto Serif CJK SC", 22, Ink};
    const char* lines[] = {"一只飞蛾落在灯罩上，", "翅膀合得紧紧的，", "像在等一盏不会熄的灯。"};
    for (int line = 0; line < 3; ++line) {
        Write(cr, lines[line], right, 0, line * 42, true);
    }
    cairo_restore(cr);
    // Her pen, laid across the page.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 660, 660);
    cairo_line_to(cr, 900, 600);
    SetColour(cr, Hex("#1a1410"));
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    cairo_move_to(cr, 900, 600);
    cairo_line_to(cr, 930, 592);
    SetColour(cr, Hex("#c9a14e"));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The lamp, and the moth asleep on its shade.
    FillRect(cr, 972, 250, 16, 220, Hex("#3e2b1b"));
    Ellipse(cr, 980, 470, 90, 18);
    SetColour(cr, Hex("#2e2015"));
    cairo_fill(cr);
    titleart::PolygonPath(cr, {{880, 60}, {1080, 60}, {1150, 250}, {810, 250}});
    // The gradient spans the shade's lower edge, 810 to 1150, and is brightest in the middle,
    // which makes the flat shape look round.
    cairo_pattern_t* shade = cairo_pattern_create_linear(810, 0, 1150, 0);
    cairo_pattern_add_color_stop_rgb(shade, 0, 0.85, 0.6, 0.32);
    cairo_pattern_add_color_stop_rgb(shade, 0.5, 1.0, 0.84, 0.55);
    cairo_pattern_add_color_stop_rgb(shade, 1, 0.8, 0.55, 0.3);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    titleart::DrawMoth(sheet, {1010, 150, 0.35, 30, 0.12, 0.9});
    cairo_restore(cr);
}

void PaintMothWakes(const titleart::Sheet& sheet, double t, const FilmStory&, Ending) {
    cairo_t* cr = sheet.Cr();
    cairo_rectangle(cr, 0, 0, Width, Height);
    cairo_pattern_t* fabric = cairo_pattern_create_radial(640, 380, 40, 640, 380, 900);
    cairo_pattern_add_color_stop_rgb(fabric, 0, 1.0, 0.86, 0.58);
    cairo_pattern_add_color_stop_rgb(fabric, 0.6, 0.86, 0.56, 0.28);
    cairo_pattern_add_color_stop_rgb(fabric, 1, 0.45, 0.24, 0.1);
    cairo_set_source(cr, fabric);
    cairo_fill(cr);
    cairo_pattern_destroy(fabric);
    for (int seam = 0; seam < 9; ++seam) {
        cairo_move_to(cr, 80 + seam * 140, 0);
        cairo_line_to(cr, 40 + seam * 150, Height);
        SetColour(cr, Hex("#7a4a22", 0.18));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Asleep, two slow openings of the wings, then flight.
    double openness = 0.12;
    // Each opening is half a sine wave 1.2 seconds long, so it leaves from 0.12 and returns to it
    // without a jump. The wings are fully open at 1.6 and 3.1.
    for (const double start : {1.0, 2.5}) {
        if (t > start && t < start + 1.2) {
            openness = 0.12 + 0.88 * std::sin(M_PI * (t - start) / 1.2);
        }
    }
    titleart::MothPose pose{640, 400, 0.0, 170, openness, 0.9};
    if (t > 4.2) {
        // Squaring the time since take-off makes the moth leave from rest: one second in, it has
        // moved 150 right and 170 up.
        const double f = t - 4.2;
        pose.x += f * f * 150;
        pose.y -= f * f * 170;
        pose.heading = 0.5 * Clamp01(f);
        pose.halfSpan *= 1.0 + 0.25 * f;
        // Nine beats a second between 0.1 and 1.0. Take-off at 4.2 falls 37.8 beats in, where the
        // formula gives about 0.12, so flight begins from the folded pose. Changing either number
        // breaks that join.
        pose.openness = 0.55 + 0.45 * std::sin(2 * M_PI * 9 * t);
    }
    // Its shadow on the lit shade, beneath it.
    Ellipse(cr, pose.x + 14, pose.y + 24, pose.halfSpan * pose.openness * 0.9, pose.halfSpan * 0.5);
    // The clamp holds the shadow at full strength until take-off, then lets it fade over one
    // second, gone at 5.2.
    SetColour(cr, Hex("#3a1e0c", 0.22 * Clamp01(1.0 - (t - 4.2))));
    cairo_fill(cr);
    titleart::DrawMoth(sheet, pose);
}

void PaintWindowAtNight(const titleart::Sheet& sheet, double t, const FilmStory&, Ending) {
    cairo_t* cr = sheet.Cr();
    FillRect(cr, 0, 0, Width, Height, Hex("#0b0908"));
    const double blue = Ease(t, 1.0, 7.0);
    VerticalSky(cr, 250, 40, 780, 640, Mix(Hex("#020308"), Hex("#13224a"), blue),
                Mix(Hex("#080c18"), Hex("#34497a"), blue));
    for (int star = 0; star < 40; ++star) {
        Ellipse(cr, 250 + Scatter(star, 11) * 780, 40 + Scatter(star, 12) * 380, 1.3, 1.3);
        // The stars come out from 3.0 to 5.5, overlapping the end of the rain, which thins from
        // 0.5 to 4.5.
        SetColour(cr, Hex("#dfe6ff", (0.3 + 0.5 * Scatter(star, 13)) * Ease(t, 3.0, 5.5)));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 250, 680);
    cairo_curve_to(cr, 450, 560, 700, 640, 1030, 570);
    cairo_line_to(cr, 1030, 680);
    cairo_close_path(cr);
    SetColour(cr, Hex("#030406"));
    cairo_fill(cr);
    // Once the easing is complete the amount is 0 and Rain returns at once.
    Rain(cr, 250, 40, 780, 640, 1.0 - Ease(t, 0.5, 4.5), t, 160);
    // Drops left on the glass after the rain.
    for (int drop = 0; drop < 50; ++drop) {
        Ellipse(cr, 250 + Scatter(drop, 21) * 780, 40 + Scatter(drop, 22) * 640, 3, 4);
        SetColour(cr, Hex("#9fb2d8", 0.25 * (1.0 - Ease(t, 4.0, 7.0))));
        cairo_fill(cr);
    }
    WindowFrame(cr, 250, 40, 780, 640, 22, Hex("#1c130d"));
    // The moth flies in from the dark and settles on the glass.
    const double arrive = Ease(t, 0.0, 1.8);
    // The start, 60 left of the picture, equals the moth's half span, so it enters from outside
    // the edge. After 1.8 it rests with the openness given here.
    titleart::MothPose pose{Lerp(-60, 790, arrive), Lerp(260, 470, arrive), -0.25, 60, 0.35, 0.1};
    if (t < 1.8) {
        pose.openness = 0.5 + 0.5 * std::sin(2 * M_PI * 8 * t);
    }
    // Comes after the window frame, so the bars never hide the moth.
    titleart::DrawMoth(sheet, pose);
}

void PaintDawn(const titleart::Sheet& sheet, double t, const FilmStory&, Ending) {
    cairo_t* cr = sheet.Cr();
    cairo_save(cr);
    // Pulls back from 1.04 to 1.0 over eight seconds, starting at the zoom PaintRoomAtNight
    // reaches at t 7.
    Push(cr, 1.04 - 0.04 * t / 8.0, 640, 360);
    RoomLight light;
    // It opens already on the first grey of the morning.
    light.day = 0.2 + 0.8 * Ease(t, 0.0, 6.5);
    // The lamp goes out between 3.8 and 4.3, well after daylight has begun to rise.
    light.lamp = 1.0 - Ease(t, 3.8, 4.3);
    light.rain = 0.0;
    // The maximum keeps the clock stopped until 5.0; then it runs six minutes a second, so at 8.0
    // it shows 128 minutes, eight past two.
    light.clockMinutes = 110.0 + std::max(0.0, t - 5.0) * 6.0;
    light.time = t;
    Room(sheet, light);
    cairo_restore(cr);
}

}  // namespace qm::film
