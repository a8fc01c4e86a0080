// The room seen from the front, one picture per story frame: each frame adds what the player has
// put back so far (the books and paintings, the rug with its letters, the bed and its scroll, the
// lilies, and at the end the bedside cabinet left ajar). A candle-lit plaster wall keeps the
// middle of the room calm and light, where the narration is written. Every object a hotspot
// opens is painted inside the rectangle the content asset gives for it.
#include <array>
#include <cmath>
#include <string>

#include "Moth.h"
#include "Pictures.h"
#include "RoomLayout.h"

namespace qm::art {

namespace {

// The room frames in story order, as the content asset's "frames" list them.
enum class Frame { Empty, Bookcase, Rug, Bed, AlignedBed, Furnished, Complete };
// Indexed by the value of Frame, so both lists must keep the same order and length.
constexpr std::array<const char*, 7> FrameNames{"FrontEmpty",   "FrontBookcase",   "FrontRug",
                                                "FrontBed",     "FrontAlignedBed", "FrontFurnished",
                                                "FrontComplete"};

constexpr double FloorLine = 800;
// Where the tiles start before the player turns them upright.
constexpr std::array<int, 3> CrookedTurns{1, 2, 3};

// Relies on the story order of the enumerators: Bed (3) has reached Rug (2), so whatever was put
// back earlier stays in later frames.
bool Reached(Frame frame, Frame threshold) {
    return static_cast<int>(frame) >= static_cast<int>(threshold);
}

// Leaves its colour set and the path empty, so a stroke that follows must choose its own colour.
void FillBox(const ArtCanvas& canvas, double x, double y, double w, double h, const Rgb& colour) {
    canvas.SetColor(colour);
    cairo_rectangle(canvas.Cr(), x, y, w, h);
    cairo_fill(canvas.Cr());
}

void PaintWall(const ArtCanvas& canvas, Random& random) {
    canvas.VerticalGradient(0, FloorLine, Hex("#dccaa4"), Hex("#c8b089"));
    // Faint stripes 26 wide, one every 72 pixels, at only 5% so that the wall stays calm.
    for (double x = 20; x < RoomLayout::Width; x += 72) {
        FillBox(canvas, x, 0, 26, FloorLine, Hex("#8a6a40", 0.05));
    }
    canvas.Grain(random, 0, 0, RoomLayout::Width, FloorLine, Hex("#7a5a36", 0.07), 50);
    FillBox(canvas, 0, 28, RoomLayout::Width, 10, Hex("#8c6a44"));
    // The skirting runs from 778 to 808, which is why the floor starts at FloorLine + 8.
    FillBox(canvas, 0, FloorLine - 22, RoomLayout::Width, 30, Hex("#4e321e"));
    FillBox(canvas, 0, FloorLine - 22, RoomLayout::Width, 4, Hex("#8c6a44"));
}

void PaintFloor(const ArtCanvas& canvas, Random& random) {
    canvas.VerticalGradient(FloorLine + 8, RoomLayout::Height, Hex("#6e4a31"), Hex("#3a2416"));
    // Each gap is 1.18 times the last, so the boards widen towards the viewer: lines at 840, 876,
    // about 918, and so on.
    for (double y = FloorLine + 40, gap = 36; y < RoomLayout::Height; y += gap, gap *= 1.18) {
        FillBox(canvas, 0, y, RoomLayout::Width, 2, Hex("#24150c", 0.5));
    }
    canvas.Grain(random, 0, FloorLine + 8, RoomLayout::Width, RoomLayout::Height - FloorLine,
                 Hex("#1a0f09", 0.45), 60);
}

// The night window behind the lilies, on the right of the wall.
void PaintWindow(const ArtCanvas& canvas, Random& random, const PixelBox& lilies) {
    cairo_t* cr = canvas.Cr();
    // The left edge follows the lilies' area while the right edge is tied to the room, so moving
    // the lilies changes the window's width.
    const double left = lilies.x + 6;
    const double right = RoomLayout::Width - 36;
    const double top = 110;
    const double bottom = 560;
    cairo_pattern_t* night = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(night, 0, 0.05, 0.07, 0.16);
    cairo_pattern_add_color_stop_rgb(night, 1, 0.14, 0.17, 0.30);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_set_source(cr, night);
    cairo_fill(cr);
    cairo_pattern_destroy(night);
    // Painted before the frame and the bars, which may cover them. The inset of 8 keeps star
    // centres clear of the frame, whose 14 pixel stroke reaches 7 inwards.
    for (int star = 0; star < 24; ++star) {
        canvas.SetColor(Hex("#e9e6d0", random.Range(0.3, 0.9)));
        cairo_arc(cr, random.Range(left + 8, right - 8), random.Range(top + 8, bottom - 60),
                  random.Range(0.8, 2.0), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    canvas.SetColor(Hex("#3a2616"));
    cairo_set_line_width(cr, 14);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_stroke(cr);
    FillBox(canvas, (left + right) * 0.5 - 6, top, 12, bottom - top, Hex("#3a2616"));
    FillBox(canvas, left, (top + bottom) * 0.5 - 6, right - left, 12, Hex("#3a2616"));
    FillBox(canvas, left - 24, bottom, right - left + 48, 22, Hex("#5a3a22"));
}

// The writing lamp on its little table between the bookcase and the bed: the desk view's lamp.
void PaintLamp(const ArtCanvas& canvas, double centreX) {
    cairo_t* cr = canvas.Cr();
    // Heights are fixed and only `centreX` moves the lamp. The legs end at 806, within the
    // skirting, and PaintFrame places its lamp light at matching heights.
    FillBox(canvas, centreX - 62, 640, 124, 16, Hex("#4a2e1a"));
    FillBox(canvas, centreX - 54, 656, 10, 150, Hex("#3b2415"));
    FillBox(canvas, centreX + 44, 656, 10, 150, Hex("#3b2415"));
    FillBox(canvas, centreX - 22, 630, 44, 10, Hex("#1a120a"));
    FillBox(canvas, centreX - 4, 540, 8, 92, Hex("#1a120a"));
    canvas.SetColor(Hex("#ffe2a3"));
    // The lower half of a disc, partly seen below the shade's edge at 546.
    cairo_arc(canvas.Cr(), centreX, 546, 14, 0, M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, centreX - 54, 546);
    cairo_line_to(cr, centreX + 54, 546);
    cairo_line_to(cr, centreX + 30, 474);
    cairo_line_to(cr, centreX - 30, 474);
    cairo_close_path(cr);
    canvas.SetColor(Hex("#6e3320"));
    cairo_fill(cr);
}

void PaintBooks(const ArtCanvas& canvas, Random& random, double left, double right, double base) {
    const std::array<Rgb, 5> spines{Hex("#6b2b24"), Hex("#2f4a3a"), Hex("#7a6031"), Hex("#2b3550"),
                                    Hex("#5a3a26")};
    // Books go in from the left until less than 20 pixels remain. Each step is at least 20 wide,
    // so the loop ends, and a shelf that is too narrow stays empty.
    for (double x = left; x < right - 20;) {
        const double width = random.Range(18, 34);
        const double height = random.Range(90, 124);
        FillBox(canvas, x, base - height, width, height,
                spines[static_cast<std::size_t>(random.Next() * 5) % 5]);
        FillBox(canvas, x + 3, base - height + 14, width - 6, 3, Hex("#d9c39a", 0.5));
        x += width + 2;
    }
}

// The bookcase: empty shelves at first; from the bookcase beat its books are back and the three
// paintings hang in the lower cabinet, which glows while they are still crooked.
void PaintBookcase(const ArtCanvas& canvas, Random& random, const PixelBox& cabinet, Frame frame) {
    // The case is built around the cabinet's hotspot, so the doors stay inside the clickable area
    // while the boards reach beyond it.
    const double left = cabinet.x - 14;
    const double right = cabinet.Right() + 10;
    FillBox(canvas, left - 10, 40, right - left + 20, 30, Hex("#3a2414"));
    FillBox(canvas, left, 70, right - left, cabinet.Bottom() + 14 - 70, Hex("#4a2f1b"));
    FillBox(canvas, left + 14, 84, right - left - 28, cabinet.y - 100, Hex("#26170d"));
    // Three equal shelves fill the space above the cabinet. With the cabinet at y = 460 each is
    // 120 high and the bases lie at 204, 324 and 444.
    const double shelfHeight = (cabinet.y - 100) / 3.0;
    for (int shelf = 1; shelf <= 3; ++shelf) {
        const double base = 84 + shelf * shelfHeight;
        if (Reached(frame, Frame::Bookcase)) {
            PaintBooks(canvas, random, left + 20, right - 20, base - 2);
        }
        // Each board is drawn after its books and starts 4 above the base, so it hides their feet,
        // which end 2 above it.
        FillBox(canvas, left + 8, base - 4, right - left - 16, 16, Hex("#5a3a22"));
    }
    FillBox(canvas, cabinet.x, cabinet.y, cabinet.w, cabinet.h, Hex("#5e3d24"));
    // An exact match, not Reached: from the rug frame on the paintings hang upright and the glow
    // and gold outline are gone.
    const bool crooked = frame == Frame::Bookcase;
    if (crooked) {
        canvas.Glow(cabinet.CentreX(), cabinet.CentreY(), cabinet.w * 0.62, Hex("#f6c06a", 0.55));
    }
    const double door = cabinet.w / 3.0;
    // One canvas serves all three tiles, since each painting covers it completely.
    const ArtCanvas painting(TilePaintingSize, TilePaintingSize);
    for (int tile = 0; tile < 3; ++tile) {
        const double x = cabinet.x + door * tile;
        canvas.SetColor(Hex("#2a1a0e"));
        cairo_set_line_width(canvas.Cr(), 4);
        cairo_rectangle(canvas.Cr(), x + 8, cabinet.y + 10, door - 16, cabinet.h - 20);
        cairo_stroke(canvas.Cr());
        // In the empty room the door outlines are still drawn, but nothing hangs in them.
        if (!Reached(frame, Frame::Bookcase)) {
            continue;
        }
        DrawTilePainting(painting, tile);
        // The largest square that leaves at least 20 pixels at either side of the door and 30
        // above and below.
        const double side = std::min(door - 40, cabinet.h - 60);
        canvas.Place(painting.Surface(), x + (door - side) * 0.5,
                     cabinet.y + (cabinet.h - side) * 0.5, side, side,
                     crooked ? CrookedTurns[static_cast<std::size_t>(tile)] : 0);
    }
    // Drawn after the doors and paintings so that nothing covers the gold outline.
    if (crooked) {
        canvas.SetColor(Hex("#ffd98a", 0.9));
        cairo_set_line_width(canvas.Cr(), 5);
        cairo_rectangle(canvas.Cr(), cabinet.x + 2, cabinet.y + 2, cabinet.w - 4, cabinet.h - 4);
        cairo_stroke(canvas.Cr());
    }
}

// The rug fills its hotspot exactly: the close-up's field, seen flattened on the floor.
void PaintRug(const ArtCanvas& canvas, const PixelBox& rug, Frame frame) {
    FillBox(canvas, rug.x + 10, rug.y + 12, rug.w, rug.h, Hex("#120a05", 0.45));
    // Painted at the close-up's own size and then fitted to the hotspot, so both views share one
    // drawing.
    const ArtCanvas field(RugBoardWidth, RugBoardHeight);
    DrawRugField(field);
    canvas.Place(field.Surface(), rug.x, rug.y, rug.w, rug.h);
    // Only the rug frame shows loose letters; later frames return here with the plain field.
    if (frame != Frame::Rug) {
        return;
    }
    // The letters lie scattered where the close-up first shows them.
    const std::array<std::pair<const char*, std::array<double, 2>>, 3> scattered{
        {{"B", {0.22, 0.38}}, {"E", {0.78, 0.38}}, {"D", {0.5, 0.64}}}};
    const ArtCanvas letter(LetterWidth, LetterHeight);
    for (const auto& [name, place] : scattered) {
        cairo_save(letter.Cr());
        // The canvas is reused, so the previous letter is erased first. Painting a transparent
        // colour with the normal operator would change nothing, and the restore brings that
        // operator back for DrawLetter.
        cairo_set_operator(letter.Cr(), CAIRO_OPERATOR_CLEAR);
        cairo_paint(letter.Cr());
        cairo_restore(letter.Cr());
        DrawLetter(letter, name);
        // Letters scale with the rug's height, and `place` gives their centres as fractions. On a
        // rug 600 x 200 a letter is 124 wide, and the B, centred at 132, starts at 70.
        const double w = rug.h * 0.62;
        const double h = w * LetterHeight / LetterWidth;
        canvas.Place(letter.Surface(), rug.x + rug.w * place[0] - w * 0.5,
                     rug.y + rug.h * place[1] - h * 0.5, w, h);
    }
}

// The bed lies on the rug with its head at the right, under the scroll.
void PaintBed(const ArtCanvas& canvas, const PixelBox& rug, const PixelBox& scroll) {
    cairo_t* cr = canvas.Cr();
    // The bed's length comes from two hotspots, while its heights are fixed. The scroll must
    // therefore hang well to the right of the rug's left edge.
    const double left = rug.x + 110;
    const double right = scroll.x + 10;
    FillBox(canvas, left, 872, right - left, 18, Hex("#120a05", 0.5));
    // The head post rises to 600 and the foot only to 680. Both are drawn before the side board
    // and the blanket, which overlap them.
    FillBox(canvas, right - 40, 600, 36, 290, Hex("#4a2c18"));
    FillBox(canvas, left - 8, 680, 34, 210, Hex("#4a2c18"));
    FillBox(canvas, left + 20, 720, right - left - 60, 140, Hex("#7a5232"));
    cairo_move_to(cr, left + 20, 724);
    cairo_curve_to(cr, left + 120, 660, right - 200, 650, right - 40, 672);
    cairo_line_to(cr, right - 40, 800);
    cairo_line_to(cr, left + 20, 800);
    cairo_close_path(cr);
    canvas.SetColor(Hex("#a8583e"));
    cairo_fill(cr);
    // The stripes end at 800, the hem of the blanket, where the strip of sheet drawn last takes
    // over.
    for (double x = left + 60; x < right - 80; x += 80) {
        FillBox(canvas, x, 700, 4, 100, Hex("#e6c68f", 0.35));
    }
    canvas.SetColor(Hex("#efe3c8"));
    canvas.RoundedRect(right - 190, 640, 140, 52, 22);
    cairo_fill(cr);
    FillBox(canvas, left + 20, 800, right - left - 60, 14, Hex("#e6d7b5"));
}

void PaintScroll(const ArtCanvas& canvas, const PixelBox& area, bool mirrored) {
    canvas.SetColor(Hex("#2a1a0e"));
    cairo_set_line_width(canvas.Cr(), 3);
    // The cord runs from both upper corners to a point 40 above the middle; the scroll painted
    // later covers its lower ends.
    cairo_move_to(canvas.Cr(), area.x + 8, area.y + 4);
    cairo_line_to(canvas.Cr(), area.CentreX(), area.y - 40);
    cairo_line_to(canvas.Cr(), area.Right() - 8, area.y + 4);
    cairo_stroke(canvas.Cr());
    FillBox(canvas, area.x + 8, area.y + 10, area.w, area.h, Hex("#2a1a0e", 0.35));
    // A separate canvas is needed because DrawScroll leaves its mirror on; drawn directly, it
    // would flip the rest of the room.
    const ArtCanvas scroll(ScrollWidth, ScrollHeight);
    DrawScroll(scroll, mirrored);
    canvas.Place(scroll.Surface(), area.x, area.y, area.w, area.h);
}

// The bedside cabinet the lilies stand on; at the end its door stands ajar on a lit inside with
// the moth at rest, the way on.
void PaintCabinet(const ArtCanvas& canvas, const PixelBox& lilies, bool ajar) {
    cairo_t* cr = canvas.Cr();
    const double left = lilies.x - 14;
    const double right = RoomLayout::Width - 22;
    // The top board spans 10 above and below this line, so it starts 16 above the bottom of the
    // lilies' area and they appear to stand on it.
    const double top = lilies.Bottom() - 6;
    const double bottom = 948;
    FillBox(canvas, left + 8, bottom, right - left, 16, Hex("#120a05", 0.5));
    FillBox(canvas, left, top, right - left, bottom - top, Hex("#6a4428"));
    FillBox(canvas, left - 10, top - 10, right - left + 20, 20, Hex("#3e2615"));
    // Shared by the closed and the open door: 20 pixels in from the sides, 30 from the top and 20
    // from the bottom.
    const PixelBox door{left + 20, top + 30, right - left - 40, bottom - top - 50};
    // The closed door is a plain panel with a knob, and the function ends here; all that follows
    // belongs to the open one.
    if (!ajar) {
        FillBox(canvas, door.x, door.y, door.w, door.h, Hex("#7c5232"));
        canvas.SetColor(Hex("#d8b46a"));
        cairo_arc(cr, door.Right() - 24, door.y + door.h * 0.5, 8, 0, 2 * M_PI);
        cairo_fill(cr);
        return;
    }
    cairo_rectangle(cr, door.x, door.y, door.w, door.h);
    cairo_pattern_t* inside = cairo_pattern_create_radial(door.CentreX(), door.CentreY(), 0,
                                                          door.CentreX(), door.CentreY(), door.w);
    cairo_pattern_add_color_stop_rgb(inside, 0, 0.98, 0.82, 0.52);
    cairo_pattern_add_color_stop_rgb(inside, 1, 0.36, 0.22, 0.11);
    cairo_set_source(cr, inside);
    cairo_fill(cr);
    cairo_pattern_destroy(inside);
    // The sheet's size is cut to whole pixels, and Place then gets the exact door size. Being
    // transparent, it lets the lit inside show around the moth.
    titleart::Sheet moth(static_cast<int>(door.w), static_cast<int>(door.h));
    titleart::DrawMoth(moth, {door.w * 0.58, door.h * 0.5, -0.4, door.h * 0.4, 0.9, 0.2});
    canvas.Place(moth.Surface(), door.x, door.y, door.w, door.h);
    // The door swung half open towards the room, hinged on the left.
    cairo_move_to(cr, door.x, door.y);
    // The free edge is 18 pixels longer at both ends, so the leaf seems to come forward. It covers
    // the left 36% of the opening: 72 pixels of a door 200 wide.
    cairo_line_to(cr, door.x + door.w * 0.36, door.y - 18);
    cairo_line_to(cr, door.x + door.w * 0.36, door.Bottom() + 18);
    cairo_line_to(cr, door.x, door.Bottom());
    cairo_close_path(cr);
    canvas.SetColor(Hex("#8a5c38"));
    cairo_fill(cr);
}

void PaintLilies(const ArtCanvas& canvas, const PixelBox& area, bool coloured) {
    const ArtCanvas lilies(LilyBaseWidth, LilyBaseHeight);
    DrawLilies(lilies);
    // The coloured petals go on top of the finished lilies, on the same canvas and before it is
    // fitted to the area.
    if (coloured) {
        DrawColouredPetals(lilies);
    }
    canvas.Place(lilies.Surface(), area.x, area.y, area.w, area.h);
}

void PaintFrame(const std::filesystem::path& file, const RoomLayout& layout, Frame frame) {
    const ArtCanvas canvas(static_cast<int>(RoomLayout::Width),
                           static_cast<int>(RoomLayout::Height));
    // Every frame starts from the same seed. Wall, window and floor take their numbers before the
    // bookcase, whose books use some only in certain frames, so the background stays identical
    // from picture to picture.
    Random random(91);
    const PixelBox cabinet = layout.Area("bookcaseHotspot");
    const PixelBox rug = layout.Area("rugHotspot");
    const PixelBox scroll = layout.Area("bedsideHotspot");
    const PixelBox lilies = layout.Area("lilyBaseArea");
    // From here the order is back to front, since later objects cover earlier ones.
    PaintWall(canvas, random);
    PaintWindow(canvas, random, lilies);
    PaintFloor(canvas, random);
    PaintBookcase(canvas, random, cabinet, frame);
    // The lamp table is 62 wide to each side, so it starts 14 pixels from the cabinet, just clear
    // of the case's side at 10.
    const double lampX = cabinet.Right() + 76;
    PaintLamp(canvas, lampX);
    if (Reached(frame, Frame::Rug)) {
        PaintRug(canvas, rug, frame);
    }
    if (Reached(frame, Frame::Bed)) {
        PaintBed(canvas, rug, scroll);
        // Mirrored only in the first bed frame; from AlignedBed on the scroll hangs the right way
        // round.
        PaintScroll(canvas, scroll, frame == Frame::Bed);
    }
    // Before the lilies, because they overlap the cabinet's top board.
    PaintCabinet(canvas, lilies, frame == Frame::Complete);
    if (Reached(frame, Frame::Furnished)) {
        // The petals are coloured in the Furnished frame alone; the Complete frame shows the
        // lilies without them.
        PaintLilies(canvas, lilies, frame == Frame::Furnished);
    }
    // Light comes after all objects so that it falls on them too: one wide faint glow and one
    // small strong one. The vignette is last and darkens light and noise alike.
    canvas.Glow(lampX, 520, 900, Hex("#f6c06a", 0.22));
    canvas.Glow(lampX, 530, 240, Hex("#ffd98a", 0.3));
    canvas.Noise(random, 0.04);
    canvas.Vignette(0.5);
    canvas.Save(file);
}

}  // namespace

void PaintFrontView(const std::filesystem::path& out, const RoomLayout& layout) {
    // Each picture is painted from scratch on its own canvas, so no frame depends on an earlier
    // one having been saved.
    for (std::size_t frame = 0; frame < FrameNames.size(); ++frame) {
        PaintFrame(out / (std::string(FrameNames[frame]) + ".png"), layout,
                   static_cast<Frame>(frame));
    }
}

}  // namespace qm::art
