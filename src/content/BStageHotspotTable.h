#pragma once

// Where the escape's hotspots lie and where the objects under them are painted: pixels of the
// 1920 x 1080 page, measured from the top-left. The game lays its hotspots on these rectangles
// and the page painter paints each object inside its own, so the two cannot drift apart.
// Data only, with no includes of the game, so the page painter can read it too.

#include <array>

namespace qm::hotspot {

struct PixelRect {
    float x;
    float y;
    float w;
    float h;
};

// The bedroom's cabinet, its drawers from the top and the book in the bottom drawer.
inline constexpr PixelRect Cabinet{690, 340, 800, 630};
inline constexpr std::array<PixelRect, 3> CabinetDrawers{
    {{705, 595, 755, 125}, {705, 720, 755, 130}, {705, 850, 755, 220}}};
inline constexpr PixelRect CabinetBook{1110, 902, 270, 135};
inline constexpr PixelRect BookCover{755, 170, 500, 735};

// The bedroom, whose furniture stands a little differently once door A is open.
inline constexpr PixelRect BedroomLampUnlocked{1060, 390, 145, 195};
inline constexpr PixelRect BedroomLampLocked{1220, 315, 160, 215};
inline constexpr PixelRect BedroomWaterUnlocked{700, 100, 310, 345};
inline constexpr PixelRect BedroomWaterLocked{660, 63, 320, 390};
inline constexpr PixelRect BedroomSinkUnlocked{700, 445, 310, 165};
inline constexpr PixelRect BedroomSinkLocked{690, 453, 290, 150};
inline constexpr PixelRect BedroomExit{350, 120, 315, 505};
inline constexpr PixelRect BedroomDoorA{340, 85, 330, 500};
inline constexpr PixelRect DoorALock{1110, 410, 350, 375};
inline constexpr PixelRect DoorAOpening{520, 105, 1110, 890};
inline constexpr PixelRect FloorScrewdriver{1085, 865, 270, 120};

// The sink cabinet: its two screws, its doors shut and open, and the key inside.
inline constexpr std::array<PixelRect, 2> SinkScrews{{{901, 459, 56, 56}, {1067, 459, 56, 56}}};
inline constexpr PixelRect SinkLeftDoorOpen{505, 425, 225, 655};
inline constexpr PixelRect SinkLeftDoorShut{490, 425, 505, 655};
inline constexpr PixelRect SinkRightDoorOpen{1330, 425, 210, 655};
inline constexpr PixelRect SinkRightDoorShut{1035, 425, 505, 655};
inline constexpr PixelRect SinkKey{760, 820, 205, 180};
inline constexpr PixelRect CupsTap{900, 580, 180, 205};

// The living room's four views.
inline constexpr PixelRect LivingDesk{1290, 300, 430, 400};
inline constexpr PixelRect LivingDeskPainting{1450, 70, 230, 230};
inline constexpr PixelRect WorkPainting{0, 63, 290, 265};
inline constexpr PixelRect SpecimenTable{0, 445, 565, 165};
inline constexpr PixelRect StudyDoorB{105, 80, 620, 900};
inline constexpr PixelRect BedroomDoor{1275, 105, 365, 825};
inline constexpr PixelRect LivingHolder{865, 355, 435, 325};
inline constexpr PixelRect LivingFirePainting{905, 100, 190, 340};
inline constexpr PixelRect LivingPortrait{710, 80, 420, 580};
inline constexpr PixelRect LivingBookshelf{1450, 400, 255, 200};
inline constexpr PixelRect LivingCurtain{125, 63, 755, 755};
inline constexpr PixelRect LivingSideboard{870, 305, 310, 330};
inline constexpr PixelRect LivingFloorMatches{500, 820, 580, 245};

// The study.
inline constexpr PixelRect StudyExitDoor{135, 100, 475, 895};
inline constexpr PixelRect StudyGreenMoth{1020, 790, 255, 260};
inline constexpr PixelRect StudyShelf{550, 445, 575, 485};
inline constexpr PixelRect StudyPainting{750, 40, 285, 370};
inline constexpr PixelRect StudyDoorCLock{1305, 420, 115, 130};

// Close-ups.
inline constexpr PixelRect PortraitFace{765, 80, 450, 450};
inline constexpr PixelRect PickupPitcher{1515, 265, 170, 265};
inline constexpr PixelRect KettlePour{605, 65, 820, 685};
inline constexpr PixelRect Syringe{730, 170, 390, 430};
inline constexpr PixelRect SideboardRightDoor{905, 635, 575, 445};
inline constexpr PixelRect SideboardClosedFront{455, 640, 430, 275};
inline constexpr PixelRect SideboardOpenFront{435, 875, 450, 205};
inline constexpr PixelRect StudyKey{1065, 755, 160, 100};
inline constexpr PixelRect Wrench{550, 660, 290, 210};
// Where the sideboard's opened doors and emptied compartments are patched over its close-up;
// the wrench and the key lie inside the compartments, so taking them leaves nothing behind.
inline constexpr PixelRect SideboardLeftDoorPatch{415, 580, 645, 500};
inline constexpr PixelRect SideboardRightDoorPatch{905, 630, 575, 450};
inline constexpr PixelRect SideboardLeftCompartment{610, 730, 240, 135};
inline constexpr PixelRect SideboardRightCompartment{1075, 760, 145, 85};
inline constexpr PixelRect Candle{930, 535, 350, 240};
inline constexpr PixelRect HolderFirePainting{950, 65, 365, 330};
inline constexpr PixelRect HolderPlaceCandle{1130, 340, 370, 565};
inline constexpr PixelRect HolderLightCandle{1130, 220, 375, 650};
inline constexpr PixelRect HolderFallenMoth{1415, 855, 145, 115};
inline constexpr PixelRect CurtainBolt{190, 340, 330, 420};
inline constexpr PixelRect CurtainPull{175, 415, 630, 505};
inline constexpr PixelRect FloorMatchbox{465, 470, 200, 155};
inline constexpr PixelRect PickupMatches{620, 350, 700, 430};
inline constexpr PixelRect MothSceneMoth{940, 650, 500, 330};
inline constexpr PixelRect SpecimenBoard{345, 250, 1005, 690};
inline constexpr PixelRect SpecimenMothClosed{735, 420, 370, 345};
inline constexpr PixelRect ExitOpening{950, 63, 205, 1017};
inline constexpr PixelRect DeskKettle{350, 425, 250, 230};
inline constexpr PixelRect DeskPitcher{675, 470, 155, 175};
inline constexpr PixelRect DeskPainting{755, 65, 210, 240};

// Paintings seen large: where each is shown and, for the work painting, the part of the
// living-room page that is magnified there.
inline constexpr PixelRect WorkPaintingWindow{0, 43, 289, 286};
inline constexpr PixelRect InspectedWorkPainting{650, 210, 620, 610};
inline constexpr PixelRect InspectedPitcherPainting{646, 224, 491, 596};
inline constexpr PixelRect InspectedFirePainting{705, 240, 440, 610};
inline constexpr PixelRect InspectedStudyPainting{720, 210, 480, 650};
inline constexpr PixelRect InspectedPortrait{697, 177, 539, 719};

// The cabinet's story is written along this area, turned clockwise by the angle.
inline constexpr PixelRect CabinetStory{1483, 747, 640, 120};
inline constexpr float CabinetStoryTurnDegrees = 70.5f;

// The combination locks: the centre of each wheel and the wheels' top edge.
inline constexpr std::array<float, 3> SideboardWheelCentres{715, 932, 1140};
inline constexpr float SideboardWheelTop = 518;
inline constexpr float SideboardWheelWidth = 108;
inline constexpr float SideboardWheelHeight = 110;
inline constexpr std::array<float, 4> MothWheelCentres{571, 713, 864, 1017};
inline constexpr float MothWheelTop = 546;

// The heater's four buttons, in the order the game numbers them: the right, lower, upper and
// left points of a diamond.
inline constexpr std::array<PixelRect, 4> HeaterButtons{
    {{1011, 876, 42, 44}, {969, 915, 42, 44}, {969, 837, 42, 44}, {922, 876, 42, 44}}};

}  // namespace qm::hotspot
