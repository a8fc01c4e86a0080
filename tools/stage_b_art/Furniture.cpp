// The furniture of the three rooms, all of the same walnut as the first stage's room.
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "Materials.h"
#include "Painters.h"
#include "Parts.h"

namespace qm::stageb::paint {

namespace P = palette;

namespace {

// A board with its grain, bevelled and outlined.
void Board(cairo_t* cr, const Px& r, const Rgb& tone, Random& random, bool vertical = false,
           double bevel = 0.0) {
    // The wood goes down first and the bevel over it, with the outline last so that neither covers
    // it.
    Wood(cr, r, tone, random, vertical);
    if (bevel > 0) {
        Bevel(cr, r, bevel);
    }
    // The outline's width follows the board's shorter side, with 0.15 added so that thin boards
    // still show a line: a shelf 3 units thick gets 0.21, a side 55 units across gets 1.25.
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    Stroke(cr, P::Outline.WithAlpha(0.5), std::min(r.w, r.h) * 0.02 + 0.15);
}

// A moulded top that overhangs what stands under it: a lit upper face and a dark underside.
void Top(cairo_t* cr, const Px& r, const Rgb& tone, Random& random) {
    Wood(cr, r, tone.Scaled(1.08), random);
    // The light covers the upper 30% and the shadow the lower 25%, leaving bare wood between them.
    // Both are translucent, so they must follow the wood, and the outline follows both.
    cairo_rectangle(cr, r.x, r.y, r.w, r.h * 0.3);
    Fill(cr, Hex("#fff0d8", 0.12));
    cairo_rectangle(cr, r.x, r.Bottom() - r.h * 0.25, r.w, r.h * 0.25);
    Fill(cr, Hex("#000000", 0.35));
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    Stroke(cr, P::Outline.WithAlpha(0.6), r.h * 0.06);
}

// A table's top seen a little from above: the surface running back to the wall, then the front
// edge. `depth` is how far down the surface's near edge lies below its far one.
void TableTop(cairo_t* cr, const Px& r, double depth, const Rgb& tone, Random& random) {
    // The far edge is drawn in by 2% of the width at each end, which makes the surface seem to
    // recede. The outline is a lambda because it is needed twice: cairo_clip uses up the path, so
    // the stroke further down has to build it again.
    const auto surface = [&] {
        cairo_move_to(cr, r.x + r.w * 0.02, r.y);
        cairo_line_to(cr, r.Right() - r.w * 0.02, r.y);
        cairo_line_to(cr, r.Right(), r.y + depth);
        cairo_line_to(cr, r.x, r.y + depth);
        cairo_close_path(cr);
    };
    // The clip trims the rectangular wood and shading to the slanted ends. The restore lifts it
    // before the outline is stroked, since otherwise the outer half of that line would be cut
    // away.
    cairo_save(cr);
    surface();
    cairo_clip(cr);
    Wood(cr, {r.x, r.y, r.w, depth}, tone.Scaled(1.05), random);
    cairo_rectangle(cr, r.x, r.y, r.w, depth);
    FillLinear(cr, 0, r.y, 0, r.y + depth,
               {{0.0, Hex("#000000", 0.3)}, {1.0, Hex("#fff0d8", 0.08)}});
    cairo_restore(cr);
    surface();
    Stroke(cr, P::Outline.WithAlpha(0.5), depth * 0.04 + 0.1);
    // The front edge takes whatever height is left below the surface, so r.h must be greater than
    // depth. The desk passes 17.5 with a depth of 12 and gets an edge 5.5 thick.
    Top(cr, {r.x, r.y + depth, r.w, r.h - depth}, tone, random);
}

// A brass bail pull: a back plate and the hanging handle.
void Pull(cairo_t* cr, double x, double y, double width) {
    // All the pull's measures derive from its width. A pull 8 wide has a back plate 3.04 high
    // centred on y.
    const double h = width * 0.38;
    RoundedRect(cr, {x - width * 0.5, y - h * 0.5, width, h}, h * 0.45);
    Metal(cr, 0, y - h * 0.5, 0, y + h * 0.5, BrassDark, BrassLight, true);
    Stroke(cr, Hex("#2a1a06", 0.7), width * 0.03);
    // The handle is the same curve stroked twice, wide and dark and then half as wide and bright,
    // which leaves a dark rim round the brass. The control points lie 1.1 h below y, but a curve
    // of this shape drops three quarters of that: for a width of 8 it hangs 2.5 units below y.
    cairo_move_to(cr, x - width * 0.38, y);
    cairo_curve_to(cr, x - width * 0.38, y + h * 1.1, x + width * 0.38, y + h * 1.1,
                   x + width * 0.38, y);
    Stroke(cr, Hex("#3a2608", 0.9), width * 0.09);
    cairo_move_to(cr, x - width * 0.38, y);
    cairo_curve_to(cr, x - width * 0.38, y + h * 1.1, x + width * 0.38, y + h * 1.1,
                   x + width * 0.38, y);
    Stroke(cr, Hex("#e8c878"), width * 0.045);
}

// The dark inside of a carcass, lit a little at its front edge.
void Hollow(cairo_t* cr, const Px& r) {
    // The gradient runs over the rectangle's own height, so a shallow drawer and a tall cabinet
    // both go from near black at the top to brown at the bottom.
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    FillLinear(cr, 0, r.y, 0, r.Bottom(),
               {{0.0, Hex("#0a0604")}, {0.7, Hex("#150d08")}, {1.0, Hex("#24170e")}});
}

// A lamp's red shade glowing from within over its bulb: the shade between the heights `top` and
// `bottom`, its upper and lower halves' widths, centred on x.
void LampShade(cairo_t* cr, double x, double top, double bottom, double upper, double lower) {
    // The bulb is painted before the shade, which then covers its upper part and leaves the rest
    // showing below the lower rim.
    Ellipse(cr, x, bottom + 0.5, 3.6, 3.2);
    FillRadial(cr, x, bottom + 1, 4, {{0.0, Hex("#fffbe8")}, {1.0, Hex("#ffd27a")}});
    // `upper` and `lower` are measured from the centre line to each side, so 10 and 17 give a
    // shade 20 wide at the top and 34 at the bottom.
    cairo_move_to(cr, x - upper, top);
    cairo_line_to(cr, x + upper, top);
    cairo_line_to(cr, x + lower, bottom);
    cairo_line_to(cr, x - lower, bottom);
    cairo_close_path(cr);
    FillLinear(cr, x - lower, 0, x + lower, 0,
               {{0.0, Hex("#7a3a22")},
                {0.4, Hex("#d8804a")},
                {0.6, Hex("#c06a3a")},
                {1.0, Hex("#6e3320")}},
               true);
    Stroke(cr, Hex("#3a1a0c", 0.8), 0.5);
    cairo_move_to(cr, x - lower, bottom);
    cairo_line_to(cr, x + lower, bottom);
    Stroke(cr, Hex("#ffd89a"), 1.2);
    // The seams use the same fraction of the upper and the lower half width, so they fan out with
    // the shade's sides. With 10 and 17 the seam at 0.4 runs from 4 to 6.8 right of the centre.
    for (const double t : {-0.4, 0.0, 0.4}) {
        cairo_move_to(cr, x + upper * t, top + 0.5);
        cairo_line_to(cr, x + lower * t, bottom - 0.5);
        Stroke(cr, Hex("#4a200e", 0.25), 0.4);
    }
}

// A turned leg, lit on its left.
void Leg(cairo_t* cr, const Px& r, const Rgb& tone) {
    // The closing true passed to Metal keeps the path in place, so the stroke below can outline
    // the same rounded shape.
    RoundedRect(cr, r, r.w * 0.3);
    Metal(cr, r.x, 0, r.Right(), 0, tone.Scaled(0.55), tone.Scaled(1.15), true);
    Stroke(cr, P::Outline.WithAlpha(0.6), r.w * 0.06);
}

// A table on four legs, its top's surface seen from `top` to `top + depth`: the back legs set
// in and darker, the apron under the top, its shadow on the floor.
void LeggedTable(cairo_t* cr, double w, double h, double top, double depth, double leg,
                 Random& random) {
    // The apron's line lies 3 units below the surface's near edge, and the legs are measured from
    // it down to h. For the lamp's table, with its top at 59 and a depth of 3.5, that is 65.5.
    const double apron = top + depth + 3;
    // The lower limits here and on the apron board matter for low tables: at a height of 40 the
    // proportional values would be 1.4 and 2.8, and the limits raise them to 1.8 and 5.
    ContactShadow(cr, w * 0.5, h - 0.5, w * 0.5, std::max(1.8, h * 0.035));
    // The order runs from back to front: back legs, front legs, apron, top. The back legs are 80%
    // as wide and start further in. On a table 60 wide with legs of 5 they stand at 4.8 and 51.2,
    // the front ones at 1.8 and 53.2.
    for (const double x : {w * 0.08, w * 0.92 - leg * 0.8}) {
        Leg(cr, {x, apron + 2, leg * 0.8, h - apron - 2}, P::WalnutDark);
    }
    for (const double x : {w * 0.03, w * 0.97 - leg}) {
        Leg(cr, {x, apron, leg, h - apron}, P::Walnut);
    }
    Board(cr, {w * 0.01, apron - 0.5, w * 0.98, std::max(5.0, h * 0.07)}, P::Walnut, random, false,
          0.6);
    // The top overhangs by 2 units on each side, so it reaches past the width given. Its front
    // edge is 3.5 thick and ends 1 unit below the apron's upper edge, which hides the joint.
    TableTop(cr, {-2, top, w + 4, depth + 3.5}, depth, P::Walnut, random);
}

}  // namespace

// Everything is a fraction of the canvas, so the dresser can be drawn at other sizes. It is built
// from back to front: carcass, dark openings, side posts over the openings' ends, panels, and last
// the overhanging top.
void Dresser(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    const double top = h * 0.05;
    // The carcass, with the drawers' openings dark until the drawers stand in them.
    Board(cr, {w * 0.01, top, w * 0.98, h - top}, P::Walnut, c.random, true);
    Hollow(cr, {w * 0.015, h * 0.34, w * 0.955, h * 0.66});
    for (const double side : {0.01, 0.955}) {
        Board(cr, {w * side, top, w * 0.035, h - top}, P::WalnutDark.Scaled(1.2), c.random, true,
              w * 0.004);
    }
    // Two raised panels above the drawers, with a brass moth inlaid between them.
    for (const double x : {0.06, 0.52}) {
        Panel(cr, {w * x, h * 0.1, w * 0.42, h * 0.2}, P::Walnut, c.random, w * 0.008);
    }
    // The inlay is slightly wider than the gap between the panels, which end at 0.48 and begin
    // again at 0.52, so it has to be painted after them.
    Ellipse(cr, w * 0.5, h * 0.2, w * 0.025, h * 0.035);
    Metal(cr, w * 0.48, 0, w * 0.52, 0, BrassDark, BrassLight);
    Top(cr, {0, 0, w, top}, P::Walnut, c.random);
}

// Draws one drawer in its open or closed state. The open one reaches past its own canvas: its
// front runs from 0.82 h down to 1.12 h and is 2% wider on each side, so whatever lies below must
// leave room for it or be painted earlier.
void DresserDrawer(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    if (c.p.state == Open) {
        // Pulled out towards the room: the inside above, the front lower and a little larger.
        Hollow(cr, {w * 0.01, 0, w * 0.98, h * 0.82});
        // The two side walls are slanted strips in perspective, the left one lighter than the
        // right. The drawer's floor is filled between them, darkest at the back.
        cairo_move_to(cr, w * 0.01, 0);
        cairo_line_to(cr, w * 0.05, h * 0.08);
        cairo_line_to(cr, w * 0.05, h * 0.8);
        cairo_line_to(cr, w * 0.01, h * 0.82);
        cairo_close_path(cr);
        Fill(cr, P::Walnut.Scaled(0.6));
        cairo_move_to(cr, w * 0.99, 0);
        cairo_line_to(cr, w * 0.95, h * 0.08);
        cairo_line_to(cr, w * 0.95, h * 0.8);
        cairo_line_to(cr, w * 0.99, h * 0.82);
        cairo_close_path(cr);
        Fill(cr, P::Walnut.Scaled(0.45));
        cairo_rectangle(cr, w * 0.05, h * 0.55, w * 0.9, h * 0.27);
        FillLinear(cr, 0, h * 0.55, 0, h * 0.82,
                   {{0.0, P::Walnut.Scaled(0.35)}, {1.0, P::Walnut.Scaled(0.75)}});
        const Px front{-w * 0.02, h * 0.82, w * 1.04, h * 0.3};
        Board(cr, front, P::Walnut.Scaled(1.05), c.random, false, h * 0.02);
        // The pull's width follows the drawer's width but is capped by the height of the front, so
        // that it does not outgrow a wide, shallow drawer.
        Pull(cr, w * 0.5, front.y + front.h * 0.35, std::min(w * 0.14, front.h * 1.2));
        return;
    }
    const Px front{0, 0, w, h};
    Board(cr, front, P::Walnut.Scaled(1.05), c.random, false, std::min(w, h) * 0.04);
    cairo_rectangle(cr, w * 0.06, h * 0.2, w * 0.88, h * 0.6);
    Stroke(cr, Hex("#000000", 0.25), h * 0.015);
    Pull(cr, w * 0.5, h * 0.45, std::min(w * 0.14, h * 0.5));
}

// Draws one of three layers, chosen by kind: Lower is the cabinet, Middle the tap and basin, and
// any other kind the mirror with the marble top. The layers share one set of fixed coordinates in
// which the marble spans 136 to 145 and the cabinet starts at 145, so moving one means moving the
// others.
void Washstand(const Canvas& c) {
    cairo_t* cr = c.cr;
    if (c.p.kind == Lower) {
        // The cabinet under the top: its inside, with the drain's bend, behind the two doors.
        ContactShadow(cr, 50, 199.5, 52, 2.5);
        Board(cr, {0, 145, 100, 55}, P::Walnut, c.random, true);
        Hollow(cr, {1.5, 146, 97, 50});
        for (const double width : {3.4, 1.4}) {
            cairo_move_to(cr, 50, 145);
            cairo_line_to(cr, 50, 160);
            cairo_curve_to(cr, 50, 170, 62, 170, 62, 160);
            cairo_line_to(cr, 62, 157);
            Stroke(cr, width > 2 ? Hex("#1a1612") : Hex("#7a746c", 0.6), width);
        }
        // The cabinet's floor is painted after the pipe and ends at 196, where the hollow ends
        // too. The plinth follows from 196.5 to 200.
        cairo_rectangle(cr, 1.5, 188, 97, 8);
        Fill(cr, P::Walnut.Scaled(0.4));
        Board(cr, {0, 196.5, 100, 3.5}, P::WalnutDark, c.random);
        return;
    }
    if (c.p.kind == Middle) {
        // The brass tap out of the wall.
        for (const double width : {3.6, 2.2}) {
            cairo_move_to(cr, 50, 111);
            cairo_line_to(cr, 50, 119);
            cairo_curve_to(cr, 50, 124, 56, 124, 56, 128);
            Stroke(cr, width > 3 ? Hex("#3a2608") : Hex("#d8b060"), width);
        }
        Ellipse(cr, 50, 110.5, 4.5, 2.2);
        Metal(cr, 45, 0, 55, 0, BrassDark, BrassLight);
        Knob(cr, 50, 107.5, 2.2);
        // The white basin set into the marble.
        Ellipse(cr, 50, 131, 19, 4);
        cairo_new_path(cr);
        cairo_move_to(cr, 31, 131);
        // The basin's underside dips to 137, three quarters of the way from 131 to the control
        // points at 139, so it reaches 1 unit below the marble's upper edge at 136.
        cairo_curve_to(cr, 32, 139, 68, 139, 69, 131);
        cairo_close_path(cr);
        FillLinear(cr, 31, 0, 69, 0,
                   {{0.0, Hex("#a8a296")},
                    {0.3, Hex("#fbf8f0")},
                    {0.7, Hex("#e2dccf")},
                    {1.0, Hex("#8f897e")}});
        // The rim and the smaller, darker opening are laid over the bowl in that order. The
        // opening's gradient runs from dark at the back to light at the front, against the rim's
        // light to dark, which makes it look hollow.
        Ellipse(cr, 50, 131, 19, 3.4);
        FillLinear(cr, 0, 127.6, 0, 134.4, {{0.0, Hex("#f6f2e8")}, {1.0, Hex("#c8c2b6")}});
        Ellipse(cr, 50, 131.6, 15, 2.2);
        FillLinear(cr, 0, 129.4, 0, 133.8, {{0.0, Hex("#6a7480")}, {1.0, Hex("#b8bcc0")}});
        return;
    }
    // The mirror on the wall, in a walnut frame.
    const Px frame{16, 18, 68, 84};
    SoftShadow(
        cr, [&](cairo_t* s) { RoundedRect(s, frame, 4); }, 3, 2, 3, 0.6);
    RoundedRect(cr, frame, 4);
    Metal(cr, frame.x, 0, frame.Right(), 0, P::WalnutDark, P::WalnutLight);
    const Px glass = Inset(frame, 6, 6);
    RoundedRect(cr, glass, 2);
    FillLinear(cr, glass.x, glass.y, glass.Right(), glass.Bottom(),
               {{0.0, Hex("#5b6878")}, {0.5, Hex("#2f3846")}, {1.0, Hex("#1b202a")}});
    // A slanted streak of reflected light: both its ends are 16% of the glass's width, and the
    // upper one is shifted to the right, so its sides are parallel. It starts and ends on the
    // glass's own edges and needs no clip.
    cairo_move_to(cr, glass.x + glass.w * 0.15, glass.Bottom());
    cairo_line_to(cr, glass.x + glass.w * 0.62, glass.y);
    cairo_line_to(cr, glass.x + glass.w * 0.78, glass.y);
    cairo_line_to(cr, glass.x + glass.w * 0.31, glass.Bottom());
    cairo_close_path(cr);
    Fill(cr, Hex("#ffffff", 0.09));
    Bevel(cr, frame, 2.2);
    // The marble top and two tumblers on it.
    SoftShadow(
        cr, [](cairo_t* s) { cairo_rectangle(s, -3, 136, 106, 9); }, 2, 0, 3, 0.6);
    cairo_rectangle(cr, -3, 136, 106, 9);
    FillLinear(cr, 0, 136, 0, 145,
               {{0.0, Hex("#efe9de")}, {0.4, Hex("#d8d0c2")}, {1.0, Hex("#8a8276")}});
    for (int vein = 0; vein < 5; ++vein) {
        // A curve stays within the bounds of its end and control points. These keep y between
        // 136.5 and 144.5 and x between -3 and 103, so the veins cannot leave the slab and no clip
        // is needed.
        cairo_move_to(cr, c.random.Range(-3, 90), 136.5);
        cairo_curve_to(cr, c.random.Range(0, 100), 139, c.random.Range(0, 100), 141,
                       c.random.Range(10, 103), 144.5);
        Stroke(cr, Hex("#7a7468", 0.35), 0.35);
    }
    cairo_rectangle(cr, -3, 136, 106, 9);
    Stroke(cr, P::Outline.WithAlpha(0.5), 0.4);
    // Each tumbler is 7 wide at the rim and 5.4 at the base, and stands at 136, the slab's upper
    // edge. The colours are translucent, so the wall shows through.
    for (const double x : {8.0, 17.0}) {
        cairo_move_to(cr, x, 124);
        cairo_line_to(cr, x + 7, 124);
        cairo_line_to(cr, x + 6.2, 136);
        cairo_line_to(cr, x + 0.8, 136);
        cairo_close_path(cr);
        FillLinear(cr, x, 0, x + 7, 0,
                   {{0.0, Hex("#9fb6c0", 0.75)},
                    {0.35, Hex("#eef6f8", 0.85)},
                    {1.0, Hex("#6f8690", 0.75)}},
                   true);
        Stroke(cr, Hex("#2a3438", 0.6), 0.35);
    }
}

// Kind 1 is hinged on the right and any other kind on the left; the hinge in the open state and
// the knob in the closed one both follow from this and must agree. The open door reaches a little
// above and below its canvas.
void SinkDoor(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    if (c.p.state == Open) {
        // Swung out towards the room on its hinge: the door's inner face, steeply foreshortened.
        const bool left = c.p.kind != 1;
        const double hinge = left ? 0 : w;
        const double free = left ? w : 0;
        // The free edge is taller than the hinged one, running from -0.03 h to 1.02 h against 0 to
        // h, so it seems nearer to the viewer. The wood and shading rectangles span the taller
        // edge to fill the whole shape.
        const auto swung = [&] {
            cairo_move_to(cr, hinge, 0);
            cairo_line_to(cr, free, -h * 0.03);
            cairo_line_to(cr, free, h * 1.02);
            cairo_line_to(cr, hinge, h);
            cairo_close_path(cr);
        };
        cairo_save(cr);
        swung();
        cairo_clip(cr);
        Wood(cr, {0, -h * 0.03, w, h * 1.05}, P::Walnut.Scaled(0.9), c.random, true);
        cairo_rectangle(cr, 0, -h * 0.03, w, h * 1.05);
        // The gradient runs from the hinge to the free edge, whichever side each is on, so the
        // shadow falls at the hinge for both doors.
        FillLinear(cr, hinge, 0, free, 0, {{0.0, Hex("#000000", 0.3)}, {1.0, Hex("#000000", 0.0)}});
        cairo_restore(cr);
        swung();
        Stroke(cr, P::Outline, w * 0.03);
        // The strip of light along the free edge has to lie inside the door. A left-hinged door
        // has its free edge at w, so the strip starts 8% further in; a right-hinged one has it at
        // 0 and the strip starts there.
        cairo_rectangle(cr, free - (left ? w * 0.08 : 0), -h * 0.03, w * 0.08, h * 1.05);
        Fill(cr, Hex("#fff0d8", 0.12));
        return;
    }
    Board(cr, {0, 0, w, h}, P::Walnut.Scaled(1.06), c.random, true, w * 0.015);
    Panel(cr, Inset({0, 0, w, h}, w * 0.12, h * 0.14), P::Walnut, c.random, w * 0.02);
    // The knob by the meeting edge.
    const double x = c.p.kind == 1 ? w * 0.1 : w * 0.9;
    Knob(cr, x, h * 0.55, w * 0.035);
}

void Screw(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double r = c.w * 0.45;
    Knob(cr, c.w * 0.5, c.h * 0.5, r);
    cairo_save(cr);
    // Moving the origin to the head's centre first makes the slot turn about that point. The angle
    // is 0.6 radians, about 34 degrees, and the slot is 1.5 r long, so it stays within the head.
    cairo_translate(cr, c.w * 0.5, c.h * 0.5);
    cairo_rotate(cr, 0.6);
    cairo_rectangle(cr, -r * 0.75, -r * 0.14, r * 1.5, r * 0.28);
    Fill(cr, Hex("#2a1a06"));
    cairo_restore(cr);
}

// Uses fixed units. The table's surface runs from 59 to 62.5, and the lamp's foot is centred at
// 60.5 so that it stands on the surface and not on its edge.
void Lamp(const Canvas& c) {
    cairo_t* cr = c.cr;
    // The little table with a shelf between its legs.
    LeggedTable(cr, 60, 112, 59, 3.5, 5, c.random);
    Board(cr, {6, 96, 48, 3}, P::Walnut.Scaled(0.8), c.random);
    // Brass foot and stem, the red shade glowing from within, the bulb under it.
    Ellipse(cr, 30, 60.5, 9, 2.2);
    Metal(cr, 21, 0, 39, 0, BrassDark, BrassLight);
    // The bell of the foot rises to 54, three quarters of the way from 60 to its control points at
    // 52. The stem ends at exactly 54, so the two meet; changing one height means changing the
    // other.
    cairo_move_to(cr, 27, 60);
    cairo_curve_to(cr, 24, 52, 36, 52, 33, 60);
    Metal(cr, 24, 0, 36, 0, BrassDark, BrassLight);
    cairo_rectangle(cr, 29, 34, 2, 20);
    Metal(cr, 29, 0, 31, 0, BrassDark, BrassLight);
    // The shade comes last and hides the stem's upper end, which runs up to 34 while the shade
    // reaches down to 36.
    LampShade(cr, 30, 16, 36, 10, 17);
}

// The stem starts at 30, the shade's lower rim, and the bulb that LampShade paints covers the
// joint. That is why the shade is drawn after the stem.
void FloorLamp(const Canvas& c) {
    cairo_t* cr = c.cr;
    ContactShadow(cr, 17, 119, 14, 2.5);
    Ellipse(cr, 17, 117.5, 10, 2.5);
    Metal(cr, 7, 0, 27, 0, BrassDark, BrassLight);
    cairo_rectangle(cr, 16, 30, 2, 88);
    Metal(cr, 16, 0, 18, 0, BrassDark, BrassLight);
    Knob(cr, 17, 70, 1.8);
    LampShade(cr, 17, 8, 30, 9, 16);
}

void Clock(const Canvas& c) {
    cairo_t* cr = c.cr;
    // A wall clock in a walnut case, its pendulum behind glass, stopped at ten to two.
    SoftShadow(
        cr,
        [](cairo_t* s) {
            RoundedRect(s, {4, 2, 32, 76}, 6);
        },
        2.5, 1.5, 2.5, 0.6);
    RoundedRect(cr, {4, 2, 32, 76}, 6);
    Metal(cr, 4, 0, 36, 0, P::WalnutDark, P::WalnutLight, true);
    Stroke(cr, P::Outline, 0.5);
    Ellipse(cr, 20, 20, 14, 14);
    Metal(cr, 6, 6, 34, 34, BrassDark, BrassLight);
    Ellipse(cr, 20, 20, 11.5, 11.5);
    // The light's centre is set up and to the left of the dial's centre at 20, 20, so the face is
    // brightest there.
    FillRadial(cr, 17, 16, 16, {{0.0, Hex("#fbf6e8")}, {1.0, Hex("#d8ccb0")}});
    for (int hour = 0; hour < 12; ++hour) {
        // Angles count clockwise from twelve. As y grows downwards, x takes the sine and y the
        // negative cosine: hour 3 gives a quarter turn and a mark straight to the right.
        const double a = hour * M_PI / 6;
        // The marks for 12, 3, 6 and 9 start further in and are thicker: 2.4 long against 1.2 for
        // the others.
        const double inner = hour % 3 == 0 ? 8.2 : 9.4;
        cairo_move_to(cr, 20 + inner * std::sin(a), 20 - inner * std::cos(a));
        cairo_line_to(cr, 20 + 10.6 * std::sin(a), 20 - 10.6 * std::cos(a));
        Stroke(cr, P::Ink, hour % 3 == 0 ? 0.8 : 0.45);
    }
    // Each hand is given as a fraction of a full turn, a length and a line width. The hour hand
    // stands at 1.8333 of 12 hours, or 55 degrees, and the minute hand at 50 of 60 minutes, or 300
    // degrees. The two fractions must describe the same time.
    for (const auto& [turns, length, width] :
         {std::tuple{1.0 / 12 * 1.8333, 6.0, 1.1}, std::tuple{50.0 / 60, 9.0, 0.7}}) {
        const double a = turns * 2 * M_PI;
        cairo_move_to(cr, 20, 20);
        cairo_line_to(cr, 20 + length * std::sin(a), 20 - length * std::cos(a));
        Stroke(cr, Hex("#1a120a"), width);
    }
    Knob(cr, 20, 20, 0.9);
    const Px window{11, 40, 18, 32};
    RoundedRect(cr, window, 2);
    FillLinear(cr, 0, window.y, 0, window.Bottom(), {{0.0, Hex("#140c08")}, {1.0, Hex("#2a1a10")}});
    cairo_move_to(cr, 20, 40);
    cairo_line_to(cr, 20, 64);
    Stroke(cr, BrassDark, 0.6);
    Ellipse(cr, 20, 65, 3.2, 3.2);
    Metal(cr, 16.8, 0, 23.2, 0, BrassDark, BrassLight);
    // The window's outline is built again because filling it used up the path. Stroking it after
    // the pendulum puts the gilt edge over the rod's upper end.
    RoundedRect(cr, window, 2);
    Stroke(cr, P::Gold.WithAlpha(0.6), 0.4);
}

// The bed is layered from back to front: the two end boards, the side rail, the mattress, the
// pillow and then the spread, which hides the mattress and rail where it hangs over them. All
// measures are fractions of the canvas.
void Bed(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    ContactShadow(cr, w * 0.5, h * 0.97, w * 0.5, h * 0.05);
    // Foot at the left, head at the right under the window, the bedspread of the first room.
    Board(cr, {w * 0.9, 0, w * 0.08, h * 0.98}, P::Walnut, c.random, true, w * 0.006);
    Board(cr, {w * 0.02, h * 0.3, w * 0.05, h * 0.68}, P::Walnut, c.random, true, w * 0.005);
    Board(cr, {w * 0.05, h * 0.62, w * 0.86, h * 0.14}, P::WalnutDark.Scaled(1.2), c.random, false,
          h * 0.01);
    RoundedRect(cr, {w * 0.06, h * 0.38, w * 0.84, h * 0.26}, h * 0.04);
    FillLinear(cr, 0, h * 0.38, 0, h * 0.64, {{0.0, P::Linen}, {1.0, P::Linen.Scaled(0.75)}});
    RoundedRect(cr, {w * 0.66, h * 0.28, w * 0.22, h * 0.16}, h * 0.07);
    FillLinear(cr, 0, h * 0.28, 0, h * 0.44, {{0.0, Hex("#fbf6ea")}, {1.0, Hex("#cfc6b2")}}, true);
    Stroke(cr, Hex("#6a5a40", 0.5), h * 0.006);
    // The spread's outline is used once as a clip for the folds and once more for the line round
    // it, because clipping uses up the path.
    const auto spread = [&] {
        cairo_move_to(cr, w * 0.04, h * 0.44);
        cairo_curve_to(cr, w * 0.25, h * 0.36, w * 0.45, h * 0.38, w * 0.64, h * 0.42);
        cairo_line_to(cr, w * 0.64, h * 0.8);
        cairo_line_to(cr, w * 0.04, h * 0.8);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    spread();
    cairo_clip(cr);
    // The rectangle given to Folds is a little larger than the spread on every side, so the cloth
    // reaches the clip everywhere. If the outline grows, this rectangle must grow with it.
    Folds(cr, {w * 0.03, h * 0.35, w * 0.62, h * 0.46}, P::Bedspread, 3, c.random);
    cairo_restore(cr);
    spread();
    Stroke(cr, P::Outline.WithAlpha(0.6), h * 0.006);
    cairo_rectangle(cr, w * 0.04, h * 0.78, w * 0.6, h * 0.025);
    Fill(cr, Hex("#e6c68f", 0.5));
}

// Kind OfLiving gives a red field, and any other kind a teal one with a dark border. The border
// colour fills the whole rug first, then the field, the rules, the flowers and the medallion are
// laid on it in turn.
void Rug(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    const bool living = c.p.kind == OfLiving;
    const Rgb field = living ? Hex("#6a2226") : P::RugTeal;
    const Rgb band = living ? P::RugBand : Hex("#1f3136");
    // Lying on the floor: the far edge narrower than the near one.
    const double inset = w * 0.06;
    // `grow` pushes the four corners outwards by that distance; at 0 the outline is the rug
    // itself.
    const auto outline = [&](double grow) {
        cairo_move_to(cr, inset - grow, -grow);
        cairo_line_to(cr, w - inset + grow, -grow);
        cairo_line_to(cr, w + grow, h + grow);
        cairo_line_to(cr, -grow, h + grow);
        cairo_close_path(cr);
    };
    SoftShadow(
        cr, [&](cairo_t*) { outline(0); }, h * 0.04, 0, h * 0.02, 0.5);
    outline(0);
    Fill(cr, band);
    // The outline shrunk towards the middle by the fraction t of the rug's depth.
    const auto ring = [&](double t) {
        const double near = t * w * 0.045;
        cairo_move_to(cr, inset + near * 0.85, t * h);
        cairo_line_to(cr, w - inset - near * 0.85, t * h);
        cairo_line_to(cr, w - near, h - t * h);
        cairo_line_to(cr, near, h - t * h);
        cairo_close_path(cr);
    };
    ring(0.16);
    Fill(cr, field);
    // Gold rules and a row of woven flowers along the border, a medallion in the field.
    for (const double t : {0.06, 0.14}) {
        ring(t);
        Stroke(cr, P::Gold.WithAlpha(0.8), h * 0.012);
    }
    ring(0.2);
    Stroke(cr, P::Gold.WithAlpha(0.45), h * 0.008);
    const std::array<Rgb, 3> flowers{Hex("#dcb85a"), Hex("#789367"), Hex("#cb7956")};
    for (int i = 0; i < 14; ++i) {
        // The half step centres each flower in its fourteenth of the row, so none sits on a
        // corner. The far row is shorter and its flowers smaller, to suit the perspective, and its
        // colours are shifted by one so that the rows do not match.
        const double t = (i + 0.5) / 14;
        const double x = w * 0.03 + t * w * 0.94;
        Ellipse(cr, x, h * 0.9, w * 0.009, h * 0.025);
        Fill(cr, flowers[static_cast<std::size_t>(i) % 3]);
        Ellipse(cr, inset * 0.6 + t * (w - inset * 1.2), h * 0.1, w * 0.007, h * 0.018);
        Fill(cr, flowers[static_cast<std::size_t>(i + 1) % 3]);
    }
    cairo_move_to(cr, w * 0.5, h * 0.32);
    cairo_line_to(cr, w * 0.64, h * 0.52);
    cairo_line_to(cr, w * 0.5, h * 0.72);
    cairo_line_to(cr, w * 0.36, h * 0.52);
    cairo_close_path(cr);
    Fill(cr, P::Gold.WithAlpha(0.22), true);
    Stroke(cr, P::Gold.WithAlpha(0.55), h * 0.008);
    // The pile, and the light falling on it from the room.
    outline(0);
    cairo_save(cr);
    // The flecks are scattered over the full rectangle and can start right at its edge, so the
    // clip is what keeps them off the floor at the slanted sides.
    cairo_clip(cr);
    for (int i = 0; i < 160; ++i) {
        const double x = c.random.Range(0, w);
        const double y = c.random.Range(0, h);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + w * 0.01, y);
        Stroke(cr, Hex("#000000", 0.1), h * 0.006);
    }
    cairo_restore(cr);
    // Fringe at the near edge.
    for (double x = w * 0.01; x < w; x += w * 0.012) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x - w * 0.002, h + h * 0.05);
        Stroke(cr, Hex("#d9c39a", 0.8), w * 0.003);
    }
}

