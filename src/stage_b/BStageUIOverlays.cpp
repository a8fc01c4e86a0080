/*
 * Lays the room's changed state over the background page: patches cut from other pages, the
 * specimen moth, the kettle's readouts and the sideboard's doors. DrawStateOverlays puts the
 * table's patches down first and then what the current screen adds. PagesOf names the pages a
 * given state needs without drawing anything. Both go through PatchesOf and Drawn, so that the
 * list and the picture follow the same rules; a new overlay page has to be added on both sides.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/BStageHotspotTable.h"
#include "platform/Engine.h"
#include "platform/Texture.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RatioFitter.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "stage_b/BStageController.h"
#include "stage_b/BStageUI.h"

namespace qm {

namespace {

struct KettleReading {
    const char* temperature;
    const char* volume;
};

// What the kettle's two panels read at each stage of the water.
constexpr std::array<KettleReading, 5> KettleReadings{{
    {"18°C", "0 mL"},
    {"18°C", "200 mL"},
    {"100°C", "200 mL"},
    {"30°C", "800 mL"},
    {"30°C", "780 mL"},
}};

// The kettle's readouts: a dark enamel plate in a brass rim, read in paper ink, as the room's
// other instruments are.
constexpr Color PanelColor{0.13f, 0.105f, 0.085f, 1.0f};
constexpr Color PanelRim{0.55f, 0.43f, 0.26f, 1.0f};
// Measured in the same page pixels as the readout areas, since ReadoutPlate adds it to them
// directly.
constexpr float RimWidth = 4.0f;

// A sideboard door's open picture and the emptied compartment behind it, each patched from a
// page of its own.
struct SideboardDoor {
    // Tells the two doors apart when matched against Motion's swingingLeftDoor.
    bool left;
    // Pointers to members let one loop test either door's flags, read as p.*door.open on whatever
    // record is at hand.
    bool BStageProgress::*open;
    bool BStageProgress::*emptied;
    const char* doorName;
    std::int32_t doorPage;
    hotspot::PixelRect doorArea;
    const char* emptiedName;
    std::int32_t emptiedPage;
    hotspot::PixelRect emptiedArea;
};

// The pages are those the pickup screens also show in PageOf: 101 and 103 for the wrench, 93 and
// 95 for the study key. Renumbering a page means changing both places.
constexpr std::array SideboardDoors{
    SideboardDoor{true, &BStageProgress::sideboardLeftOpen, &BStageProgress::wrenchTaken,
                  "Open left drawer", 101, hotspot::SideboardLeftDoorPatch, "Empty left drawer",
                  103, hotspot::SideboardLeftCompartment},
    SideboardDoor{false, &BStageProgress::sideboardRightOpen, &BStageProgress::studyKeyTaken,
                  "Open right drawer", 93, hotspot::SideboardRightDoorPatch, "Empty right drawer",
                  95, hotspot::SideboardRightCompartment},
};

// What a screen's own page cannot show of the room's state, cut in place from a page painted in
// that state: the screwdriver still by the lamp, the sink's screws out and doors open, the candle
// on the study's table, the moth on the specimen board and its label once the wings are spread,
// the specimen book opened, the sideboard's drawer and door open, the curtain loosed. Each part of
// a page has one patch at a time: the first that applies.
struct StatePatch {
    BScreen screen;
    // A plain function pointer, which the captureless lambdas below convert to; a condition can
    // therefore depend on the record alone.
    bool (*when)(const BStageProgress&);
    const char* page;
    hotspot::PixelRect area;
};

using P = BStageProgress;
namespace H = hotspot;

// True while the curtain is open. Entries that ask for it come before their "Dark" twins, which do
// not test the curtain and serve as the fallback.
bool Light(const P& p) {
    return !p.curtainClosed;
}

// Order decides between entries that share a screen and an area, so the narrower condition must
// come first. With the left sink door open and the key still there, the first three left-sink
// conditions may all hold, but only BedroomSinkLeftOpen is shown; once the key is taken it fails
// and the Empty entry wins. In sinkScrews bit 1 stands for the left door and bit 2 for the right,
// so a value of 3 with both doors shut shows both unscrewed patches, as their areas differ.
constexpr std::array StatePatches{
    StatePatch{BScreen::Bedroom, [](const P& p) { return !p.screwdriverTaken; },
               "BedroomScrewdriver", H::BedroomScrewdriverPatch},
    StatePatch{BScreen::Bedroom, [](const P& p) { return p.sinkLeftOpen && !p.bedroomKeyTaken; },
               "BedroomSinkLeftOpen", H::BedroomSinkLeftPatch},
    StatePatch{BScreen::Bedroom, [](const P& p) { return p.sinkLeftOpen; },
               "BedroomSinkLeftOpenEmpty", H::BedroomSinkLeftPatch},
    StatePatch{BScreen::Bedroom, [](const P& p) { return (p.sinkScrews & 1) != 0; },
               "BedroomSinkLeftUnscrewed", H::BedroomSinkLeftPatch},
    StatePatch{BScreen::Bedroom, [](const P& p) { return p.sinkRightOpen; }, "BedroomSinkRightOpen",
               H::BedroomSinkRightPatch},
    StatePatch{BScreen::Bedroom, [](const P& p) { return (p.sinkScrews & 2) != 0; },
               "BedroomSinkRightUnscrewed", H::BedroomSinkRightPatch},
    StatePatch{BScreen::Cups, [](const P& p) { return p.sinkLeftOpen && !p.bedroomKeyTaken; },
               "CupsSinkLeftOpen", H::CupsSinkLeftPatch},
    StatePatch{BScreen::Cups, [](const P& p) { return p.sinkLeftOpen; }, "CupsSinkLeftOpenEmpty",
               H::CupsSinkLeftPatch},
    StatePatch{BScreen::Cups, [](const P& p) { return (p.sinkScrews & 1) != 0; },
               "CupsSinkLeftUnscrewed", H::CupsSinkLeftPatch},
    StatePatch{BScreen::Cups, [](const P& p) { return p.sinkRightOpen; }, "CupsSinkRightOpen",
               H::CupsSinkRightPatch},
    StatePatch{BScreen::Cups, [](const P& p) { return (p.sinkScrews & 2) != 0; },
               "CupsSinkRightUnscrewed", H::CupsSinkRightPatch},
    StatePatch{BScreen::Study, [](const P& p) { return !p.candleTaken; }, "StudyCandle",
               H::StudyCandlePatch},
    StatePatch{BScreen::Specimen, [](const P& p) { return p.mothOpen; }, "SpecimenSpread",
               H::SpecimenLabelPatch},
    StatePatch{BScreen::Living1, [](const P& p) { return p.mothOpen && Light(p); },
               "Living1MothSpread", H::LivingBoardPatch},
    StatePatch{BScreen::Living1, [](const P& p) { return p.mothOpen; }, "Living1MothSpreadDark",
               H::LivingBoardPatch},
    StatePatch{BScreen::Living1, [](const P& p) { return p.mothPlaced && Light(p); },
               "Living1MothPlaced", H::LivingBoardPatch},
    StatePatch{BScreen::Living1, [](const P& p) { return p.mothPlaced; }, "Living1MothPlacedDark",
               H::LivingBoardPatch},
    StatePatch{BScreen::Living2, [](const P& p) { return p.mothFallen && !p.mothTaken; },
               "Living2FallenMoth", H::LivingFallenMothPatch},
    StatePatch{BScreen::Living3, [](const P& p) { return p.syringeTaken && Light(p); },
               "Living3BookEmpty", H::LivingBookPatch},
    StatePatch{BScreen::Living3, [](const P& p) { return p.syringeTaken; }, "Living3BookEmptyDark",
               H::LivingBookPatch},
    StatePatch{BScreen::Living3, [](const P& p) { return p.syringeRevealed && Light(p); },
               "Living3BookOpen", H::LivingBookPatch},
    StatePatch{BScreen::Living3, [](const P& p) { return p.syringeRevealed; },
               "Living3BookOpenDark", H::LivingBookPatch},
    StatePatch{BScreen::Living4, [](const P& p) { return p.curtainBoltLoose && Light(p); },
               "Living4CurtainLoose", H::LivingCurtainLoosePatch},
    StatePatch{BScreen::Living4,
               [](const P& p) { return p.sideboardLeftOpen && p.wrenchTaken && Light(p); },
               "Living4DrawerEmpty", H::LivingDrawerPatch},
    StatePatch{BScreen::Living4, [](const P& p) { return p.sideboardLeftOpen && p.wrenchTaken; },
               "Living4DrawerEmptyDark", H::LivingDrawerPatch},
    StatePatch{BScreen::Living4, [](const P& p) { return p.sideboardLeftOpen && Light(p); },
               "Living4DrawerOpen", H::LivingDrawerPatch},
    StatePatch{BScreen::Living4, [](const P& p) { return p.sideboardLeftOpen; },
               "Living4DrawerOpenDark", H::LivingDrawerPatch},
    StatePatch{BScreen::Living4,
               [](const P& p) { return p.sideboardRightOpen && p.studyKeyTaken && Light(p); },
               "Living4CupboardEmpty", H::LivingCupboardPatch},
    StatePatch{BScreen::Living4, [](const P& p) { return p.sideboardRightOpen && p.studyKeyTaken; },
               "Living4CupboardEmptyDark", H::LivingCupboardPatch},
    StatePatch{BScreen::Living4, [](const P& p) { return p.sideboardRightOpen && Light(p); },
               "Living4CupboardOpen", H::LivingCupboardPatch},
    StatePatch{BScreen::Living4, [](const P& p) { return p.sideboardRightOpen; },
               "Living4CupboardOpenDark", H::LivingCupboardPatch},
};

// The patches a record shows: for each part of its screen's page, the first that applies.
std::vector<const StatePatch*> PatchesOf(const BStageProgress& p) {
    // Holds pointers into the constant table, so they stay valid after the vector is returned and
    // nothing has to free them.
    std::vector<const StatePatch*> shown;
    for (const StatePatch& patch : StatePatches) {
        // Two patches count as the same part when their top left corners are equal; width and
        // height are not compared. Rival entries must therefore share a corner, and patches meant
        // to show together must not.
        const auto samePart = [&patch](const StatePatch* other) {
            return other->area.x == patch.area.x && other->area.y == patch.area.y;
        };
        if (patch.screen == p.screen && patch.when(p) &&
            std::none_of(shown.begin(), shown.end(), samePart)) {
            shown.push_back(&patch);
        }
    }
    return shown;
}

// A door is drawn while its flag says open and also while it is the one swinging, so that its
// picture can fade even when the flag already says shut.
bool Drawn(const SideboardDoor& door, const BStageProgress& p, const BStageUI::Motion& motion) {
    return p.screen == BScreen::Sideboard && (p.*door.open || motion.swingingLeftDoor == door.left);
}

}  // namespace

// The background comes first and the patches follow. The result depends only on the arguments and
// not on the live game, which lets PagePathsAtRest ask about any record.
std::vector<std::string> BStageUI::PagesOf(const BStageProgress& p, const Motion& motion) {
    std::vector<std::string> pages{BackgroundOf(p, motion)};
    if (RepairsPaintedArrows(p)) {
        pages.emplace_back(PitcherTakenRoom);
    }
    if (ShowsBothSinkDoorsOpen(p)) {
        pages.push_back(std::to_string(RightSinkDoorPage));
    }
    for (const StatePatch* patch : PatchesOf(p)) {
        pages.emplace_back(patch->page);
    }
    // The pressed heater is needed from stage 2 on, or earlier once heating has begun: stage 1
    // with heatStep 0 leaves it out, stage 1 with heatStep 1 brings it in.
    if (p.screen == BScreen::Kettle && (p.kettleStage > 1 || p.heatStep > 0)) {
        pages.emplace_back(HeaterPressedPage);
    }
    for (const SideboardDoor& door : SideboardDoors) {
        if (Drawn(door, p, motion)) {
            pages.push_back(std::to_string(door.doorPage));
            // An emptied compartment needs its page only while its door is drawn, as in
            // DrawSideboardDoors.
            if (p.*door.emptied) {
                pages.push_back(std::to_string(door.emptiedPage));
            }
        }
    }
    return pages;
}

void BStageUI::DrawStateOverlays() {
    for (const StatePatch* patch : PatchesOf(*owner_.Progress())) {
        // One rect serves both as the place on screen and as the cut from the page, so a patch
        // page must be painted in the same layout as the background it covers.
        const qm::Rect area = P(patch->area);
        Raw(std::string("State patch ") + patch->page, *content_, area, NamedPage(patch->page),
            area);
    }
    // Comes after the patches, so on the specimen screen the moth is added once the SpecimenSpread
    // patch is in place.
    switch (owner_.Progress()->screen) {
        case BScreen::Specimen:
            DrawSpecimenMoth();
            break;
        case BScreen::Kettle:
            DrawKettlePanels();
            break;
        case BScreen::Sideboard:
            DrawSideboardDoors();
            break;
        default:
            break;
    }
}

void BStageUI::DrawSpecimenMoth() {
    const BStageProgress& p = *owner_.Progress();
    if (!p.mothPlaced) {
        return;
    }
    // The spread moth gets a wide area of 970 by 635 pixels, the closed one a nearly square 420 by
    // 410, which suits the quarter turn it is given below.
    Element& area = Rect("Specimen moth area", *content_,
                         p.mothOpen ? P(415, 295, 970, 635) : P(690, 405, 420, 410));
    const std::shared_ptr<Texture> picture = Item(p.mothOpen ? "飞蛾-展开" : "飞蛾-闭");
    // With the curtain closed EnvironmentOpacity gives 0.4 on this screen, and 0.6 is what that
    // leaves of full brightness. The number is written out here, so a change to one needs a change
    // to the other.
    const float grey = EnvironmentOpacity() > 0.0f ? 0.6f : 1.0f;
    RawImage& moth = Raw("Specimen moth", area, {0.0f, 0.0f, 1.0f, 1.0f}, picture, std::nullopt,
                         Color{grey, grey, grey, 1.0f});
    // A missing picture has no size to read, and a height of zero would divide by zero; in both
    // cases the image just fills its area. Otherwise the fitter keeps the proportions: 300 by 200
    // gives a ratio of 1.5.
    if (picture && picture->Height() > 0) {
        auto& fitter = moth.GetElement().AddBehaviour<RatioFitter>();
        fitter.SetMode(AspectMode::FitInParent);
        fitter.SetAspectRatio(static_cast<float>(picture->Width()) /
                              static_cast<float>(picture->Height()));
    }
    if (!p.mothOpen) {
        moth.GetElement().Transform().SetRotationDegrees(90.0f);
    }
}

void BStageUI::DrawKettlePanels() {
    const auto stage = static_cast<std::size_t>(owner_.Progress()->kettleStage);
    // The stage must be 0 to 4; at() throws on anything else, and a negative stage becomes a huge
    // index and throws too. Stage 2, for example, reads 100°C and 200 mL.
    const KettleReading& reading = KettleReadings.at(stage);
    ReadoutPlate("Temperature panel", {91, 436, 470, 93});
    ReadoutPlate("Volume panel", {91, 566, 470, 86});
    Label("Temperature heading", *content_, P(98, 430, 270, 100), "内壁温度", 49, Paper);
    Label("Volume heading", *content_, P(98, 557, 270, 99), "内部液体", 49, Paper);
    // Overflow lets a long reading run past its narrow box instead of being cut to it.
    Label("Kettle temperature", *content_, P(367, 420, 195, 125), reading.temperature, 51, Paper)
        .SetOverflow(TextOverflow::Overflow);
    Label("Kettle volume", *content_, P(367, 550, 195, 115), reading.volume, 49, Paper)
        .SetOverflow(TextOverflow::Overflow);
}

// The rim is a larger box made before the plate, which then covers all but its border. The
// temperature plate at 91, 436 with size 470 by 93 gets a rim at 87, 432 with size 478 by 101.
void BStageUI::ReadoutPlate(const std::string& name, const hotspot::PixelRect& area) {
    Box(name + " rim", *content_,
        P(area.x - RimWidth, area.y - RimWidth, area.w + 2 * RimWidth, area.h + 2 * RimWidth),
        PanelRim, false);
    Box(name, *content_, P(area.x, area.y, area.w, area.h), PanelColor, false);
}

// An emptied compartment is only seen through its open door, so its patch goes with the
// door's and fades with it; a door shut again hides what was taken from behind it.
void BStageUI::DrawSideboardDoors() {
    const BStageProgress& p = *owner_.Progress();
    // Taken once, so that the test for drawing a door and the test for fading it work from the
    // same moment.
    const Motion motion = MotionNow();
    for (const SideboardDoor& door : SideboardDoors) {
        if (!Drawn(door, p, motion)) {
            continue;
        }
        std::vector<RawImage*> patches{
            &Patch(door.doorName, door.doorPage, P(door.doorArea), std::nullopt, false)};
        if (p.*door.emptied) {
            patches.push_back(&Patch(door.emptiedName, door.emptiedPage, P(door.emptiedArea),
                                     std::nullopt, false));
        }
        // A swinging door fades its open picture in or out with the swing.
        if (motion.swingingLeftDoor == door.left) {
            // White leaves the picture's own colours alone and only the alpha changes. At a reveal
            // of 0.5 the door and its emptied compartment are both half transparent; a door at
            // rest is not touched.
            for (RawImage* patch : patches) {
                patch->SetColor(Color{1.0f, 1.0f, 1.0f, owner_.Actions().DrawerReveal()});
            }
        }
    }
}

// Loads an item's picture on first use and keeps it in items_. A missing picture is kept as null
// too, so it is not looked for again and callers must be ready for null.
std::shared_ptr<Texture> BStageUI::Item(const std::string& name) {
    if (const auto found = items_.find(name); found != items_.end()) {
        return found->second;
    }
    std::shared_ptr<Texture> texture = LoadTexture(ItemsFolder + name);
    items_[name] = texture;
    return texture;
}

}  // namespace qm
