// Doors and their locks, the living room's window and its curtain.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "Materials.h"
#include "Painters.h"
#include "Parts.h"

namespace qm::stageb::paint {

namespace P = palette;

namespace {

// The room seen through an open doorway: its far wall and floor in the light that fills it.
void Beyond(cairo_t* cr, const Px& r, const std::string& room, Random& random) {
    // The clip holds everything up to the restore to the doorway, which the floor lines below rely
    // on as they start and end well outside it. The dawn branch returns early and so needs a
    // restore of its own.
    cairo_save(cr);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    if (room == "dawn") {
        // Morning outside: a pale sky over the garden and the path to the gate.
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        FillLinear(cr, 0, r.y, 0, r.Bottom(),
                   {{0.0, Hex("#fff8e8")},
                    {0.55, Hex("#ffe6b8")},
                    {0.7, Hex("#c8b07a")},
                    {1.0, Hex("#8a7448")}});
        cairo_move_to(cr, r.CentreX() - r.w * 0.05, r.y + r.h * 0.66);
        cairo_line_to(cr, r.CentreX() + r.w * 0.05, r.y + r.h * 0.66);
        cairo_line_to(cr, r.Right() - r.w * 0.1, r.Bottom());
        cairo_line_to(cr, r.x + r.w * 0.1, r.Bottom());
        cairo_close_path(cr);
        Fill(cr, Hex("#e8d0a0", 0.8));
        cairo_restore(cr);
        return;
    }
    // An unknown or empty room name is no error: it gets the third wall colour and the cool light
    // further down.
    const bool bedroom = room == "bedroom";
    const Rgb wall = bedroom ? Hex("#8a7a66") : room == "study" ? Hex("#6a3028") : Hex("#5d6a4a");
    const double floor = r.y + r.h * 0.8;
    cairo_rectangle(cr, r.x, r.y, r.w, floor - r.y);
    FillLinear(cr, 0, r.y, 0, floor, {{0.0, wall.Scaled(0.3)}, {1.0, wall.Scaled(0.75)}});
    // Wallpaper dots: one random shift per row, then a dot each 22% of the width. Rows run from 6%
    // to 55% of the height, since the loop stops short of 60%, which keeps them clear of the
    // wainscot that starts at 68%. The shifts come from the generator the caller goes on using, so
    // another row count changes the wood grain painted after it.
    for (double y = r.y + r.h * 0.06; y < floor - r.h * 0.2; y += r.h * 0.07) {
        for (double x = r.x + r.w * random.Range(0.05, 0.2); x < r.Right(); x += r.w * 0.22) {
            Ellipse(cr, x, y, r.w * 0.012, r.h * 0.014);
            Fill(cr, wall.Scaled(1.1).WithAlpha(0.25));
        }
    }
    cairo_rectangle(cr, r.x, floor - r.h * 0.12, r.w, r.h * 0.12);
    FillLinear(cr, 0, floor - r.h * 0.12, 0, floor,
               {{0.0, P::Walnut.Scaled(0.45)}, {1.0, P::Walnut.Scaled(0.3)}});
    cairo_rectangle(cr, r.x, floor, r.w, r.Bottom() - floor);
    FillLinear(cr, 0, floor, 0, r.Bottom(),
               {{0.0, P::FloorFar.Scaled(0.7)}, {1.0, P::FloorNear.Scaled(0.8)}});
    // Floorboards in perspective: a line's far end lies at 0.4 of its near end's distance from the
    // centre. Lines start a full width outside the doorway because of this: one that ends 1.25
    // widths from the centre begins at 0.5, just at the far corner. A shorter range would leave
    // the far corners without boards.
    for (double x = r.x - r.w; x < r.Right() + r.w; x += r.w * 0.16) {
        cairo_move_to(cr, r.CentreX() + (x - r.CentreX()) * 0.4, floor);
        cairo_line_to(cr, x, r.Bottom());
        Stroke(cr, Hex("#0d0704", 0.6), r.w * 0.004);
    }
    // The far room's light: the bedroom's lamp, or the moon on the living room's boards.
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    // The study shares the cool light with the living room; only the bedroom gets the warm one.
    if (bedroom) {
        FillRadial(cr, r.x + r.w * 0.75, r.y + r.h * 0.45, r.h * 0.55,
                   {{0.0, Hex("#ffc070", 0.45)}, {1.0, Hex("#ffc070", 0.0)}});
    } else {
        FillRadial(cr, r.x + r.w * 0.35, floor + r.h * 0.08, r.h * 0.4,
                   {{0.0, Hex("#a8b8e8", 0.35)}, {1.0, Hex("#a8b8e8", 0.0)}});
    }
    // The doorway's own shadow along its edges.
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    FillLinear(cr, r.x, 0, r.Right(), 0,
               {{0.0, Hex("#000000", 0.55)},
                {0.15, Hex("#000000", 0.0)},
                {0.85, Hex("#000000", 0.0)},
                {1.0, Hex("#000000", 0.55)}});
    cairo_restore(cr);
}

// The raised panels of a door leaf: four, or two long ones for the study's inner door.
void LeafFace(cairo_t* cr, const Px& leaf, int kind, Random& random) {
    Wood(cr, leaf, P::Walnut.Scaled(1.05), random, true);
    Bevel(cr, leaf, 1.2);
    const bool two = kind == DoorC;
    for (int row = 0; row < (two ? 1 : 2); ++row) {
        for (int column = 0; column < 2; ++column) {
            // Offsets are fixed units from the leaf's corner and don't follow its size. Columns
            // span 9 to 43 and 47 to 81; the two rows span 12 to 92 and 108 to 194, with a rail of
            // 16 between them. Door C's single row runs from 12 to 192.
            const double top = two ? 12 : row == 0 ? 12 : 108;
            const double height = two ? 180 : row == 0 ? 80 : 86;
            const Px panel{leaf.x + 9 + column * 38, leaf.y + top, 34, height};
            Panel(cr, panel, P::Walnut, random, 1.6);
        }
    }
    cairo_rectangle(cr, leaf.x, leaf.y, leaf.w, leaf.h);
    Stroke(cr, P::Outline, 0.6);
}

// Works in the door's fixed units: posts at 0 to 6 and 96 to 102 leave an opening 90 wide. The
// lintel's wood goes on after the posts' and its bevel after theirs, because it overlaps their top
// 6 units and has to hide the joint.
void Architrave(cairo_t* cr, Random& random) {
    const Rgb tone = P::Walnut.Scaled(0.9);
    Wood(cr, {0, 0, 6, 206}, tone, random, true);
    Wood(cr, {96, 0, 6, 206}, tone, random, true);
    Wood(cr, {-3, -4, 108, 10}, tone.Scaled(1.1), random);
    Bevel(cr, {0, 2, 6, 204}, 1.2);
    Bevel(cr, {96, 2, 6, 204}, 1.2);
    Bevel(cr, {-3, -4, 108, 10}, 1.5);
}

// A brass plate with the name of the room behind the door.
void NamePlate(cairo_t* cr, const std::string& name) {
    const Px plate = door::NamePlate;
    SoftShadow(
        cr, [&](cairo_t* s) { RoundedRect(s, plate, 1.5); }, 0.8, 0.5, 0.8, 0.6);
    RoundedRect(cr, plate, 1.5);
    // In these painters Metal gets a final `true` wherever a Stroke follows on the same outline,
    // and goes without it where nothing more is done with the path.
    Metal(cr, 0, plate.y, 0, plate.Bottom(), Hex("#c8a050"), Hex("#fff0c0"), true);
    Stroke(cr, Hex("#3a2808"), 0.35);
    Write(cr, name, "Noto Serif CJK SC", plate.h * 0.58, plate.CentreX(), plate.CentreY(),
          Hex("#140a02"), true);
}

// Lines cut into brass: a small picture of the painting that keeps a lock wheel's digit.
void Engraving(cairo_t* cr, const Px& r, int art) {
    const Rgb ink = Hex("#2a1a04", 0.9);
    const double line = r.h * 0.07;
    RoundedRect(cr, r, r.h * 0.08);
    Stroke(cr, ink, line);
    const Px in = Inset(r, r.w * 0.14, r.h * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (art) {
        case Landscape:
            cairo_move_to(cr, in.x, in.Bottom());
            cairo_line_to(cr, in.x + in.w * 0.35, in.y + in.h * 0.35);
            cairo_line_to(cr, in.x + in.w * 0.55, in.y + in.h * 0.65);
            cairo_line_to(cr, in.x + in.w * 0.75, in.y + in.h * 0.45);
            cairo_line_to(cr, in.Right(), in.Bottom());
            Stroke(cr, ink, line);
            Ellipse(cr, in.x + in.w * 0.8, in.y + in.h * 0.12, in.h * 0.12, in.h * 0.12);
            Stroke(cr, ink, line);
            break;
        case StillLife: {
            // The jug of the still life, its spout on the left and its handle on the right.
            Inside(cr, {Thing::Pitcher, in, Plain, Empty}, 0.55);
            break;
        }
        // FireArt lands here, as would any kind without a case above. The outer flame is one
        // closed run from the tip down the right side to the foot, up the left to a shoulder at
        // 30% of the height, and through a dip back to the tip. The second, open curve is the
        // inner tongue.
        default:
            cairo_move_to(cr, in.CentreX(), in.y);
            cairo_curve_to(cr, in.Right(), in.y + in.h * 0.45, in.Right(), in.Bottom(),
                           in.CentreX(), in.Bottom());
            cairo_curve_to(cr, in.x, in.Bottom(), in.x, in.y + in.h * 0.5, in.x + in.w * 0.35,
                           in.y + in.h * 0.3);
            cairo_curve_to(cr, in.x + in.w * 0.4, in.y + in.h * 0.5, in.x + in.w * 0.5,
                           in.y + in.h * 0.3, in.CentreX(), in.y);
            Stroke(cr, ink, line);
            cairo_move_to(cr, in.CentreX(), in.y + in.h * 0.45);
            cairo_curve_to(cr, in.x + in.w * 0.7, in.y + in.h * 0.7, in.x + in.w * 0.6, in.Bottom(),
                           in.CentreX(), in.Bottom());
            Stroke(cr, ink, line);
    }
}

// The paintings the sideboard lock's wheels are marked with, left to right.
constexpr std::array<int, 3> Engraved{Landscape, StillLife, FireArt};

}  // namespace

void Door(const Canvas& c) {
    cairo_t* cr = c.cr;
    const Px leaf = door::Leaf;
    Architrave(cr, c.random);
    const int kind = c.p.kind;
    if (c.p.state == Open) {
        Beyond(cr, leaf, c.p.text, c.random);
        // The leaf swung away on its hinge, seen nearly edge-on, its face in shadow.
        const bool right = c.p.text == "bedroom" || c.p.text == "dawn";
        // The leaf hangs on the right for the bedroom and for dawn, else on the left, and its free
        // edge reaches 30% into the opening. With a leaf from 6 to 96, a right hinge is at 96 and
        // the free edge at 69. That edge is 17 units shorter than the hinge side, 10 at the top
        // and 7 at the bottom, which gives the slant of a door turned away.
        const double hinge = right ? leaf.Right() : leaf.x;
        const double free = right ? leaf.Right() - leaf.w * 0.3 : leaf.x + leaf.w * 0.3;
        const auto swung = [&] {
            cairo_move_to(cr, hinge, leaf.y);
            cairo_line_to(cr, free, leaf.y + 10);
            cairo_line_to(cr, free, leaf.Bottom() - 7);
            cairo_line_to(cr, hinge, leaf.Bottom());
            cairo_close_path(cr);
        };
        cairo_save(cr);
        // The outline is traced twice because cairo_clip clears the current path. The wood itself
        // is a plain rectangle and gets its slanted edges from the clip alone; std::min finds its
        // left side for either hinge.
        swung();
        cairo_clip(cr);
        Wood(cr, {std::min(hinge, free), leaf.y, leaf.w * 0.3, leaf.h}, P::Walnut.Scaled(0.75),
             c.random, true);
        cairo_restore(cr);
        swung();
        Stroke(cr, P::Outline, 0.7);
        // What is fixed to the leaf turns with it: the rim lock and its key.
        if (kind == DoorA) {
            // Squeezed to 0.28 of its width, the 26-unit lock is about 7.3 wide, matching the leaf
            // seen edge-on. It starts 3 inside the free edge of a right-hung leaf; on a left-hung
            // one it starts 10 before the edge and so ends about 2.7 short of it. The move comes
            // before the scale, so these distances aren't squeezed.
            cairo_save(cr);
            cairo_translate(cr, right ? free + 3 : free - 10, 108);
            cairo_scale(cr, 0.28, 1.0);
            Inside(cr, {Thing::DoorLock, {0, 0, 26, 28}, DoorA, Unlocked});
            cairo_restore(cr);
        }
        return;
    }
    LeafFace(cr, leaf, kind, c.random);
    if (kind == DoorB) {
        NamePlate(cr, c.p.text);
    }
    // Door C goes without a knob. A closed door A gets its knob here but no lock: this painter
    // draws the lock only on the open leaf.
    if (kind != DoorC) {
        Knob(cr, leaf.Right() - 8, 112, 3.2);
    }
}

// Kinds without a case, door A among them, fall to the rim lock, the only one that looks at the
// state. The other locks scale wholly with the box, while the rim lock mixes fractions with fixed
// sizes for screws, keyhole and rims, so it suits a box near the 26 by 28 that Door gives it.
void DoorLock(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    switch (c.p.kind) {
        case DoorB: {
            // A keyhole in a small brass escutcheon.
            RoundedRect(cr, {0, 0, w, h}, w * 0.45);
            Metal(cr, 0, 0, w, 0, BrassDark, BrassLight, true);
            Stroke(cr, Hex("#3a2808"), w * 0.05);
            Ellipse(cr, w * 0.5, h * 0.4, w * 0.16, w * 0.16);
            Fill(cr, Hex("#0a0604"));
            // The slot starts at the height of the circle's centre, so the two fills merge without
            // a gap, then flares from 16% to 26% of the width.
            cairo_move_to(cr, w * 0.42, h * 0.4);
            cairo_line_to(cr, w * 0.58, h * 0.4);
            cairo_line_to(cr, w * 0.63, h * 0.72);
            cairo_line_to(cr, w * 0.37, h * 0.72);
            cairo_close_path(cr);
            Fill(cr, Hex("#0a0604"));
            return;
        }
        case DoorC:
        case SideboardWheels: {
            // A brass plate with a row of ivory wheels; the digits turn behind their windows.
            const bool moth = c.p.kind == DoorC;
            SoftShadow(
                cr,
                [&](cairo_t* s) {
                    RoundedRect(s, {0, 0, w, h}, h * 0.12);
                },
                h * 0.05, h * 0.03, h * 0.05, 0.6);
            RoundedRect(cr, {0, 0, w, h}, h * 0.12);
            Metal(cr, 0, 0, 0, h, Hex("#6a4a18"), Hex("#e8c878"), true);
            Stroke(cr, Hex("#2a1a04"), h * 0.012);
            RoundedRect(cr, Inset({0, 0, w, h}, h * 0.06, h * 0.06), h * 0.09);
            Stroke(cr, Hex("#3a2808", 0.6), h * 0.01);
            for (const auto& [dx, dy] : std::array<std::pair<double, double>, 4>{
                     {{0.035, 0.12}, {0.965, 0.12}, {0.035, 0.88}, {0.965, 0.88}}}) {
                Knob(cr, w * dx, h * dy, h * 0.035);
            }
            // Wheel centres as fractions of the plate's width, not quite evenly spaced. On a door
            // C plate 1000 wide the first window is 117 wide and runs from 96.5 to 213.5. No
            // digits are painted here, so whatever shows them has to line up with these centres.
            const std::array<double, 4> mothWheels{0.155, 0.374, 0.606, 0.841};
            const std::array<double, 3> sideWheels{0.209, 0.503, 0.784};
            const double top = moth ? h * 0.314 : h * 0.27;
            const double height = moth ? h * 0.39 : h * 0.45;
            const double width = moth ? w * 0.117 : w * 0.16;
            // The negative inset grows the window by 8% of its height on each side, and the dark
            // shape this gives is painted first to leave a rim around the ivory. Shading to grey
            // at top and bottom makes the flat strip look like a drum.
            const auto wheel = [&](double centre) {
                const Px window{w * centre - width * 0.5, top, width, height};
                RoundedRect(cr, Inset(window, -height * 0.08, -height * 0.08), height * 0.12);
                Fill(cr, Hex("#1a1206"));
                RoundedRect(cr, window, height * 0.08);
                FillLinear(cr, 0, window.y, 0, window.Bottom(),
                           {{0.0, Hex("#8a8470")},
                            {0.25, Hex("#f4ecd8")},
                            {0.75, Hex("#f4ecd8")},
                            {1.0, Hex("#8a8470")}});
            };
            if (moth) {
                // The dark rims of these windows begin at about 0.283 of the height (0.314 less 8%
                // of 0.39). The moth's box ends at 0.28, so moving the windows up would run them
                // into it.
                std::for_each(mothWheels.begin(), mothWheels.end(), wheel);
                // The moth engraved above the middle, the lock's one hint.
                Inside(cr,
                       {Thing::Moth, {w * 0.445, h * 0.03, w * 0.11, h * 0.25}, Plain, WingsSpread},
                       0.85);
            } else {
                std::for_each(sideWheels.begin(), sideWheels.end(), wheel);
                // Over each wheel, cut into the brass, the painting that keeps its digit.
                for (std::size_t i = 0; i < sideWheels.size(); ++i) {
                    // Sized from the height alone and centred by half its width, 0.13h, so a wider
                    // plate doesn't stretch the picture. It is drawn after the wheels because its
                    // frame reaches 0.245h while their dark rims start at 0.234h and would cover
                    // its lower edge. Engraved and sideWheels are read by the same index and have
                    // to keep the same length and order.
                    Engraving(cr, {w * sideWheels[i] - h * 0.13, h * 0.045, h * 0.26, h * 0.2},
                              Engraved[i]);
                }
            }
            return;
        }
        default: {
            // A rim lock: an iron box with a brass face, its keyhole and a little knob.
            SoftShadow(
                cr,
                [&](cairo_t* s) {
                    RoundedRect(s, {0, 0, w, h}, 2);
                },
                1.2, 1, 1.5, 0.7);
            RoundedRect(cr, {0, 0, w, h}, 2);
            Metal(cr, 0, 0, w, 0, IronDark, Hex("#6a6460"), true);
            Stroke(cr, P::Outline, 0.4);
            const Px face = Inset({0, 0, w, h}, 2.2, 2.2);
            RoundedRect(cr, face, 1.5);
            Metal(cr, face.x, face.y, face.Right(), face.Bottom(), BrassDark, BrassLight, true);
            Stroke(cr, Hex("#3a2808"), 0.35);
            for (const auto& [x, y] : std::array<std::pair<double, double>, 4>{
                     {{4.5, 4.5}, {w - 4.5, 4.5}, {4.5, h - 4.5}, {w - 4.5, h - 4.5}}}) {
                Knob(cr, x, y, 1.1);
            }
            Ellipse(cr, w * 0.42, h * 0.42, 3.3, 3.3);
            Fill(cr, Hex("#0a0604"));
            cairo_move_to(cr, w * 0.42 - 1.6, h * 0.42);
            cairo_line_to(cr, w * 0.42 + 1.6, h * 0.42);
            cairo_line_to(cr, w * 0.42 + 2.6, h * 0.66);
            cairo_line_to(cr, w * 0.42 - 2.6, h * 0.66);
            cairo_close_path(cr);
            Fill(cr, Hex("#0a0604"));
            Knob(cr, w * 0.8, h * 0.55, 2.4);
            // Any other state leaves the keyhole empty.
            if (c.p.state == Unlocked) {
                // The bedroom key left turned in the lock.
                cairo_save(cr);
                // Cairo applies the last of these steps to the key first: its point (52, 15) moves
                // to the origin, is scaled to 0.3, turned a quarter and set on the keyhole. The 56
                // by 30 key thus hangs upright, about 9 wide and 17 tall. Its left end, 52 units
                // from that point, comes out 15.6 above the keyhole, just past the top of a lock
                // 28 high.
                cairo_translate(cr, w * 0.42, h * 0.5);
                cairo_rotate(cr, M_PI / 2);
                cairo_scale(cr, 0.3, 0.3);
                cairo_translate(cr, -52, -15);
                Inside(cr, {Thing::Key, {0, 0, 56, 30}, BedroomKey, InLock});
                cairo_restore(cr);
            }
        }
    }
}

// Painted from far to near: sky, stars, moon, roofs, then bars, frame and sill, each covering what
// lies behind it. Stars may fall where the moon or a roof will be; the later layers hide them.
// Stars, roofs and wood draw on one generator in turn, so another star count also alters the roofs
// and the grain.
void Window(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    // The night through four tall panes, the moon high on the right.
    cairo_rectangle(cr, 0, 0, w, h);
    FillLinear(cr, 0, 0, 0, h, {{0.0, P::NightTop}, {1.0, P::NightLow}});
    for (int star = 0; star < 50; ++star) {
        const double x = c.random.Range(0, w);
        const double y = c.random.Range(0, h * 0.8);
        Ellipse(cr, x, y, w * 0.0016, w * 0.0016);
        Fill(cr, Hex("#e9e6d0", c.random.Range(0.3, 0.9)));
    }
    const double mx = w * 0.72;
    const double my = h * 0.2;
    const double mr = w * 0.055;
    Ellipse(cr, mx, my, mr * 3, mr * 3);
    FillRadial(cr, mx, my, mr * 3, {{0.0, Hex("#c8d4ff", 0.35)}, {1.0, Hex("#c8d4ff", 0.0)}});
    Ellipse(cr, mx, my, mr, mr);
    FillRadial(cr, mx - mr * 0.3, my - mr * 0.3, mr * 1.4,
               {{0.0, Hex("#fbf8ea")}, {1.0, Hex("#d8d4bc")}});
    // A far line of roofs under the sky.
    cairo_move_to(cr, 0, h);
    // The path starts at the bottom left corner and is closed along the bottom edge. The sine and
    // the random part keep the roofs between 0.81 and 0.94 of the height.
    for (double x = 0; x <= w; x += w / 16) {
        cairo_line_to(cr, x, h * (0.86 + 0.05 * std::sin(x / w * 17) + c.random.Range(0, 0.03)));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    Fill(cr, Hex("#0a0c18"));
    // Sash bars and the frame.
    const Rgb wood = P::Walnut;
    // Bar and frame take their thickness from the longer side, so upright and level pieces match.
    // The three bars are gathered into one path and painted by a single Metal call, which lets one
    // sheen run across the whole window.
    const double bar = std::max(w, h) * 0.014;
    for (const double x : {w * 0.5}) {
        cairo_rectangle(cr, x - bar * 0.5, 0, bar, h);
    }
    for (const double y : {h * 0.36, h * 0.68}) {
        cairo_rectangle(cr, 0, y - bar * 0.5, w, bar);
    }
    Metal(cr, 0, 0, w, h, wood.Scaled(0.6), wood.Scaled(1.1));
    // The frame is centred on the box's edge, half of it outside. For a window 100 by 200 the bar
    // is 2.8 and the frame 6.16, so it stands 3.08 beyond the box. Comparing height and width
    // turns the grain along each piece.
    const double frame = bar * 2.2;
    for (const Px& side : {Px{-frame * 0.5, -frame * 0.5, w + frame, frame},
                           Px{-frame * 0.5, h - frame * 0.5, w + frame, frame},
                           Px{-frame * 0.5, -frame * 0.5, frame, h + frame},
                           Px{w - frame * 0.5, -frame * 0.5, frame, h + frame}}) {
        Wood(cr, side, wood, c.random, side.h > side.w);
        Bevel(cr, side, frame * 0.18);
    }
    // The sill.
    Wood(cr, {-frame * 1.5, h, w + frame * 3, frame * 1.1}, wood.Scaled(1.1), c.random);
    // The sill lies wholly below the box and juts out one and a half frames on either side, so a
    // picture needs room there.
    Bevel(cr, {-frame * 1.5, h, w + frame * 3, frame * 1.1}, frame * 0.2);
}

void Curtain(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    const Rgb velvet = P::CurtainRed.Scaled(1.35);
    // The brass rod across the top.
    const double rod = h * 0.018;
    cairo_rectangle(cr, -w * 0.02, 0, w * 1.04, rod);
    Metal(cr, 0, 0, 0, rod, BrassDark, BrassLight);
    // Hangs one length of cloth with its rings. `sway` moves the right end of the hem by its full
    // amount and the left by 0.6 of it, so a swaying hem also widens; with 0 the cloth is a plain
    // rectangle. The shape is traced once for the clip, which clears it, and again for the
    // outline.
    const auto hang = [&](const Px& r, int folds, double sway) {
        const auto drape = [&] {
            cairo_move_to(cr, r.x, r.y);
            cairo_line_to(cr, r.Right(), r.y);
            cairo_curve_to(cr, r.Right() + sway * 0.2, r.y + r.h * 0.5, r.Right() + sway,
                           r.y + r.h * 0.8, r.Right() + sway, r.Bottom());
            cairo_line_to(cr, r.x + sway * 0.6, r.Bottom());
            cairo_curve_to(cr, r.x + sway * 0.5, r.y + r.h * 0.7, r.x, r.y + r.h * 0.4, r.x, r.y);
            cairo_close_path(cr);
        };
        cairo_save(cr);
        drape();
        cairo_clip(cr);
        // The folds need a box wide enough for the leaning cloth. With x 0, width 100 and sway 50
        // the cloth ends at 150 and the folds run from -10 to 170.
        Folds(cr, {std::min(r.x, r.x + sway) - r.w * 0.1, r.y, r.w * 1.3 + std::abs(sway), r.h},
              velvet, folds, c.random);
        cairo_restore(cr);
        drape();
        Stroke(cr, P::Outline.WithAlpha(0.5), w * 0.0015);
        // Two ring steps to a fold: 8 folds give steps of a sixteenth of the width and, starting
        // at 8%, 15 rings.
        for (double x = r.x + r.w * 0.08; x < r.Right(); x += r.w / (folds * 2.0)) {
            Ellipse(cr, x, r.y + rod * 0.5, rod * 0.7, rod * 0.7);
            Metal(cr, x - rod, 0, x + rod, 0, BrassDark, BrassLight);
        }
    };
    if (c.p.state == Closed) {
        // Each half is 52% wide, so they overlap by 4% in the middle and leave no gap for the
        // window to show through. The right one lies on top.
        hang({0, rod * 0.5, w * 0.52, h - rod}, 8, 0);
        hang({w * 0.48, rod * 0.5, w * 0.52, h - rod}, 8, 0);
        return;
    }
    // Gathered to the sides, held by gold tie-backs; loosed, the left one sags off its hook.
    const double side = w * 0.2;
    // The right curtain stays gathered in both remaining states; only the left one changes when
    // loosed.
    hang({w - side, rod * 0.5, side, h - rod}, 4, 0);
    if (c.p.state == Loose) {
        cairo_save(cr);
        // The origin moves to the rod's lower edge first, so the cloth tilts about its hanging
        // corner at the left instead of sliding along the rod. It is also a quarter wider than
        // when tied, and its tie-back is left out.
        cairo_translate(cr, 0, rod);
        cairo_rotate(cr, 0.06);
        hang({0, 0, side * 1.25, h * 0.98}, 5, side * 0.5);
        cairo_restore(cr);
    } else {
        hang({0, rod * 0.5, side, h - rod}, 4, 0);
        cairo_rectangle(cr, 0, h * 0.55, side, h * 0.018);
        Metal(cr, 0, h * 0.55, 0, h * 0.568, BrassDark, BrassLight);
    }
    // The tie-back goes on after the cloth it holds. Its sheen ends at 0.568h, which is the band's
    // top, 0.55h, plus its height of 0.018h; change the three together.
    cairo_rectangle(cr, w - side, h * 0.55, side, h * 0.018);
    Metal(cr, 0, h * 0.55, 0, h * 0.568, BrassDark, BrassLight);
}

void CurtainBolt(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    const bool loose = c.p.state == Loose;
    // The iron bracket that holds the rod to the wall, with its big hex nut.
    cairo_save(cr);
    // Moves the pivot to the middle of the box and back, so the bracket turns about its nut while
    // its parts are still measured from the box's corner.
    cairo_translate(cr, w * 0.5, h * 0.5);
    cairo_rotate(cr, loose ? 0.28 : 0.0);
    cairo_translate(cr, -w * 0.5, -h * 0.5);
    SoftShadow(
        cr,
        [&](cairo_t* s) {
            RoundedRect(s, {w * 0.2, h * 0.05, w * 0.6, h * 0.9}, w * 0.08);
        },
        w * 0.05, w * 0.04, w * 0.06, 0.7);
    RoundedRect(cr, {w * 0.2, h * 0.05, w * 0.6, h * 0.9}, w * 0.08);
    Metal(cr, w * 0.2, 0, w * 0.8, 0, IronDark, Hex("#7a7470"), true);
    Stroke(cr, P::Outline, w * 0.02);
    cairo_rectangle(cr, 0, h * 0.42, w, h * 0.16);
    Metal(cr, 0, h * 0.42, 0, h * 0.58, BrassDark, BrassLight);
    cairo_restore(cr);
    const double nx = w * 0.5;
    const double ny = h * 0.5;
    const double nr = w * 0.3;
    cairo_save(cr);
    // The nut has a turn of its own, 0.45 radians (about 26 degrees) against the bracket's 0.28
    // (about 16), so when loose it looks unscrewed and not just tilted along. With the origin at
    // its centre, the corners are plain cosines and sines 60 degrees apart.
    cairo_translate(cr, nx, ny);
    cairo_rotate(cr, loose ? 0.45 : 0.0);
    for (int corner = 0; corner < 6; ++corner) {
        const double a = corner * M_PI / 3;
        corner == 0 ? cairo_move_to(cr, nr * std::cos(a), nr * std::sin(a))
                    : cairo_line_to(cr, nr * std::cos(a), nr * std::sin(a));
    }
    cairo_close_path(cr);
    Metal(cr, -nr, -nr, nr, nr, SteelDark, SteelLight, true);
    Stroke(cr, P::Outline, w * 0.02);
    cairo_restore(cr);
    // The round bolt end is drawn after the restore, so its highlight stays at the upper left
    // however far the nut is turned.
    Ellipse(cr, nx, ny, nr * 0.42, nr * 0.42);
    FillRadial(cr, nx - nr * 0.1, ny - nr * 0.1, nr * 0.5,
               {{0.0, Hex("#c8ccd0")}, {1.0, Hex("#4d545c")}});
}

}  // namespace qm::stageb::paint
