// One painter per object, and the proportions each keeps inside the box it is given.
#include <algorithm>
#include <cstdint>

#include "Painters.h"
#include "Parts.h"

namespace qm::stageb {

namespace {

// An object's own size in its painter's units; one that `fills` takes its box's shape.
struct Natural {
    // Besides fixing the scale in PaintAt and PartOf, w and h are handed to the painter as its
    // canvas size, so any fixed coordinates it uses must suit them.
    double w;
    double h;
    // Stays false in the two-number sizes below. When true, w and h are ignored and the painter
    // works directly in the units and shape of the box.
    bool fills = false;
};

// The 1 by 1 is not read as a size, since PaintAt and PartOf skip the scaling once `fills` is
// true.
constexpr Natural Fills{1, 1, true};

// A kind not listed takes the landscape's size, just as it takes the landscape's picture in
// paint::Painting and its name in LookOf. A new kind therefore needs a case in all three switches.
Natural PaintingSize(int art) {
    switch (art) {
        case PortraitArt:
            return {54, 72};
        case StillLife:
            return {49, 60};
        case FireArt:
            return {44, 61};
        case MothArt:
            return {48, 65};
        default:
            return {61, 60};
    }
}

// PaintAt draws by this size and PartOf measures by it, which keeps the two in agreement about
// where an object's parts lie. Changing a pair changes the units its painter works in, so a
// painter with fixed coordinates, such as GreenMoth in its 40 by 34, has to change with it.
Natural NaturalOf(const Placed& p) {
    switch (p.thing) {
        case Thing::Washstand:
            return {100, 200};
        case Thing::Screw:
            return {10, 10};
        case Thing::Lamp:
            return {60, 112};
        case Thing::FloorLamp:
            return {34, 120};
        case Thing::Clock:
            return {40, 80};
        case Thing::Desk:
            return {140, 92};
        case Thing::SpecimenTable:
            return {100, 64};
        case Thing::SpecimenBoard:
            return {100, 68.7};
        case Thing::Bookcase:
            return {85, 67};
        case Thing::Sideboard:
            return {113, 56};
        case Thing::SideTable:
            return {60, 40};
        case Thing::StudyTable:
            return {132, 76};
        case Thing::Door:
            return {102, 206};
        case Thing::DoorLock:
            // Each branch returns, default included, so control cannot run on into CurtainBolt.
            switch (p.kind) {
                case DoorB:
                    return {8, 14};
                case DoorC:
                    return {65, 21};
                case SideboardWheels:
                    return {74, 27};
                default:
                    return {26, 28};
            }
        case Thing::CurtainBolt:
            return {33, 42};
        case Thing::Journal:
            // The open book is wider, so the same box gives it a smaller scale. In a 60 by 70 box
            // the closed journal is drawn at min(60/50, 70/70) = 1, the open one at min(60/120,
            // 70/78) = 0.5.
            return p.state == Open ? Natural{120, 78} : Natural{50, 70};
        case Thing::SpecimenBook:
            return {39, 43};
        case Thing::Kettle:
            return {80, 70};
        case Thing::HeaterPad:
            return {18.5, 17.2};
        case Thing::HeaterNote:
            return {30, 23};
        case Thing::Pitcher:
            return {30, 29};
        case Thing::Wrench:
            return {64, 17};
        case Thing::Key:
            return {56, 30};
        case Thing::Screwdriver:
            return {72, 11};
        case Thing::Syringe:
            return {74, 13};
        case Thing::Candle:
            return {8, 40};
        case Thing::Flame:
            return {4, 10};
        case Thing::Candlestick:
        // The candlestick and its rim share one size, so in the same box they get the same scale
        // and line up when one is drawn over the other.
        case Thing::CandlestickRim:
            return {18, 30};
        case Thing::StoryScroll:
            return Fills;
        case Thing::Matchbox:
            return {25, 17.6};
        case Thing::Painting:
            return PaintingSize(p.kind);
        case Thing::Moth:
            return {40, 30};
        case Thing::GreenMoth:
            return {40, 34};
        // Dresser, Bed, Rug, Window, Curtain and the separate drawers and cupboard doors end here
        // and stretch to their box. So would a new Thing that is given no case.
        default:
            return Fills;
    }
}

using Painter = void (*)(const paint::Canvas&);

// There is no default on purpose of coverage: compilers that check switches over enums can then
// point out a Thing without a painter.
Painter PainterOf(Thing thing) {
    switch (thing) {
        case Thing::Dresser:
            return paint::Dresser;
        case Thing::DresserDrawer:
            return paint::DresserDrawer;
        case Thing::StoryScroll:
            return paint::StoryScroll;
        case Thing::Journal:
            return paint::Journal;
        case Thing::SpecimenBook:
            return paint::SpecimenBook;
        case Thing::Door:
            return paint::Door;
        case Thing::DoorLock:
            return paint::DoorLock;
        case Thing::Washstand:
            return paint::Washstand;
        case Thing::SinkDoor:
            return paint::SinkDoor;
        case Thing::Screw:
            return paint::Screw;
        case Thing::Lamp:
            return paint::Lamp;
        case Thing::Bed:
            return paint::Bed;
        case Thing::Rug:
            return paint::Rug;
        case Thing::Window:
            return paint::Window;
        case Thing::Curtain:
            return paint::Curtain;
        case Thing::CurtainBolt:
            return paint::CurtainBolt;
        case Thing::Desk:
            return paint::Desk;
        case Thing::Kettle:
            return paint::Kettle;
        case Thing::HeaterPad:
            return paint::HeaterPad;
        case Thing::HeaterNote:
            return paint::HeaterNote;
        case Thing::Pitcher:
            return paint::Pitcher;
        case Thing::Painting:
            return paint::Painting;
        case Thing::SpecimenTable:
            return paint::SpecimenTable;
        case Thing::SpecimenBoard:
            return paint::SpecimenBoard;
        case Thing::Bookcase:
            return paint::Bookcase;
        case Thing::Sideboard:
            return paint::Sideboard;
        case Thing::SideboardDrawer:
            return paint::SideboardDrawer;
        case Thing::SideboardDoor:
            return paint::SideboardDoor;
        case Thing::Wrench:
            return paint::Wrench;
        case Thing::Key:
            return paint::Key;
        case Thing::Screwdriver:
            return paint::Screwdriver;
        case Thing::Syringe:
            return paint::Syringe;
        case Thing::Candle:
            return paint::Candle;
        case Thing::Flame:
            return paint::Flame;
        case Thing::Candlestick:
            return paint::Candlestick;
        case Thing::CandlestickRim:
            return paint::CandlestickRim;
        case Thing::SideTable:
            return paint::SideTable;
        case Thing::StudyTable:
            return paint::StudyTable;
        case Thing::Matchbox:
            return paint::Matchbox;
        case Thing::Moth:
            return paint::Moth;
        case Thing::GreenMoth:
            return paint::GreenMoth;
        case Thing::FloorLamp:
            return paint::FloorLamp;
        case Thing::Clock:
            return paint::Clock;
    }
    // Reached only by a value without a case above; it makes sure that PaintAt always has a
    // function to call.
    return paint::Candle;
}

// FNV-1a: the same object draws the same grain and speckles wherever it is shown.
std::uint32_t Seed(const std::string& text) {
    // The start value and the multiplier below are the 32-bit FNV constants. Altering either
    // reseeds every object and so changes all the grain.
    std::uint32_t seed = 2166136261u;
    for (const char letter : text) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would give other seeds on other platforms. The product wraps modulo 2^32, as unsigned
        // arithmetic allows.
        seed = (seed ^ static_cast<unsigned char>(letter)) * 16777619u;
    }
    return seed;
}

// Paints the object into its box in the current user space.
void PaintAt(cairo_t* cr, const Placed& placed) {
    const Px& box = placed.at;
    const Natural natural = NaturalOf(placed);
    cairo_save(cr);
    // With the origin at the box's centre, the squash and the turn below leave the centre where it
    // is. Cairo applies the latest transform to a point first, so the object is turned and then
    // squashed: the flattening runs down the picture, not along the turned object's own axis. The
    // squash must not be zero, because cairo puts a context with a singular matrix into an error
    // state.
    cairo_translate(cr, box.CentreX(), box.CentreY());
    cairo_scale(cr, 1.0, placed.squash);
    cairo_rotate(cr, placed.turn);
    // Takes the origin from the centre back to the box's upper left corner, where painters expect
    // it.
    cairo_translate(cr, -box.w * 0.5, -box.h * 0.5);
    double w = box.w;
    double h = box.h;
    if (!natural.fills) {
        // The object's own proportions, as large as the box allows, standing on its bottom.
        const double scale = std::min(box.w / natural.w, box.h / natural.h);
        // Spare width is split evenly and spare height all goes above. A kettle of 80 by 70 in a
        // box of 160 by 210 has scale min(2, 3) = 2, so it moves by 0 across and 210 - 140 = 70
        // down. PartOf repeats this arithmetic and must change together with it.
        cairo_translate(cr, (box.w - natural.w * scale) * 0.5, box.h - natural.h * scale);
        cairo_scale(cr, scale, scale);
        w = natural.w;
        h = natural.h;
    }
    // Position, size and turn are left out of the seed, so moving or resizing an object keeps its
    // grain. The number of the thing separates objects for which LookOf gives no name.
    Random random(
        Seed(LookOf(placed) + placed.text + std::to_string(static_cast<int>(placed.thing))));
    // The canvas only refers to `placed` and `random`, both of which outlive this call; a painter
    // must not keep it.
    PainterOf(placed.thing)({cr, placed, w, h, random});
    // Undoes all the transforms above, so the next object starts from the caller's user space.
    cairo_restore(cr);
}

}  // namespace