// Uses fixed units: the pedestals span 4 to 44 and 96 to 136, and the knee space lies between
// them.
void Desk(const Canvas& c) {
    cairo_t* cr = c.cr;
    // The top's surface reaches 12 units back; the pedestals stand under its front edge.
    constexpr double Front = 12;
    ContactShadow(cr, 70, 91.5, 72, 3);
    Hollow(cr, {44, Front + 6, 52, 72});
    for (const double x : {4.0, 96.0}) {
        Board(cr, {x, Front + 5, 40, 73}, P::Walnut, c.random, true, 0.6);
        for (int drawer = 0; drawer < 3; ++drawer) {
            // The drawers start at 21, 43.5 and 66 and are 19 high, so 3.5 units of pedestal show
            // between them and the last ends at 85, above the plinth at 88.
            const Px front{x + 3, Front + 9.0 + drawer * 22.5, 34, 19};
            Board(cr, front, P::Walnut.Scaled(1.08), c.random, false, 0.8);
            Pull(cr, front.CentreX(), front.CentreY(), 8);
        }
        Board(cr, {x - 1, Front + 76, 42, 4}, P::WalnutDark, c.random);
    }
    Board(cr, {44, Front + 5, 52, 10}, P::Walnut.Scaled(1.04), c.random, false, 0.6);
    Pull(cr, 70, Front + 10, 7);
    // The top is drawn after the pedestals and the middle drawer because its front edge ends at
    // 17.5, half a unit below their upper edges at 17, and so covers the joint. The pad must
    // follow it.
    TableTop(cr, {0, 0, 140, Front + 5.5}, Front, P::Walnut, c.random);
    // A green leather writing pad on the surface.
    cairo_move_to(cr, 72, 1.5);
    cairo_line_to(cr, 128, 1.5);
    cairo_line_to(cr, 131, 10.5);
    cairo_line_to(cr, 70, 10.5);
    cairo_close_path(cr);
    FillLinear(cr, 0, 1.5, 0, 10.5, {{0.0, Hex("#1e3628")}, {1.0, Hex("#3a5a44")}}, true);
    Stroke(cr, P::Gold.WithAlpha(0.5), 0.2);
}

