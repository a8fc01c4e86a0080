#pragma once

// The painters behind PaintThing. Each draws its object in its own units, 0..w across and 0..h
// down, where PaintThing has set them up inside the object's box.
#include <cairo.h>

#include "Art.h"

namespace qm::stageb::paint {

struct Canvas {
    cairo_t* cr;
    const Placed& p;
    double w;
    double h;
    Random& random;
};

// Furniture.
void Dresser(const Canvas& c);
void DresserDrawer(const Canvas& c);
void Washstand(const Canvas& c);
void SinkDoor(const Canvas& c);
void Screw(const Canvas& c);
void Lamp(const Canvas& c);
void FloorLamp(const Canvas& c);
void Clock(const Canvas& c);
void Bed(const Canvas& c);
void Rug(const Canvas& c);
void Desk(const Canvas& c);
void SpecimenTable(const Canvas& c);
void SpecimenBoard(const Canvas& c);
void Bookcase(const Canvas& c);
void Sideboard(const Canvas& c);
void SideboardDrawer(const Canvas& c);
void SideboardDoor(const Canvas& c);
void SideTable(const Canvas& c);
void StudyTable(const Canvas& c);
// Doors, locks and the window.
void Door(const Canvas& c);
void DoorLock(const Canvas& c);
void Window(const Canvas& c);
void Curtain(const Canvas& c);
void CurtainBolt(const Canvas& c);
// Things one holds.
void Journal(const Canvas& c);
void SpecimenBook(const Canvas& c);
void StoryScroll(const Canvas& c);
void Kettle(const Canvas& c);
void HeaterPad(const Canvas& c);
void HeaterNote(const Canvas& c);
void Pitcher(const Canvas& c);
void Wrench(const Canvas& c);
void Key(const Canvas& c);
void Screwdriver(const Canvas& c);
void Syringe(const Canvas& c);
void Candle(const Canvas& c);
void Flame(const Canvas& c);
void Candlestick(const Canvas& c);
void CandlestickRim(const Canvas& c);
void Matchbox(const Canvas& c);
// Paintings and moths.
void Painting(const Canvas& c);
void Moth(const Canvas& c);
void GreenMoth(const Canvas& c);

// Paints another object inside this one, into its box in the current units, by its own painter
// and in its own proportions; below an alpha of 1 it shows faint, as cut into a surface.
void Inside(cairo_t* cr, const Placed& inner, double alpha = 1.0);

// The digit brushed into a painting's corner and the like: one line in the hand of the diary.
void Handwrite(cairo_t* cr, const std::string& line, double x, double baseline, double size,
               const Rgb& ink, Random& random, bool bold = false);

}  // namespace qm::stageb::paint
