// The drawer lock: a keypad on a brass plate, an entry row of eight windows and the diary page.
// The keys, glyphs and windows sit exactly where the game copies digits out of these pictures.
// Each picture has an English variant ("NAME.en"): the same lock, the page and the lock's name
// written in English; the date on the page stays in words, so it still has to become digits.
#include <array>
#include <string>

#include "ArtCanvas.h"
#include "Pictures.h"

namespace qm::art {

namespace {

// The rectangle is in canvas pixels measured from the top-left corner, and the digit is kept as a
// character, so '4' rather than 4, ready to be turned into a string for drawing.
struct GlyphBox {
    char digit;
    double x, y, w, h;
};

constexpr const char* DigitFont = "Noto Serif CJK SC Bold 96";
constexpr double KeyWidth = 56;
constexpr double KeyHeight = 102;

// Key centres: 1-2-3, 4-5-6, 7-8-9 in rows, then 0 below the middle column.
void KeyCentre(int digit, double& cx, double& cy) {
    // Zero needs its own place because the formula below assumes 1 to 9: for 0 the remainder would
    // be -1, putting the key at x 121 on the top row.
    if (digit == 0) {
        cx = 240;
        cy = 588;
        return;
    }
    // Subtracting one makes the digit a zero-based cell, with the remainder as its column and the
    // quotient as its row. Digit 5 gives cell 4, so column 1 and row 1, centred at (235, 370);
    // digit 9 is centred at (292, 484).
    cx = 178 + ((digit - 1) % 3) * 57;
    cy = 256 + ((digit - 1) / 3) * 114;
}

// The dark glyphs on the keys; 3, 4, 6, 7 and 9 are copied by the game from these rectangles.
GlyphBox KeyGlyph(int digit) {
    // These rectangles are fixed measurements and do not follow KeyCentre, so moving the key grid
    // means moving them by hand as well.
    static constexpr std::array<GlyphBox, 5> copied{{{'3', 270, 223, 34, 64},
                                                     {'4', 158, 338, 39, 63},
                                                     {'6', 277, 338, 36, 64},
                                                     {'7', 161, 451, 35, 63},
                                                     {'9', 278, 450, 34, 65}}};
    for (const GlyphBox& box : copied) {
        if (box.digit == '0' + digit) {
            return box;
        }
    }
    // The digits 0, 1, 2, 5 and 8 are not in the table, so their boxes are derived from the key
    // centre. Digit 1 at (178, 256) gets x 164, y 224 and the narrow width of 22.
    double cx = 0;
    double cy = 0;
    KeyCentre(digit, cx, cy);
    const double width = digit == 1 ? 22 : 35;
    return {static_cast<char>('0' + digit), cx - width * 0.5 - 3, cy - 32, width, 64};
}

// The light answer glyphs of the entry row; 0, 1, 2, 5 and 8 are copied by the game.
constexpr std::array<GlyphBox, 8> AnswerGlyphs{{{'1', 378, 837, 31, 121},
                                                {'8', 547, 838, 66, 120},
                                                {'8', 710, 838, 66, 120},
                                                {'1', 869, 837, 31, 121},
                                                {'0', 1043, 837, 63, 122},
                                                {'1', 1196, 837, 31, 121},
                                                {'2', 1367, 837, 64, 121},
                                                {'5', 1535, 834, 65, 129}}};

// Windows are 104 wide at a pitch of 163.6, which leaves 59.6 between them. Slot 0 starts at 363
// and slot 7 at 1508.2; AnswerGlyphs has its own coordinates, so a change here must be repeated
// there.
double SlotLeft(int slot) {
    return 363 + slot * 163.6;
}

void PaintDesk(const ArtCanvas& canvas) {
    // The generator starts from the same seed on every call, so the background and the reference
    // picture begin their desk grain from the same state.
    Random random(1881);
    canvas.VerticalGradient(0, 1080, Hex("#2a1a11"), Hex("#120b07"));
    canvas.Grain(random, 0, 0, 1920, 1080, Hex("#0a0604", 0.5), 160);
    canvas.Glow(1480, 160, 1250, Hex("#f2b263", 0.32));
    canvas.Glow(420, 420, 600, Hex("#c98a45", 0.12));
}

// The page's lines, (text, font, x, y) around its centre.
struct PageLine {
    const char* text;
    const char* font;
    double x;
    double y;
};

constexpr std::array<PageLine, 5> ChinesePage{{
    {"一八八一年 · 一月 · 二十五日", "Noto Serif CJK SC Bold 30", 10, -190},
    {"今天，我们搬进了这间屋子。", "Noto Serif CJK SC 28", 20, -104},
    {"灯很暖，窗外有飞蛾。", "Noto Serif CJK SC 28", 0, -60},
    {"把这一天记下来，", "Noto Serif CJK SC 28", -30, 28},
    {"年、月、日，一个也别忘。", "Noto Serif CJK SC 28", 10, 72},
}};

// The year first, then the month and the day, as the Chinese page has them.
constexpr std::array<PageLine, 6> EnglishPage{{
    {"The year eighteen eighty-one,", "EB Garamond 12 Bold 26", 6, -212},
    {"January, the twenty-fifth", "EB Garamond 12 Bold 26", 14, -176},
    {"Today we moved into this room.", "EB Garamond 12 25", 16, -106},
    {"The lamp is warm; moths at the glass.", "EB Garamond 12 25", 14, -62},
    {"I will write this day down:", "EB Garamond 12 25", -20, 26},
    {"year, month, day, and forget none.", "EB Garamond 12 25", 8, 70},
}};

template <std::size_t Count>
void WritePage(const ArtCanvas& canvas, const std::array<PageLine, Count>& lines) {
    const Rgb ink = Hex("#3b2a1c", 0.92);
    for (const PageLine& line : lines) {
        canvas.Text(line.text, line.font, line.x, line.y, ink);
    }
}

void PaintDiaryPage(const ArtCanvas& canvas, bool english) {
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_translate(cr, 1460, 390);
    cairo_rotate(cr, 0.05);
    canvas.SetColor(Hex("#000000", 0.45));
    canvas.RoundedRect(-290, -235, 600, 500, 6);
    cairo_fill(cr);
    canvas.SetColor(Hex("#e6d6b3"));
    canvas.RoundedRect(-300, -250, 600, 500, 6);
    cairo_fill(cr);
    for (int line = 0; line < 9; ++line) {
        canvas.SetColor(Hex("#8b7657", 0.35));
        cairo_rectangle(cr, -260, -150 + line * 44, 520, 1.5);
        cairo_fill(cr);
    }
    canvas.SetColor(Hex("#a4402f", 0.45));
    cairo_rectangle(cr, -220, -250, 2, 500);
    cairo_fill(cr);
    english ? WritePage(canvas, EnglishPage) : WritePage(canvas, ChinesePage);
    canvas.Glow(0, 0, 420, Hex("#ffd9a0", 0.12));
    cairo_restore(cr);
}

// A brass plate lit from above, casting a soft shadow down and to the right.
void BrassPlate(const ArtCanvas& canvas, double x, double y, double w, double h, double radius) {
    cairo_t* cr = canvas.Cr();
    canvas.SetColor(Hex("#000000", 0.5));
    canvas.RoundedRect(x + 8, y + 12, w, h, radius);
    cairo_fill(cr);
    // The gradient runs from the plate's own top to its bottom, so a plate of any height goes
    // through the full range from bright to dark brass.
    cairo_pattern_t* brass = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(brass, 0, 0.64, 0.49, 0.24);
    cairo_pattern_add_color_stop_rgb(brass, 0.5, 0.46, 0.33, 0.15);
    cairo_pattern_add_color_stop_rgb(brass, 1, 0.31, 0.22, 0.09);
    cairo_set_source(cr, brass);
    canvas.RoundedRect(x, y, w, h, radius);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern while it is the source, so this only
    // gives up the one obtained at creation.
    cairo_pattern_destroy(brass);
}

void PaintKeypad(const ArtCanvas& canvas, bool english) {
    cairo_t* cr = canvas.Cr();
    // The plate reaches well past the outer keys on both sides.
    BrassPlate(canvas, 104, 162, 232, 526, 22);
    canvas.SetColor(Hex("#2b1d0c", 0.8));
    cairo_set_line_width(cr, 3);
    canvas.RoundedRect(114, 172, 212, 506, 16);
    cairo_stroke(cr);
    for (const double y : {184.0, 666.0}) {
        for (const double x : {126.0, 314.0}) {
            canvas.SetColor(Hex("#e2c58a"));
            cairo_arc(cr, x, y, 5, 0, 6.283);
            cairo_fill(cr);
        }
    }
    for (int digit = 0; digit <= 9; ++digit) {
        double cx = 0;
        double cy = 0;
        KeyCentre(digit, cx, cy);
        const double left = cx - KeyWidth * 0.5 + 2;
        const double top = cy - KeyHeight * 0.5 + 3;
        canvas.SetColor(Hex("#120a04", 0.55));
        canvas.RoundedRect(left + 2, top + 4, KeyWidth - 4, KeyHeight - 6, 9);
        cairo_fill(cr);
        cairo_pattern_t* ivory = cairo_pattern_create_linear(0, top, 0, top + KeyHeight);
        cairo_pattern_add_color_stop_rgb(ivory, 0, 0.95, 0.90, 0.79);
        cairo_pattern_add_color_stop_rgb(ivory, 1, 0.77, 0.69, 0.54);
        cairo_set_source(cr, ivory);
        canvas.RoundedRect(left, top, KeyWidth - 4, KeyHeight - 6, 9);
        cairo_fill(cr);
        cairo_pattern_destroy(ivory);
        const GlyphBox glyph = KeyGlyph(digit);
        canvas.TextInRect(std::string(1, glyph.digit), DigitFont, glyph.x, glyph.y, glyph.w,
                          glyph.h, Hex("#2a1d12"));
    }
    // The lock's name beside the keypad, clear of the darkened edge of the screen.
    canvas.Text(english ? "DRAWER LOCK" : "抽 屉 锁",
                english ? "EB Garamond 12 Bold 27" : "Noto Serif CJK SC Bold 30",
                english ? 500 : 470, 196, Hex("#f0d49a"));
}

void PaintEntryRow(const ArtCanvas& canvas) {
    cairo_t* cr = canvas.Cr();
    // The plate spans 328 to 1638, enough for all eight windows; the last frame ends at 1615.2.
    BrassPlate(canvas, 328, 806, 1310, 180, 26);
    for (int slot = 0; slot < 8; ++slot) {
        const double left = SlotLeft(slot);
        canvas.SetColor(Hex("#0c0907"));
        canvas.RoundedRect(left, 833, 104, 129, 10);
        cairo_fill(cr);
        canvas.SetColor(Hex("#d8b877", 0.55));
        cairo_set_line_width(cr, 2);
        canvas.RoundedRect(left - 3, 830, 110, 135, 12);
        cairo_stroke(cr);
    }
}

void PaintLockScene(const ArtCanvas& canvas, bool english) {
    PaintDesk(canvas);
    PaintDiaryPage(canvas, english);
    PaintKeypad(canvas, english);
    PaintEntryRow(canvas);
    canvas.Vignette(0.55);
}

}  // namespace

void PaintNumberLock(const std::filesystem::path& out) {
    for (const bool english : {false, true}) {
        const std::string suffix = english ? ".en.png" : ".png";
        ArtCanvas background(1920, 1080);
        PaintLockScene(background, english);
        background.Save(out / ("Background" + suffix));

        ArtCanvas reference(1920, 1080);
        PaintLockScene(reference, english);
        for (const GlyphBox& glyph : AnswerGlyphs) {
            reference.TextInRect(std::string(1, glyph.digit), DigitFont, glyph.x, glyph.y, glyph.w,
                                 glyph.h, Hex("#f1e4c4"));
        }
        reference.Save(out / ("Reference" + suffix));
    }
}

}  // namespace qm::art