void SpecimenBoard(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    // A glazed case in a walnut frame, the pale linen ground and the empty pin, and the label.
    RoundedRect(cr, {0, 0, w, h}, w * 0.01);
    Metal(cr, 0, 0, w, 0, P::WalnutDark, P::WalnutLight);
    // Both insets are taken from the width, so the frame is equally thick on all four sides
    // whatever the case's proportions.
    const Px ground = Inset({0, 0, w, h}, w * 0.05, w * 0.05);
    cairo_rectangle(cr, ground.x, ground.y, ground.w, ground.h);
    FillLinear(cr, 0, ground.y, 0, ground.Bottom(), {{0.0, Hex("#ddd2b8")}, {1.0, Hex("#b8ab8c")}});
    PaperGrain(cr, ground, c.random);
    Bevel(cr, ground, w * 0.012, false);
    Ellipse(cr, w * 0.5, h * 0.45, w * 0.006, w * 0.006);
    Fill(cr, Hex("#2a2a30"));
    cairo_move_to(cr, w * 0.5, h * 0.45);
    cairo_line_to(cr, w * 0.503, h * 0.52);
    Stroke(cr, Hex("#6a6a70"), w * 0.002);
    // The label's place is kept as fractions of the board and is scaled here to the canvas.
    const Px& place = specimenBoard::Label;
    const Px label{w * place.x, h * place.y, w * place.w, h * place.h};
    SoftShadow(
        cr, [&](cairo_t* s) { cairo_rectangle(s, label.x, label.y, label.w, label.h); }, w * 0.004,
        w * 0.003, w * 0.004, 0.5);
    cairo_rectangle(cr, label.x, label.y, label.w, label.h);
    FillLinear(cr, 0, label.y, 0, label.Bottom(), {{0.0, P::Paper}, {1.0, Hex("#e2d4b4")}}, true);
    Stroke(cr, Hex("#5a4a30", 0.6), w * 0.0015);
    // The writing is sized by the label's height and starts 7% in from its left edge. The length
    // of the text is not checked here, so a long one has to be tried for fit.
    Handwrite(cr, c.p.text, label.x + label.w * 0.07, label.y + label.h * 0.7, label.h * 0.52,
              P::Ink, c.random);
    // The glass over it all.
    cairo_move_to(cr, ground.x + ground.w * 0.1, ground.Bottom());
    cairo_line_to(cr, ground.x + ground.w * 0.45, ground.y);
    cairo_line_to(cr, ground.x + ground.w * 0.55, ground.y);
    cairo_line_to(cr, ground.x + ground.w * 0.2, ground.Bottom());
    cairo_close_path(cr);
    Fill(cr, Hex("#ffffff", 0.06));
    cairo_rectangle(cr, 0, 0, w, h);
    Stroke(cr, P::Outline, w * 0.004);
}

