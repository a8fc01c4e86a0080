// The title painting: a writer's room at night, lit by one candle on the desk, the window
// open on a moonlit town. The left third stays dark and calm for the title and the menu.
#include <cmath>

#include "Painters.h"
#include "Sheet.h"

namespace qm::titleart {
namespace {

// Builds the scene back to front on one sheet, so that later shapes hide the parts of earlier ones
// that lie behind them. The painters share the sheet's cairo context with its path, colour, line
// width and operator, so a painter that changes the operator, fill rule or transform has to put it
// back before the next one runs. Positions are absolute pixels, and painters whose shapes meet
// repeat the same numbers. Irregular detail comes from Hash and Noise calls keyed by index or
// position. The result is saved as a PNG, and the caption's extent goes back to the caller.
constexpr int Width = 1920;
constexpr int Height = 1080;
// The dish, wax, glow and dust motes take their x from FlameX. FlameY moves just the flame, its
// light and the motes: the wax top at 612 and the wick tip at 592 are fixed numbers.
// MothFlipBook.cpp holds the same pair for warming the moth, so the two copies have to change
// together.
constexpr double FlameX = 1120.0;
constexpr double FlameY = 548.0;
// Far and near edges of the desk top. The wall's gradient also ends at DeskBack.
constexpr double DeskBack = 742.0;
constexpr double DeskFront = 862.0;

// Works on a path the caller has already laid down. Callers start their next shape straight
// afterwards without a fill of their own, so they count on this call to paint the path and clear
// it.
void VerticalShade(cairo_t* cr, double top, double bottom, const art::Rgb& from,
                   const art::Rgb& to) {
    Shade(cr, 0.0, top, 0.0, bottom, from, to);
}

// Faint damask wallpaper over a dark gradient, mottled by age.
void PaintWall(const Sheet& sheet) {
    cairo_surface_t* surface = sheet.Surface();
    // Cairo may still hold pending drawing for the surface, so it has to be flushed before the
    // pixels are touched directly.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const art::Rgb top = art::Hex("#0E0A08");
    const art::Rgb bottom = art::Hex("#22170F");
    for (int y = 0; y < Height; ++y) {
        // The ratio is capped at 1 because rows go on below the desk's back edge: y = 371 mixes
        // the two colours half and half, and from y = 742 down the bottom colour stays.
        const art::Rgb base = art::Mix(top, bottom, std::min(1.0, y / DeskBack));
        for (int x = 0; x < Width; ++x) {
            const double mottle = 0.86 + 0.28 * Noise(x / 140.0, y / 140.0, 7);
            // The sixth power shrinks the cosine product to small separate spots: a product of 0.5
            // drops to about 0.016. Adding half of x to y staggers the columns. The spot at (0, 0)
            // has its neighbour at (64, 64), since 64 + 32 = 96 completes a half-turn of the
            // second cosine.
            const double motif = std::pow(
                std::fabs(std::cos(M_PI * x / 64.0) * std::cos(M_PI * (y + 0.5 * x) / 96.0)), 6.0);
            // A slightly lighter stripe three pixels wide, at x = 0 to 2 of each 128-pixel
            // stretch.
            const double stripe = std::fmod(x, 128.0) < 3.0 ? 0.05 : 0.0;
            const double light = mottle + 0.09 * motif + stripe;
            unsigned char* pixel = data + y * stride + x * 4;
            // Bytes run blue, green, red, alpha, as a little-endian machine stores cairo's 32-bit
            // pixels. The cap at 255 matters because the light factor can exceed 1, and converting
            // a larger double to a byte is undefined. With alpha at 255 the colours need no
            // premultiplying.
            pixel[0] = static_cast<unsigned char>(std::min(255.0, base.b * light * 255.0));
            pixel[1] = static_cast<unsigned char>(std::min(255.0, base.g * light * 255.0));
            pixel[2] = static_cast<unsigned char>(std::min(255.0, base.r * light * 255.0));
            pixel[3] = 255;
        }
    }
    // Tells cairo that the pixels changed behind its back; otherwise later drawing could work from
    // a stale copy.
    cairo_surface_mark_dirty(surface);
}

void PaintWainscot(const Sheet& sheet) {
    cairo_t* cr = sheet.Cr();
    cairo_rectangle(cr, 0, 706, 640, 230);
    VerticalShade(cr, 706, 936, art::Hex("#1E140D"), art::Hex("#140D08"));
    cairo_rectangle(cr, 0, 700, 640, 8);
    sheet.Ink(art::Hex("#3A281A"));
    cairo_fill(cr);
    // Gives three panels, at x = 28, 224 and 420, because the next step, 616, is past the limit.
    // They are 168 wide with gaps of 28.
    for (double x = 28; x < 600; x += 196) {
        cairo_rectangle(cr, x, 734, 168, 170);
        sheet.Ink(art::Hex("#0A0604", 0.6));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The same outline shifted three pixels right and down in a lighter tone makes the groove
        // look carved.
        cairo_rectangle(cr, x + 3, 737, 168, 170);
        sheet.Ink(art::Hex("#4A3422", 0.25));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, 936, 640, Height - 936);
    VerticalShade(cr, 936, Height, art::Hex("#1A110A"), art::Hex("#0C0805"));
    for (int plank = 0; plank < 5; ++plank) {
        // The squared term widens the gaps towards the viewer, which gives the floor its
        // perspective: the seams start at 950, 974.5, 1012 and 1062.5.
        const double y = 950 + plank * plank * 6.5 + plank * 18;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 640, y);
        sheet.Ink(art::Hex("#050302", 0.7));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// A bookcase lost in the dark at the far left.
void PaintShelfSilhouette(const Sheet& sheet) {
    cairo_t* cr = sheet.Cr();
    // The wainscot is painted afterwards and covers this area from y = 700 down, so the lower part
    // of the case does not show.
    cairo_rectangle(cr, 0, 60, 132, 880);
    sheet.Ink(art::Hex("#0B0705"));
    cairo_fill(cr);
    for (int shelf = 0; shelf < 5; ++shelf) {
        const double base = 220 + shelf * 170;
        double x = 6;
        for (int book = 0; x < 118; ++book) {
            // Width, height and colour are hashed from the shelf and book numbers with a different
            // last argument, so they vary independently of one another.
            const double w = 10 + 9 * Hash(static_cast<std::uint32_t>(shelf),
                                           static_cast<std::uint32_t>(book), 3);
            const double h = 100 + 40 * Hash(static_cast<std::uint32_t>(book),
                                             static_cast<std::uint32_t>(shelf), 4);
            // Drawing two pixels less than the advance leaves a dark gap between neighbouring
            // books.
            cairo_rectangle(cr, x, base - h, w - 2, h);
            sheet.Ink(art::Mix(art::Hex("#150E0A"), art::Hex("#24160F"),
                               Hash(static_cast<std::uint32_t>(shelf * 31 + book), 1, 5)));
            cairo_fill(cr);
            x += w;
        }
        cairo_rectangle(cr, 0, base, 132, 12);
        sheet.Ink(art::Hex("#1C120B"));
        cairo_fill(cr);
    }
}

void PaintNightSky(const Sheet& sheet) {
    cairo_t* cr = sheet.Cr();
    // This is the window opening, from (1300, 120) to (1720, 640). PaintWindowFrame leaves the
    // same rectangle free and the moonbeam starts from its lower edge, so the three have to move
    // together.
    cairo_rectangle(cr, 1300, 120, 420, 520);
    VerticalShade(cr, 120, 640, art::Hex("#070D1C"), art::Hex("#1B2A45"));
    for (std::uint32_t star = 0; star < 70; ++star) {
        const double x = 1300 + 420 * Hash(star, 1, 11);
        const double y = 125 + 380 * Hash(star, 2, 11);
        // Cubing the hash makes small stars common and big ones rare: 0.5 gives a radius of 0.8,
        // while a value near 1 gives almost 2.2.
        const double size = 0.6 + 1.6 * std::pow(Hash(star, 3, 11), 3.0);
        cairo_arc(cr, x, y, size, 0, 2 * M_PI);
        sheet.Ink(art::Hex("#DDE6FF", 0.35 + 0.5 * Hash(star, 4, 11)));
        cairo_fill(cr);
    }
    sheet.Light(1608, 238, 150, art::Hex("#7C92C8", 0.35));
    // A crescent: the full disc minus a shifted one.
    cairo_push_group(cr);
    cairo_arc(cr, 1608, 238, 40, 0, 2 * M_PI);
    sheet.Ink(art::Hex("#F1EBD6"));
    cairo_fill(cr);
    // This operator erases what lies under the second disc. Inside the group it erases just the
    // moon; on the sheet itself it would punch a hole in the sky. Popping the group also brings
    // the earlier operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_arc(cr, 1626, 226, 36, 0, 2 * M_PI);
    // The colour has no effect here, since erasing uses the source's alpha alone.
    sheet.Ink(art::Hex("#000000"));
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // Rooftops and chimneys of the town, a few windows still lit.
    PolygonPath(cr, {{1300, 560},
                     {1352, 520},
                     {1400, 548},
                     {1400, 508},
                     {1412, 508},
                     {1412, 540},
                     {1468, 500},
                     {1530, 548},
                     {1588, 530},
                     {1588, 488},
                     {1602, 488},
                     {1602, 524},
                     {1650, 540},
                     {1720, 505},
                     {1720, 640},
                     {1300, 640}});
    sheet.Ink(art::Hex("#05080F"));
    cairo_fill(cr);
    for (const auto& [x, y] : {std::pair{1362.0, 566.0}, {1492.0, 572.0}, {1660.0, 584.0}}) {
        cairo_rectangle(cr, x, y, 9, 12);
        sheet.Ink(art::Hex("#E8A24A", 0.85));
        cairo_fill(cr);
        sheet.Light(x + 4, y + 6, 26, art::Hex("#E8A24A", 0.25));
    }
}

void PaintWindowFrame(const Sheet& sheet) {
    cairo_t* cr = sheet.Cr();
    const art::Rgb wood = art::Hex("#25180F");
    // Under the even-odd rule the inner rectangle counts twice and stays empty, so one fill draws
    // the border and leaves the sky visible.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 1276, 96, 468, 560);
    cairo_rectangle(cr, 1300, 120, 420, 520);
    sheet.Ink(wood);
    cairo_fill(cr);
    // The two bars cross at (1500, 372), and the even-odd rule would leave a hole there, so the
    // winding rule has to return before they are filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_rectangle(cr, 1500, 120, 18, 520);
    cairo_rectangle(cr, 1300, 372, 420, 16);
    sheet.Ink(wood);
    cairo_fill(cr);
    // The candle catches the frame's left edges.
    cairo_rectangle(cr, 1276, 96, 5, 560);
    cairo_rectangle(cr, 1500, 120, 3, 520);
    sheet.Ink(art::Hex("#6B4426", 0.7));
    cairo_fill(cr);
    PolygonPath(cr, {{1256, 652}, {1764, 652}, {1776, 674}, {1244, 674}});
    VerticalShade(cr, 652, 674, art::Hex("#5A3B22"), art::Hex("#2A1A0F"));
}

void PaintMoonbeam(const Sheet& sheet) {
    cairo_t* cr = sheet.Cr();
    // Saving and restoring confines the additive operator to the beam; left in place, it would
    // make the curtain and later shapes add to the picture instead of covering it.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    PolygonPath(cr, {{1300, 640}, {1720, 640}, {1660, DeskFront}, {1180, DeskFront}});
    VerticalShade(cr, 640, DeskFront, art::Hex("#6A82B8", 0.10), art::Hex("#6A82B8", 0.0));
    cairo_restore(cr);
}

void PaintCurtain(const Sheet& sheet) {
    cairo_t* cr = sheet.Cr();
    cairo_move_to(cr, 1196, 70);
    cairo_line_to(cr, 1330, 70);
    cairo_curve_to(cr, 1316, 300, 1290, 460, 1300, 720);
    cairo_line_to(cr, 1212, 740);
    cairo_curve_to(cr, 1206, 480, 1190, 300, 1196, 70);
    cairo_close_path(cr);
    cairo_pattern_t* folds = cairo_pattern_create_linear(1196, 0, 1330, 0);
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        // Squaring the sine keeps the fold factor between 0.55 and 1. The second factor halves the
        // light from the candle's side to the far side. At the middle stop they give 1.0 × 0.75 =
        // 0.75, and at the last one 0.55 × 0.5 = 0.275.
        const double fold = 0.55 + 0.45 * std::pow(std::sin(t * M_PI * 3.0), 2.0);
        const double lit = 1.0 - 0.5 * t;
        const art::Rgb tone = art::Hex("#4A1A17").Scaled(fold * lit);
        cairo_pattern_add_color_stop_rgb(folds, t, tone.r, tone.g, tone.b);
    }
    cairo_set_source(cr, folds);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern, so this one has to be released or it
    // would leak.
    cairo_pattern_destroy(folds);
    cairo_rectangle(cr, 1170, 60, 610, 12);
    sheet.Ink(art::Hex("#3B2A1A"));
    cairo_fill(cr);
}

void PaintDesk(const Sheet& sheet) {
    cairo_t* cr = sheet.Cr();
    PolygonPath(cr, {{600, DeskBack}, {Width, DeskBack}, {Width, DeskFront}, {540, DeskFront}});
    VerticalShade(cr, DeskBack, DeskFront, art::Hex("#2C1C10"), art::Hex("#4A2F1A"));
    for (int line = 0; line < 14; ++line) {
        // The fourteen grain lines lie between 748 and 855.9. With a wave of 2.2 either way they
        // stay between the desk's two edges at 742 and 862.
        const double y = DeskBack + 6 + line * 8.3;
        cairo_move_to(cr, 560, y);
        for (double x = 560; x <= Width; x += 40) {
            // The line number shifts the phase, so neighbouring grain lines do not ripple in step.
            cairo_line_to(cr, x, y + 2.2 * std::sin(x / 97.0 + line * 1.7));
        }
        sheet.Ink(art::Hex("#170E07", 0.35));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 540, DeskFront, Width - 540, 18);
    VerticalShade(cr, DeskFront, DeskFront + 18, art::Hex("#6A4527"), art::Hex("#2E1D10"));
    cairo_rectangle(cr, 540, DeskFront + 18, Width - 540, Height - DeskFront - 18);
    VerticalShade(cr, DeskFront + 18, Height, art::Hex("#1E130B"), art::Hex("#0C0805"));
    cairo_rectangle(cr, 820, 920, 560, 120);
    sheet.Ink(art::Hex("#080503", 0.7));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, 1100, 978, 9, 0, 2 * M_PI);
    sheet.Ink(art::Hex("#8C6A3A"));
    cairo_fill(cr);
    sheet.Light(1100, 975, 22, art::Hex("#FFC070", 0.3));
}

// Sheets of manuscript lying in perspective, covered in lines of handwriting.
void PaintManuscript(const Sheet& sheet) {
    cairo_t* cr = sheet.Cr();
    struct Page {
        double x;
        double y;
        double tilt;
        art::Rgb paper;
    };
    for (const Page& page :
         {Page{700, 768, -0.05, art::Hex("#8F7E60")}, Page{760, 776, 0.04, art::Hex("#AE9A74")}}) {
        // The page is drawn from its own top-left corner, then the transform is undone. Without
        // the restore, the second page would be placed relative to the first one's shift and tilt.
        cairo_save(cr);
        cairo_translate(cr, page.x, page.y);
        cairo_rotate(cr, page.tilt);
        PolygonPath(cr, {{0, 0}, {250, 0}, {280, 78}, {-20, 78}});
        sheet.Ink(page.paper);
        cairo_fill(cr);
        for (int row = 0; row < 8; ++row) {
            const double y = 10 + row * 8.5;
            // The page widens towards the viewer, and the writing follows its slanted edges. In
            // the last row y is 69.5, so the inset is about -17.8 and the line starts near x = 6
            // instead of 24.
            const double inset = -20 * y / 78.0;
            const double end =
                230 + 28 * y / 78.0 - 40 * Hash(static_cast<std::uint32_t>(row), 9, 2);
            cairo_move_to(cr, inset + 24, y);
            for (double x = inset + 24; x < end; x += 3) {
                // The sine makes the pen strokes and the noise varies their height along the line,
                // so that the row reads as handwriting rather than as an even wave.
                cairo_line_to(cr, x, y + 1.6 * std::sin(x * 0.9 + row) * Noise(x / 6.0, row, 8));
            }
            sheet.Ink(art::Hex("#2B2118", 0.55));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
}

void PaintQuillAndInk(const Sheet& sheet) {
    cairo_t* cr = sheet.Cr();
    EllipsePath(cr, 1300, 822, 52, 52 * 0.32);
    sheet.Ink(art::Hex("#000000", 0.45));
    cairo_fill(cr);
    cairo_move_to(cr, 1262, 818);
    cairo_curve_to(cr, 1252, 780, 1266, 760, 1282, 752);
    cairo_line_to(cr, 1318, 752);
    cairo_curve_to(cr, 1334, 760, 1348, 780, 1338, 818);
    cairo_close_path(cr);
    VerticalShade(cr, 752, 818, art::Hex("#1D2430"), art::Hex("#0B0E14"));
    cairo_rectangle(cr, 1284, 738, 32, 16);
    sheet.Ink(art::Hex("#3A2E22"));
    cairo_fill(cr);
    cairo_move_to(cr, 1268, 790);
    cairo_curve_to(cr, 1266, 770, 1272, 762, 1280, 758);
    sheet.Ink(art::Hex("#FFD9A0", 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The quill leans out of the ink towards the window.
    cairo_move_to(cr, 1302, 744);
    cairo_curve_to(cr, 1340, 660, 1390, 600, 1452, 552);
    sheet.Ink(art::Hex("#C9B79A"));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 1318, 706);
    cairo_curve_to(cr, 1330, 640, 1390, 570, 1456, 548);
    cairo_curve_to(cr, 1440, 600, 1396, 666, 1334, 716);
    cairo_close_path(cr);
    Shade(cr, 1318, 710, 1456, 548, art::Hex("#9E8C73"), art::Hex("#E0D1B3"));
    for (int barb = 0; barb < 22; ++barb) {
        const double t = barb / 22.0;
        const double x = 1318 + 136 * t;
        const double y = 706 - 158 * t;
        cairo_move_to(cr, x, y);
        // Barbs shorten towards the tip: the offset shrinks from (-14, -20) at the base to nearly
        // (-6, -10). They gather in one path with a single stroke after the loop, so crossings do
        // not darken the half-transparent ink.
        cairo_line_to(cr, x - 14 + 8 * t, y - 20 + 10 * t);
    }
    sheet.Ink(art::Hex("#5B4E3E", 0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void PaintBooks(const Sheet& sheet) {
    cairo_t* cr = sheet.Cr();
    struct Book {
        double x;
        double y;
        double w;
        double h;
        art::Rgb cover;
    };
    // Listed from the bottom up. A book's y plus its height equals the y of the one beneath, as in
    // 740 + 42 = 782, so changing a height means moving the books above it too.
    const Book stack[] = {{1488, 782, 350, 46, art::Hex("#3B1A16")},
                          {1504, 740, 318, 42, art::Hex("#1F3024")},
                          {1478, 702, 336, 38, art::Hex("#5A4124")},
                          {1516, 668, 290, 34, art::Hex("#2A2238")}};
    for (const Book& book : stack) {
        cairo_rectangle(cr, book.x, book.y, book.w, book.h);
        sheet.Ink(book.cover);
        cairo_fill(cr);
        cairo_rectangle(cr, book.x + 10, book.y + 6, book.w - 14, book.h - 12);
        sheet.Ink(art::Hex("#A8987A", 0.45));
        cairo_fill(cr);
        cairo_rectangle(cr, book.x, book.y, 18, book.h);
        // The lighter strip is the spine, on the side that faces the candle.
        sheet.Ink(book.cover.Scaled(1.4));
        cairo_fill(cr);
        cairo_rectangle(cr, book.x + 4, book.y + book.h * 0.3, 10, 3);
        cairo_rectangle(cr, book.x + 4, book.y + book.h * 0.65, 10, 3);
        sheet.Ink(art::Hex("#B08A48", 0.8));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 1850, 560, 44, 222);
    sheet.Ink(art::Hex("#2E1E14"));
    cairo_fill(cr);
    cairo_rectangle(cr, 1852, 600, 40, 5);
    cairo_rectangle(cr, 1852, 740, 40, 5);
    sheet.Ink(art::Hex("#9C7A40", 0.7));
    cairo_fill(cr);
}

void PaintCandle(const Sheet& sheet) {
    cairo_t* cr = sheet.Cr();
    // Dish and drip tray.
    EllipsePath(cr, FlameX, 812, 104, 104 * 0.26);
    sheet.Ink(art::Hex("#000000", 0.5));
    cairo_fill(cr);
    EllipsePath(cr, FlameX, 796, 92, 92 * 0.25);
    // The shade runs from 772 to 820 because the dish spans 796 ± 23, so nearly the full range of
    // colours falls on it.
    VerticalShade(cr, 772, 820, art::Hex("#C8964E"), art::Hex("#4A3216"));
    cairo_arc(cr, FlameX + 100, 796, 16, 0, 2 * M_PI);
    sheet.Ink(art::Hex("#6A4A22"));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The wax, lit from its flame and shaded round its side.
    cairo_rectangle(cr, FlameX - 30, 612, 60, 182);
    cairo_pattern_t* wax = cairo_pattern_create_linear(FlameX - 30, 0, FlameX + 30, 0);
    cairo_pattern_add_color_stop_rgb(wax, 0.0, 0.45, 0.33, 0.22);
    // The brightest stop sits left of the middle, at x = 1111 for wax reaching from 1090 to 1150,
    // which makes the flat rectangle look round.
    cairo_pattern_add_color_stop_rgb(wax, 0.35, 0.86, 0.72, 0.52);
    cairo_pattern_add_color_stop_rgb(wax, 1.0, 0.3, 0.22, 0.15);
    cairo_set_source(cr, wax);
    cairo_fill(cr);
    cairo_pattern_destroy(wax);
    EllipsePath(cr, FlameX, 612, 30, 30 * 0.25);
    sheet.Ink(art::Hex("#E8D2A4"));
    cairo_fill(cr);
    // Each pair is a drip's offset from the candle's centre and its length down from the rim.
    for (const auto& [x, length] : {std::pair{-22.0, 38.0}, {8.0, 64.0}, {24.0, 22.0}}) {
        cairo_move_to(cr, FlameX + x, 614);
        cairo_line_to(cr, FlameX + x, 614 + length);
        sheet.Ink(art::Hex("#E4CC9C", 0.9));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, FlameX, 612);
    cairo_curve_to(cr, FlameX + 1, 604, FlameX - 2, 598, FlameX + 1, 592);
    sheet.Ink(art::Hex("#1A120C"));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The candle's light on the wall and the window, before the desk and what stands on it.
void PaintRoomLight(const Sheet& sheet) {
    // A wide faint pool and a tighter one on top of it make the light fall off more steeply near
    // the candle.
    sheet.Light(FlameX, FlameY + 10, 900, art::Hex("#FF8A3A", 0.34));
    sheet.Light(FlameX, FlameY + 10, 320, art::Hex("#FFA24A", 0.3));
}

void PaintFlame(const Sheet& sheet) {
    cairo_t* cr = sheet.Cr();
    // Screen blending brightens what is already painted without pushing it past white, so the glow
    // does not burn out around the wax.
    sheet.Light(FlameX, FlameY + 10, 420, art::Hex("#FF9A48", 0.22), CAIRO_OPERATOR_SCREEN);
    sheet.Light(FlameX, FlameY + 20, 90, art::Hex("#FFD28A", 0.45), CAIRO_OPERATOR_SCREEN);
    // Height counts upwards from FlameY + 44 while the base stays at FlameY + 46, so the three
    // shapes share a foot and nest. Their tips land at y = 496, 522 and 570. They have to be
    // filled from largest to smallest, or the outer flame would hide the inner ones.
    const auto teardrop = [&](double height, double width) {
        cairo_move_to(cr, FlameX + 2, FlameY + 44 - height);
        cairo_curve_to(cr, FlameX + width, FlameY + 10, FlameX + width * 0.9, FlameY + 44, FlameX,
                       FlameY + 46);
        cairo_curve_to(cr, FlameX - width * 0.9, FlameY + 44, FlameX - width, FlameY + 10,
                       FlameX + 2, FlameY + 44 - height);
        cairo_close_path(cr);
    };
    teardrop(96, 20);
    sheet.Ink(art::Hex("#FF9A30", 0.9));
    cairo_fill(cr);
    teardrop(70, 13);
    sheet.Ink(art::Hex("#FFE6A8"));
    cairo_fill(cr);
    teardrop(22, 6);
    sheet.Ink(art::Hex("#6A7AC8", 0.55));
    cairo_fill(cr);
}

// The candle's light on what faces it, added after everything it touches is drawn.
void PaintCandleLight(const Sheet& sheet) {
    cairo_t* cr = sheet.Cr();
    cairo_save(cr);
    cairo_translate(cr, FlameX, 800);
    // The flattened scale turns a round light into a pool lying on the desk: the radius of 560
    // stays as it is across but shrinks to about 123 up and down. It is undone before the motes,
    // which use sheet coordinates.
    cairo_scale(cr, 1.0, 0.22);
    sheet.Light(0, 0, 560, art::Hex("#FF9A48", 0.32));
    cairo_restore(cr);
    for (std::uint32_t mote = 0; mote < 26; ++mote) {
        const double angle = 2 * M_PI * Hash(mote, 1, 21);
        // The base of 60 keeps the motes clear of the flame, and the factors below stretch their
        // ring sideways. A hash of 0.5 gives a distance of 190, which reaches up to 247 across and
        // 152 up or down.
        const double distance = 60 + 260 * Hash(mote, 2, 21);
        const double x = FlameX + std::cos(angle) * distance * 1.3;
        const double y = FlameY + std::sin(angle) * distance * 0.8;
        sheet.Light(x, y, 2.5 + 3.0 * Hash(mote, 3, 21), art::Hex("#FFD8A0", 0.5));
    }
}

// The storyboard note the painter left in the corner; the game covers it when it shows the
// painting.
CaptionRecord PaintStoryboardCaption(const Sheet& sheet) {
    cairo_t* cr = sheet.Cr();
    const TextStyle style{"Noto Sans CJK SC", 28, false, 2};
    const Box box = TextPath(cr, "分镜 01 · 书房 · 夜", style, 36, 30);
    sheet.Ink(art::Hex("#8E8272", 0.85));
    cairo_fill(cr);
    cairo_move_to(cr, 36, box.y + box.height + 12);
    cairo_line_to(cr, box.x + box.width, box.y + box.height + 12);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Rounding up before adding the margin keeps the area from cutting into the last letter: an
    // edge at 300.2 becomes 301 + 24 = 325. The bottom margin of 28 also takes in the underline,
    // which lies 12 below the text.
    const int right = static_cast<int>(std::ceil(box.x + box.width)) + 24;
    const int bottom = static_cast<int>(std::ceil(box.y + box.height)) + 28;
    // The texture path has no extension and has to match the file that PaintTitleBackground saves.
    // The full picture size goes along, so the bounds can be related to it.
    return {"TitleMenu/background", Width, Height, right, bottom};
}

}  // namespace

// The wall has to come first, because it overwrites every pixel of the sheet. The wainscot follows
// the bookcase to cover its foot, and the frame follows the sky to cover its edges. The flame
// comes after the candle so that it covers the tip of the wick.
CaptionRecord PaintTitleBackground(const std::filesystem::path& pack) {
    Sheet sheet(Width, Height);
    PaintWall(sheet);
    PaintShelfSilhouette(sheet);
    PaintWainscot(sheet);
    PaintNightSky(sheet);
    PaintWindowFrame(sheet);
    PaintMoonbeam(sheet);
    PaintCurtain(sheet);
    PaintRoomLight(sheet);
    PaintDesk(sheet);
    PaintManuscript(sheet);
    PaintBooks(sheet);
    PaintQuillAndInk(sheet);
    PaintCandle(sheet);
    PaintCandleLight(sheet);
    PaintFlame(sheet);
    sheet.Vignette(0.62, 0.52, 0.82);
    sheet.Grain(0.05, 99);
    // Drawn after the vignette and the grain, so neither of them alters the caption's ink.
    const CaptionRecord caption = PaintStoryboardCaption(sheet);
    sheet.Save(pack / "TitleMenu" / "background.png");
    return caption;
}

}  // namespace qm::titleart
