#pragma once

// Each room of the escape, laid out once in the pixels of its overview, in a given state.
#include "PageKit.h"

namespace qm::pages {

struct BedroomState {
    bool doorOpen = false;
    bool screwdriver = true;
    // Bit i set: screw i is out.
    int screwsOut = 0;
    bool leftOpen = false;
    bool rightOpen = false;
    bool key = true;
};
Room Bedroom(const BedroomState& state);
// The wall behind the bedroom's door, with the dresser the story starts at.
Room DresserWall(int openDrawer);
// The diary lying on the dresser's top, shut or open at its last entry.
Room Diary(bool open);

enum class Candle { None, Placed, Lit };

struct LivingState {
    bool dark = false;
    // Between light and dark: the specimen board's one page.
    bool dusk = false;
    bool pitcher = true;
    bool studyOpen = false;
    Candle candle = Candle::None;
    bool syringeRevealed = false;
    bool syringe = true;
    bool drawerOpen = false;
    bool wrench = true;
    bool doorOpen = false;
    bool studyKey = true;
    // 0 tight, 1 loose, 2 the curtain fallen shut.
    int curtain = 0;
    bool matches = true;
    // The moth's flight: its box in the room's pixels, or none.
    std::optional<Px> moth = std::nullopt;
    bool mothFallen = false;
    // The moth pinned on the specimen board, and its wings spread there: its label says so.
    bool mothPlaced = false;
    bool wingsSpread = false;
};
// The living room's four walls: the desk, the doors, the portrait, the window.
Room LivingDesk(const LivingState& state);
Room LivingDoors(const LivingState& state);
Room LivingPortrait(const LivingState& state);
Room LivingWindow(const LivingState& state);
// The specimen board on its table, with the label as it reads before and after the wings open.
inline constexpr const char* SpecimenLabel = "飞蛾　三月二十八日";
inline constexpr const char* SpecimenLabelSpread = "飞蛾　三月二十八日　翅已展开";

struct StudyState {
    bool candle = true;
    bool exitOpen = false;
};
Room Study(const StudyState& state);

// The close-ups whose room is laid out from them: the kettle's and the candlestick's.
Camera KettleCloseUp();
Camera HolderCloseUp();

// Where the rooms' objects are, for the close-ups that look at them.
namespace where {
Px Washstand();
Px WashstandPart(const Px& part);
Px DoorALock();
Px BedroomScrewdriver();
Px DeskKettle();
Px DeskPainting();
Px HeaterPad();
Px HeaterNote();
Px FallenMoth();
Px WorkPainting();
Px SpecimenBoard();
Px Candlestick();
Px FirePainting();
Px Portrait();
Px SpecimenSlot();
Px Sideboard();
Px SideboardLock();
Px CurtainBolt();
Px FloorMatches();
Px StudyTable();
Px StudyCandle();
Px GreenMoth();
Px MothLock();
Px StudyPainting();
// Where the moth lies on the specimen board once placed, its wings drawn in or spread.
Px BoardMoth(bool spread);
}  // namespace where

}  // namespace qm::pages