void SpecimenTable(const Canvas& c) {
    cairo_t* cr = c.cr;
    LeggedTable(cr, 100, 64, 38, 5.5, 5, c.random);
    // The easel foot the glazed board stands on.
    const Px board = specimenTable::Board;
    // The foot starts 2 units above the board's lower edge, so the two overlap without a gap. It
    // ends at 41.5, within the table's surface, which runs from 38 to 43.5.
    cairo_move_to(cr, board.CentreX() - 8, board.Bottom() - 2);
    cairo_line_to(cr, board.CentreX() + 8, board.Bottom() - 2);
    cairo_line_to(cr, board.CentreX() + 12, 41.5);
    cairo_line_to(cr, board.CentreX() - 12, 41.5);
    cairo_close_path(cr);
    Fill(cr, P::WalnutDark);
}

void Bookcase(const Canvas& c) {
    cairo_t* cr = c.cr;
    ContactShadow(cr, 42.5, 66.5, 44, 2.5);
    Board(cr, {0, 2, 85, 65}, P::Walnut, c.random, true);
    static constexpr std::array<const char*, 6> spines{"#6b2b24", "#2f4a3a", "#7a6031",
                                                       "#2b3550", "#5a3a26", "#4a2f3a"};
    const Px slot = bookcase::SpecimenSlot;
    for (const double floor : {32.5, 62.5}) {
        const Px inside{3.5, floor - 28.5, 78, 28.5};
        Hollow(cr, inside);
        // Books are placed from left to right until less than 1.5 units remain. x moves on by at
        // least 2.45 each time, so the loop ends.
        for (double x = inside.x + 0.5; x < inside.Right() - 1.5;) {
            const double width = c.random.Range(2.2, 4.2);
            // The tallest book is 26.5 in an opening of 28.5, so at least 2 units of dark stay
            // above the row.
            const double height = c.random.Range(20, 26.5);
            // The slot is on the upper shelf, whose floor is at 32.5. A book that comes within 0.4
            // of it is left out but x still moves on, so the gap stays open and may be wider than
            // the slot.
            const bool inSlot = floor < 40 && x + width > slot.x - 0.4 && x < slot.Right() + 0.4;
            if (!inSlot) {
                const Px spine{x, floor - height, width, height};
                // The upper limit of 5.99 keeps the index between 0 and 5 once the fraction is cut
                // off. A change in the number of colours needs a change here as well.
                const Rgb tone = Hex(spines[static_cast<std::size_t>(c.random.Range(0, 5.99))]);
                cairo_rectangle(cr, spine.x, spine.y, spine.w, spine.h);
                Metal(cr, spine.x, 0, spine.Right(), 0, tone.Scaled(0.55), tone.Scaled(1.2), true);
                Stroke(cr, Hex("#000000", 0.5), 0.15);
                for (const double band : {0.12, 0.82}) {
                    cairo_rectangle(cr, spine.x + 0.3, spine.y + spine.h * band, spine.w - 0.6,
                                    0.6);
                    Fill(cr, P::Gold.WithAlpha(0.65));
                }
            }
            x += width + 0.25;
        }
        Board(cr, {1, floor, 83, 2.5}, P::Walnut.Scaled(1.1), c.random, false, 0.4);
    }
    Top(cr, {-1.5, 0, 88, 3}, P::Walnut, c.random);
}

