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
constexpr float RimWidth = 4.0f;

// A sideboard door's open picture and the emptied compartment behind it, each patched from a
// page of its own.
struct SideboardDoor {
    bool left;
    bool BStageProgress::*open;
    bool BStageProgress::*emptied;
    const char* doorName;
    std::int32_t doorPage;
    hotspot::PixelRect doorArea;
    const char* emptiedName;
    std::int32_t emptiedPage;
    hotspot::PixelRect emptiedArea;
};

constexpr std::array SideboardDoors{
    SideboardDoor{true, &BStageProgress::sideboardLeftOpen, &BStageProgress::wrenchTaken,
                  "Open left drawer", 101, hotspot::SideboardLeftDoorPatch, "Empty left drawer",
                  103, hotspot::SideboardLeftCompartment},
    SideboardDoor{false, &BStageProgress::sideboardRightOpen, &BStageProgress::studyKeyTaken,
                  "Open right drawer", 93, hotspot::SideboardRightDoorPatch, "Empty right drawer",
                  95, hotspot::SideboardRightCompartment},
};

bool Drawn(const SideboardDoor& door, const BStageProgress& p, const BStageUI::Motion& motion) {
    return p.screen == BScreen::Sideboard && (p.*door.open || motion.swingingLeftDoor == door.left);
}

}  // namespace

std::vector<std::string> BStageUI::PagesOf(const BStageProgress& p, const Motion& motion) {
    std::vector<std::string> pages{BackgroundOf(p, motion)};
    if (RepairsPaintedArrows(p)) {
        pages.emplace_back(PitcherTakenRoom);
    }
    if (ShowsBothSinkDoorsOpen(p)) {
        pages.push_back(std::to_string(RightSinkDoorPage));
    }
    for (const SideboardDoor& door : SideboardDoors) {
        if (Drawn(door, p, motion)) {
            pages.push_back(std::to_string(door.doorPage));
            if (p.*door.emptied) {
                pages.push_back(std::to_string(door.emptiedPage));
            }
        }
    }
    return pages;
}

void BStageUI::DrawStateOverlays() {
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
    Element& area = Rect("Specimen moth area", *content_,
                         p.mothOpen ? P(415, 295, 970, 635) : P(690, 405, 420, 410));
    const std::shared_ptr<Texture> picture = Item(p.mothOpen ? "飞蛾-展开" : "飞蛾-闭");
    const float grey = EnvironmentOpacity() > 0.0f ? 0.6f : 1.0f;
    RawImage& moth = Raw("Specimen moth", area, {0.0f, 0.0f, 1.0f, 1.0f}, picture, std::nullopt,
                         Color{grey, grey, grey, 1.0f});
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
    const KettleReading& reading = KettleReadings.at(stage);
    ReadoutPlate("Temperature panel", {91, 436, 470, 93});
    ReadoutPlate("Volume panel", {91, 566, 470, 86});
    Label("Temperature heading", *content_, P(98, 430, 270, 100), "内壁温度", 49, Paper);
    Label("Volume heading", *content_, P(98, 557, 270, 99), "内部液体", 49, Paper);
    Label("Kettle temperature", *content_, P(367, 420, 195, 125), reading.temperature, 51, Paper)
        .SetOverflow(TextOverflow::Overflow);
    Label("Kettle volume", *content_, P(367, 550, 195, 115), reading.volume, 49, Paper)
        .SetOverflow(TextOverflow::Overflow);
}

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
            for (RawImage* patch : patches) {
                patch->SetColor(Color{1.0f, 1.0f, 1.0f, owner_.Actions().DrawerReveal()});
            }
        }
    }
}

std::shared_ptr<Texture> BStageUI::Item(const std::string& name) {
    if (const auto found = items_.find(name); found != items_.end()) {
        return found->second;
    }
    std::shared_ptr<Texture> texture = LoadTexture(ItemsFolder + name);
    items_[name] = texture;
    return texture;
}

}  // namespace qm