void PaintThing(const ArtCanvas& canvas, const Placed& placed) {
    PaintAt(canvas.Cr(), placed);
}

// Lets one painter draw another object through the same PaintAt, as the still life does with its
// pitcher. The inner object gets its own Random, so it takes no numbers from the outer painter's
// sequence.
void paint::Inside(cairo_t* cr, const Placed& inner, double alpha) {
    if (alpha >= 1) {
        PaintAt(cr, inner);
        return;
    }
    // The object is first painted whole into a group and then faded as one picture. Fading each
    // stroke by itself would let the lower layers show through the upper ones.
    cairo_push_group(cr);
    PaintAt(cr, inner);
    // The group stays behind as the context's source, so a caller has to set its colour again
    // before drawing more.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Turns a rectangle in the painter's units into one in the space of the object's box, by the same
// scale and margins as PaintAt. The turn plays no part, so the result describes an object that
// stands unturned. For an object that fills its box the scale is 1 and the part is simply an
// offset from the box's corner.
Px PartOf(const Placed& whole, const Px& part) {
    const Px& box = whole.at;
    const Natural natural = NaturalOf(whole);
    double scaleX = 1.0;
    double scaleY = 1.0;
    double left = box.x;
    double top = box.y;
    if (!natural.fills) {
        scaleX = scaleY = std::min(box.w / natural.w, box.h / natural.h);
        left += (box.w - natural.w * scaleX) * 0.5;
        top += box.h - natural.h * scaleY;
    }
    // For the kettle of 80 by 70 in a box of 160 by 210 at the origin, the part {10, 10, 20, 20}
    // becomes {20, 90, 40, 40}.
    Px placed{left + part.x * scaleX, top + part.y * scaleY, part.w * scaleX, part.h * scaleY};
    const double centre = box.CentreY();
    // The squash works about the box's centre, as in PaintAt. At 0.5 the part in that example
    // moves from y 90 to 105 + (90 - 105) * 0.5 = 97.5, and its height drops from 40 to 20.
    placed.y = centre + (placed.y - centre) * whole.squash;
    placed.h *= whole.squash;
    return placed;
}

// Names what an object looks like from its thing, kind and state, and for an open door its text
// too; place and size don't count. PaintAt seeds the grain with the name, so renaming a look also
// changes its grain.
std::string LookOf(const Placed& p) {
    switch (p.thing) {
        case Thing::Dresser:
            return "Dresser";
        case Thing::DresserDrawer:
            return p.state == Open ? "DresserDrawerOpen" : "DresserDrawer";
        case Thing::Journal:
            return p.state == Open ? "JournalOpen" : "Journal";
        case Thing::SpecimenBook:
            // Here any state but Closed counts as open, whereas the journal above counts as closed
            // in any state but Open.
            return p.state == Closed ? "SpecimenBook" : "SpecimenBookOpen";
        case Thing::Door: {
            // An open door shows the room behind it, which is another from either side.
            const char* door = p.kind == DoorB ? "DoorB" : p.kind == DoorC ? "DoorC" : "DoorA";
            // An open DoorC gives "DoorCOpenOn:" followed by its text, so two views through the
            // same door get different names. Closed, the text is left out.
            return std::string(door) + (p.state == Open ? "OpenOn:" + p.text : "");
        }
        case Thing::DoorLock:
            switch (p.kind) {
                case DoorB:
                    return "DoorBLock";
                case DoorC:
                    return "MothLock";
                case SideboardWheels:
                    return "SideboardLock";
                default:
                    // Only this lock changes its name with its state; the other three look the
                    // same locked or not.
                    return p.state == Unlocked ? "DoorALockWithKey" : "DoorALock";
            }
        case Thing::Washstand:
            // The kind picks which part is shown, and any kind but Lower and Middle is the whole
            // washstand. NaturalOf gives all of them the same 100 by 200, so they share one scale.
            return p.kind == Lower ? "SinkCabinet" : p.kind == Middle ? "Basin" : "Washstand";
        case Thing::SinkDoor:
            return p.state == Open ? "SinkDoorOpen" : "SinkDoor";
        case Thing::Screw:
            return "Screw";
        case Thing::Lamp:
            return "BedroomLamp";
        case Thing::FloorLamp:
            return "FloorLamp";
        case Thing::Clock:
            return "Clock";
        case Thing::Bed:
            return "Bed";
        case Thing::Rug:
            return p.kind == OfLiving ? "LivingRug" : "BedroomRug";
        case Thing::Window:
            return p.kind == OfLiving ? "LivingWindow" : "BedroomWindow";
        case Thing::Curtain:
            // For a curtain, Closed means drawn across, and this is therefore also the name
            // FamilyOf gives it.
            return p.state == Closed ? "CurtainDrawn" : "Curtain";
        case Thing::CurtainBolt:
            return "CurtainBolt";
        case Thing::Desk:
            return "Desk";
        case Thing::Kettle:
            return "Kettle";
        case Thing::HeaterPad:
            return p.state == Pressed ? "HeaterPadPressed" : "HeaterPad";
        case Thing::HeaterNote:
            return "HeaterNote";
        case Thing::Pitcher:
            return "Pitcher";
        case Thing::Painting:
            switch (p.kind) {
                case PortraitArt:
                    return "Portrait";
                case StillLife:
                    return "StillLifePainting";
                case FireArt:
                    return "FirePainting";
                case MothArt:
                    return "MothPainting";
                default:
                    return "LandscapePainting";
            }
        case Thing::SpecimenTable:
            return "SpecimenTable";
        case Thing::SpecimenBoard:
            return "SpecimenBoard";
        case Thing::Bookcase:
            return "Bookcase";
        case Thing::Sideboard:
            return "Sideboard";
        case Thing::SideboardDrawer:
            return p.state == Open ? "SideboardDrawerOpen" : "SideboardDrawer";
        case Thing::SideboardDoor:
            return p.state == Open ? "SideboardDoorOpen" : "SideboardDoor";
        case Thing::Wrench:
            return "Wrench";
        case Thing::Key:
            return p.kind == StudyKey ? "StudyKey" : "BedroomKey";
        case Thing::Screwdriver:
            return "Screwdriver";
        case Thing::Syringe:
            return "Syringe";
        case Thing::Candle:
            return "Candle";
        case Thing::Candlestick:
            return "Candlestick";
        case Thing::SideTable:
            return "SideTable";
        case Thing::StudyTable:
            return "StudyTable";
        case Thing::Matchbox:
            return "Matches";
        case Thing::Moth:
            return p.state == WingsSpread ? "MothSpread"
                   : p.state == Flying    ? "MothFlying"
                                          : "Moth";
        case Thing::GreenMoth:
            return "GreenMoth";
        // StoryScroll, Flame and CandlestickRim have no name and come out empty.
        default:
            return {};
    }
}

// Gives the states of one object a common name by asking LookOf about a closed copy without text:
// "JournalOpen" becomes "Journal" and "MothSpread" becomes "Moth". The kind is kept, so DoorB and
// DoorC remain separate families.
std::string FamilyOf(const Placed& p) {
    Placed stateless = p;
    stateless.state = Closed;
    stateless.text.clear();
    return LookOf(stateless);
}

// When true, PaintAt may leave a margin above or beside the object; when false, the box's shape is
// the object's shape.
bool KeepsProportions(const Placed& p) {
    return !NaturalOf(p).fills;
}

// Goes by the thing alone. A candle doesn't count, since its flame is a Thing of its own.
bool SelfLit(const Placed& p) {
    return p.thing == Thing::Flame || p.thing == Thing::StoryScroll;
}

}  // namespace qm::stageb