// The openings stay dark behind the drawer and the door, which have their own painters, and a thin
// upright divides them. The base board is drawn after the legs and covers their upper ends.
void Sideboard(const Canvas& c) {
    cairo_t* cr = c.cr;
    ContactShadow(cr, 56.5, 55.5, 58, 2.5);
    Board(cr, {2, 5, 109, 47}, P::Walnut, c.random, true);
    Hollow(cr, {4, 8, 105, 44});
    Board(cr, {49.2, 8, 1.8, 44}, P::WalnutDark, c.random, true);
    for (const double x : {2.0, 105.0}) {
        Leg(cr, {x, 51, 6, 5}, P::WalnutDark);
    }
    Board(cr, {1, 50, 111, 2.5}, P::WalnutDark, c.random);
    Top(cr, {-1.5, 0, 116, 5.5}, P::Walnut, c.random);
}

// Unlike the dresser's drawer, the open one stays within its canvas: the inside takes the upper
// 55% and the front the rest.
void SideboardDrawer(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    if (c.p.state == Open) {
        // Pulled right out: the inside seen from above, the front low at the bottom.
        const double front = h * 0.55;
        cairo_move_to(cr, w * 0.08, 0);
        cairo_line_to(cr, w * 0.92, 0);
        cairo_line_to(cr, w, front);
        cairo_line_to(cr, 0, front);
        cairo_close_path(cr);
        FillLinear(cr, 0, 0, 0, front, {{0.0, Hex("#0c0805")}, {1.0, P::Walnut.Scaled(0.55)}});
        for (const double side : {0.0, 1.0}) {
            // One formula serves both edges of the inside: side 0 runs from 0.08 w at the back to
            // 0 at the front, and side 1 from 0.92 w to w.
            cairo_move_to(cr, w * (0.08 + side * 0.84), 0);
            cairo_line_to(cr, w * side, front);
            Stroke(cr, P::WalnutLight.WithAlpha(0.6), w * 0.012);
        }
        Board(cr, {0, front, w, h - front}, P::Walnut.Scaled(1.06), c.random, false, h * 0.02);
        Pull(cr, w * 0.5, front + (h - front) * 0.45, std::min(w * 0.16, (h - front) * 0.5));
        return;
    }
    Board(cr, {0, 0, w, h}, P::Walnut.Scaled(1.06), c.random, false, h * 0.025);
    Panel(cr, Inset({0, 0, w, h}, w * 0.06, h * 0.12), P::Walnut, c.random, h * 0.025);
    // The three-wheel lock set into the drawer's front.
    Inside(cr, {Thing::DoorLock, sideboard::LockOnDrawer({0, 0, w, h}), SideboardWheels});
}

