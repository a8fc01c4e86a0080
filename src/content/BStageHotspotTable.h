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

// The dresser on the bedroom's wall, its drawers from the top and the book in the bottom drawer.
inline constexpr PixelRect Cabinet{520, 340, 800, 740};
inline constexpr std::array<PixelRect, 3> CabinetDrawers{
    {{535, 595, 755, 125}, {535, 720, 755, 130}, {535, 850, 755, 220}}};
inline constexpr PixelRect CabinetBook{940, 902, 270, 135};
inline constexpr PixelRect BookCover{755, 170, 500, 735};

// The bedroom: its furniture stands where it stands whether door A is open or not.
inline constexpr PixelRect BedroomLampUnlocked{1130, 355, 225, 370};
inline constexpr PixelRect BedroomLampLocked = BedroomLampUnlocked;
inline constexpr PixelRect BedroomWaterUnlocked{680, 95, 320, 392};
inline constexpr PixelRect BedroomWaterLocked = BedroomWaterUnlocked;
inline constexpr PixelRect BedroomSinkUnlocked{680, 455, 320, 198};
inline constexpr PixelRect BedroomSinkLocked = BedroomSinkUnlocked;
inline constexpr PixelRect BedroomExit{318, 60, 304, 585};
inline constexpr PixelRect BedroomDoorA = BedroomExit;
inline constexpr PixelRect DoorALock{1110, 410, 350, 375};
inline constexpr PixelRect DoorAOpening{240, 0, 1390, 1080};
inline constexpr PixelRect FloorScrewdriver{1085, 865, 270, 120};

// The sink cabinet: its two screws, its doors shut and open, and the key inside.
inline constexpr std::array<PixelRect, 2> SinkScrews{{{901, 459, 56, 56}, {1067, 459, 56, 56}}};
inline constexpr PixelRect SinkLeftDoorOpen{505, 425, 225, 655};
inline constexpr PixelRect SinkLeftDoorShut{490, 425, 505, 655};
inline constexpr PixelRect SinkRightDoorOpen{1330, 425, 210, 655};
inline constexpr PixelRect SinkRightDoorShut{1035, 425, 505, 655};
inline constexpr PixelRect SinkKey{760, 790, 205, 180};
inline constexpr PixelRect CupsTap{830, 530, 320, 260};

// The living room's four views.
inline constexpr PixelRect LivingDesk{890, 292, 720, 578};
inline constexpr PixelRect LivingDeskPainting{1125, 109, 120, 142};
inline constexpr PixelRect WorkPainting{160, 60, 320, 318};
inline constexpr PixelRect SpecimenTable{115, 430, 470, 302};
inline constexpr PixelRect StudyDoorB{115, 22, 356, 683};
inline constexpr PixelRect BedroomDoor{1265, 22, 356, 683};
inline constexpr PixelRect LivingHolder{670, 260, 370, 495};
inline constexpr PixelRect LivingFirePainting{769, 120, 170, 228};
inline constexpr PixelRect LivingPortrait{770, 100, 350, 460};
inline constexpr PixelRect LivingBookshelf{1220, 450, 350, 282};
inline constexpr PixelRect LivingCurtain{205, 30, 815, 740};
inline constexpr PixelRect LivingSideboard{1045, 460, 510, 258};
inline constexpr PixelRect LivingFloorMatches{590, 695, 300, 130};

// The study.
inline constexpr PixelRect StudyExitDoor{130, 75, 430, 815};
inline constexpr PixelRect StudyGreenMoth{1040, 830, 220, 190};
inline constexpr PixelRect StudyShelf{545, 560, 590, 330};
inline constexpr PixelRect StudyPainting{730, 50, 293, 390};
inline constexpr PixelRect StudyDoorCLock{1300, 368, 267, 100};