// The door hinges on the right, so the closed one has its knob at the left. When open, its free
// edge reaches 5% of h above and below the canvas.
void SideboardDoor(const Canvas& c) {
    cairo_t* cr = c.cr;
    const double w = c.w;
    const double h = c.h;
    if (c.p.state == Open) {
        // Swung open to the right: the compartment with its shelf, the door edge-on.
        Hollow(cr, {0, 0, w * 0.82, h});
        Board(cr, {w * 0.02, h * 0.36, w * 0.78, h * 0.03}, P::Walnut.Scaled(0.7), c.random);
        cairo_move_to(cr, w * 0.82, 0);
        cairo_line_to(cr, w, -h * 0.05);
        cairo_line_to(cr, w, h * 1.05);
        cairo_line_to(cr, w * 0.82, h);
        cairo_close_path(cr);
        FillLinear(cr, w * 0.82, 0, w, 0,
                   {{0.0, P::Walnut.Scaled(0.7)}, {1.0, P::Walnut.Scaled(1.1)}}, true);
        Stroke(cr, P::Outline, w * 0.006);
        return;
    }
    Board(cr, {0, 0, w, h}, P::Walnut.Scaled(1.06), c.random, true, w * 0.012);
    Panel(cr, Inset({0, 0, w, h}, w * 0.08, h * 0.08), P::Walnut, c.random, w * 0.014);
    Knob(cr, w * 0.08, h * 0.5, w * 0.025);
}

void SideTable(const Canvas& c) {
    cairo_t* cr = c.cr;
    // The top starts at 0 and its depth is TopY, so the surface's near edge lies exactly at that
    // height.
    LeggedTable(cr, 60, 40, 0, sideTable::TopY, 3.6, c.random);
}

void StudyTable(const Canvas& c) {
    cairo_t* cr = c.cr;
    LeggedTable(cr, 132, 76, 42, 5.5, 5, c.random);
    // A stack of books at one end, a glass jar at the other.
    static constexpr std::array<const char*, 4> covers{"#6b2b24", "#2f4a3a", "#2b3550", "#7a6031"};
    // This is the line the stack stands on, within the surface that runs from 42 to 47.5. y is
    // lowered before each book is drawn, so the first spans 42.4 to 46 and the fourth starts at
    // 31.6.
    double y = 46;
    for (int book = 0; book < 4; ++book) {
        // Each book is 2.5 narrower than the one below but shifted only 1.2 to the right, so both
        // ends step in: the first spans 8 to 34, the second 9.2 to 32.7.
        const double width = 26 - book * 2.5;
        const double height = 3.6;
        y -= height;
        const Px r{8 + book * 1.2, y, width, height};
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        Metal(cr, 0, r.y, 0, r.Bottom(), Hex(covers[static_cast<std::size_t>(book)]).Scaled(0.6),
              Hex(covers[static_cast<std::size_t>(book)]).Scaled(1.2), true);
        Stroke(cr, Hex("#000000", 0.5), 0.15);
        // A pale strip near the right end shows the pages' edges.
        cairo_rectangle(cr, r.Right() - 1.2, r.y + 0.4, 0.8, r.h - 0.8);
        Fill(cr, Hex("#e8dcc0", 0.8));
    }
    // The jar's base is at 28.5 + 17.5 = 46, level with the foot of the books. The brass lid comes
    // afterwards and overlaps the glass by 1 unit.
    RoundedRect(cr, {104, 28.5, 16, 17.5}, 3);
    FillLinear(
        cr, 104, 0, 120, 0,
        {{0.0, Hex("#9ab8c8", 0.45)}, {0.3, Hex("#e8f4f8", 0.55)}, {1.0, Hex("#4a6878", 0.5)}},
        true);
    Stroke(cr, Hex("#2a3438", 0.6), 0.3);
    cairo_rectangle(cr, 105, 26.5, 14, 3);
    Metal(cr, 0, 26.5, 0, 29.5, BrassDark, BrassLight);
}

}  // namespace qm::stageb::paint