// Close-ups.
inline constexpr PixelRect PortraitFace{780, 60, 395, 520};
inline constexpr PixelRect PickupPitcher{1100, 330, 95, 90};
inline constexpr PixelRect KettlePour{605, 65, 820, 685};
inline constexpr PixelRect Syringe{730, 170, 390, 430};
inline constexpr PixelRect SideboardRightDoor{905, 635, 575, 445};
inline constexpr PixelRect SideboardClosedFront{455, 640, 430, 275};
inline constexpr PixelRect SideboardOpenFront{430, 655, 460, 425};
inline constexpr PixelRect StudyKey{1065, 755, 160, 100};
inline constexpr PixelRect Wrench{550, 660, 290, 210};
// Where the sideboard's opened doors and emptied compartments are patched over its close-up;
// the wrench and the key lie inside the compartments, so taking them leaves nothing behind.
inline constexpr PixelRect SideboardLeftDoorPatch{415, 580, 645, 500};
inline constexpr PixelRect SideboardRightDoorPatch{905, 630, 575, 450};
inline constexpr PixelRect SideboardLeftCompartment{610, 730, 240, 135};
inline constexpr PixelRect SideboardRightCompartment{1075, 760, 145, 85};
inline constexpr PixelRect Candle{930, 535, 350, 240};
inline constexpr PixelRect HolderFirePainting{1135, 0, 360, 410};
inline constexpr PixelRect HolderPlaceCandle{1130, 340, 370, 565};
inline constexpr PixelRect HolderLightCandle{1130, 220, 375, 650};
inline constexpr PixelRect HolderFallenMoth{1410, 800, 150, 100};
inline constexpr PixelRect CurtainBolt{190, 340, 330, 420};
inline constexpr PixelRect CurtainPull{400, 500, 740, 580};
inline constexpr PixelRect FloorMatchbox{465, 470, 200, 155};
inline constexpr PixelRect PickupMatches{620, 350, 700, 430};
inline constexpr PixelRect MothSceneMoth{940, 650, 500, 330};
inline constexpr PixelRect SpecimenBoard{345, 250, 1005, 690};
inline constexpr PixelRect SpecimenMothClosed{735, 420, 370, 345};
inline constexpr PixelRect ExitOpening{345, 0, 630, 1080};
inline constexpr PixelRect DeskKettle{340, 425, 270, 240};
inline constexpr PixelRect DeskPitcher{660, 495, 175, 180};
inline constexpr PixelRect DeskPainting{705, 45, 225, 275};

// Paintings seen large: where each is shown and, for the work painting, the part of the
// living-room page that is magnified there.
inline constexpr PixelRect WorkPaintingWindow{170, 70, 300, 295};
inline constexpr PixelRect InspectedWorkPainting{650, 210, 620, 610};
inline constexpr PixelRect InspectedPitcherPainting{646, 224, 491, 596};
inline constexpr PixelRect InspectedFirePainting{705, 240, 440, 610};
inline constexpr PixelRect InspectedStudyPainting{720, 210, 480, 650};
inline constexpr PixelRect InspectedPortrait{697, 177, 539, 719};

// The cabinet's story is written along this area, turned clockwise by the angle.
inline constexpr PixelRect CabinetStory{1180, 480, 640, 120};
inline constexpr float CabinetStoryTurnDegrees = 70.5f;

// Parts of a page its state changes, patched in from a page painted in that state: the bedroom's
// floor by the lamp and the two halves of its sink (on the overview and in the cups' close-up),
// the candle on the study's table, the specimen board in the living room and its label in the
// close-up, the fallen moth on the console, the specimen book on its shelf, the sideboard's drawer
// and door, the curtain's loosed side, and the heater's pad.
inline constexpr PixelRect BedroomScrewdriverPatch{1310, 670, 120, 60};
inline constexpr PixelRect BedroomSinkLeftPatch{678, 468, 162, 186};
inline constexpr PixelRect BedroomSinkRightPatch{840, 468, 162, 186};
inline constexpr PixelRect CupsSinkLeftPatch{585, 777, 405, 303};
inline constexpr PixelRect CupsSinkRightPatch{990, 777, 405, 303};
inline constexpr PixelRect StudyCandlePatch{826, 722, 152, 50};
inline constexpr PixelRect LivingBoardPatch{214, 440, 272, 190};
inline constexpr PixelRect SpecimenLabelPatch{534, 811, 627, 93};
inline constexpr PixelRect LivingFallenMothPatch{890, 505, 80, 60};
inline constexpr PixelRect LivingBookPatch{1346, 494, 84, 92};
inline constexpr PixelRect LivingDrawerPatch{1074, 508, 197, 194};
inline constexpr PixelRect LivingCupboardPatch{1274, 508, 250, 194};
inline constexpr PixelRect LivingCurtainLoosePatch{200, 30, 300, 740};
inline constexpr PixelRect HeaterPadPatch{885, 800, 205, 195};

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
