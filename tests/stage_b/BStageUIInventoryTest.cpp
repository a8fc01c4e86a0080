/*
 * Drives the inventory column, the collected-item showcase and the painting inspection through a
 * running game and checks the elements they build. A test launches the game, writes the shared
 * progress directly, then calls the controller (Changed, Act or Inspect) so that the UI follows,
 * and finally looks elements up by path. Taps go through the real input route, so they also prove
 * what lies on top and takes the click. Parameterised cases supply pages, items and paintings. The
 * last fixture starts its own engine on a mirrored picture pack that lacks one file.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "artwork/PaperCardGraphic.h"
#include "platform/Input.h"
#include "platform/Texture.h"
#include "platform/audio/AudioEngine.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "stage_b/BStageControllerTestGame.h"

namespace qm {
namespace {

// The colour of a slot that is not selected; a selected one turns BStageUI::Cyan.
constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
// Path prefixes for children, hence the trailing slash. The panels themselves are looked up
// without it when a test checks that they are gone.
constexpr const char* Showcase = "Collected item showcase/";
constexpr const char* Inspection = "Painting inspection/";

// Anchors are fractions of the parent, so the area must be in the same units. The far corner is
// compared as position plus size, which catches a wrong size even when the near corner is right.
void ExpectArea(const Element& element, const qm::Rect& area) {
    const RectTransform& transform = element.Transform();
    EXPECT_NEAR(transform.AnchorMin().x, area.x, 1e-4f) << element.Name();
    EXPECT_NEAR(transform.AnchorMin().y, area.y, 1e-4f) << element.Name();
    EXPECT_NEAR(transform.AnchorMax().x, area.x + area.width, 1e-4f) << element.Name();
    EXPECT_NEAR(transform.AnchorMax().y, area.y + area.height, 1e-4f) << element.Name();
}

// The cases below print as their names.
template <typename Case>
requires requires(const Case& c) {
    // Limits the template to types with a name member, so other types keep GoogleTest's own
    // printing.
    c.name;
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case types.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class BStageUIInventoryTest : public test::BStageTestGame {
protected:
    BStageUI& UI() { return *Controller().UI(); }
    // Returns null when nothing has that path, which the tests use to check absence. They look
    // elements up afresh after a change rather than keep the old pointer.
    Element* Find(const std::string& path) { return UI().Content()->FindElement(path); }
    // The number is a position from 0 to 5 on the page shown, not an item number.
    Image& Slot(int slot) {
        Element* box = Find("Inventory " + std::to_string(slot));
        EXPECT_NE(box, nullptr) << slot;
        return *box->GetBehaviour<Image>();
    }
    // The picture in a slot, or none.
    const RawImage* SlotPicture(int slot) {
        // The first child that is an Element decides: its RawImage is returned, or null if it has
        // none. A slot without such a child also gives null.
        for (const auto& child : Slot(slot).GetElement().Children()) {
            if (auto* element = dynamic_cast<Element*>(child.get())) {
                return element->GetBehaviour<RawImage>();
            }
        }
        return nullptr;
    }

    // A tap through the input queue and the event system.
    void Tap(const std::string& path) {
        // The path only chooses where to click. Whatever lies on top there receives the click,
        // which the showcase and inspection tests rely on when they tap a covered slot.
        Element* element = Find(path);
        ASSERT_NE(element, nullptr) << path;
        Driver().Click(*element);
    }

    // A bedroom after the intro, holding the first `count` items.
    BStageController& Holding(int count) {
        BStageController& c = Launch();
        Progress().introComplete = true;
        Progress().screen = BScreen::Bedroom;
        // Items are added in the order of their BItem values, so the count fixes which ones are
        // held: 7 gives values 0 to 6, from Screwdriver to Candle.
        for (int item = 0; item < count; ++item) {
            Progress().Add(static_cast<BItem>(item));
        }
        // Progress was written behind the controller's back, so it has to be told before the UI
        // can match.
        c.Changed();
        return c;
    }
};

// How many items are held, the page shown and the pictures expected in its six slots.
struct PageCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int count;
    int page;
    // Null means an empty slot. Entries left out of the initialiser are null too, so a short list
    // describes a partly filled page.
    std::array<const char*, 6> pictures;
    // Whether both page arrows must exist; the test expects either both or neither.
    bool arrows;
};

class BStageUIInventoryPageTest : public BStageUIInventoryTest,
                                  public ::testing::WithParamInterface<PageCase> {};

TEST_P(BStageUIInventoryPageTest, SlotsShowTheirPageAndArrowsOnlyPastSixItems) {
    const PageCase& page = GetParam();
    BStageController& c = Holding(page.count);
    Progress().inventoryPage = page.page;
    c.Changed();
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(Slot(slot).GetColor(), White) << slot;
        // The slot's image lets clicks through. The separate "Select inventory" element takes
        // them, and it exists for empty slots as well.
        EXPECT_FALSE(Slot(slot).RaycastTarget());
        EXPECT_NE(Find("Select inventory " + std::to_string(slot)), nullptr) << slot;
        const RawImage* picture = SlotPicture(slot);
        const char* expected = page.pictures[static_cast<std::size_t>(slot)];
        if (expected == nullptr) {
            EXPECT_EQ(picture, nullptr) << slot;
            continue;
        }
        ASSERT_NE(picture, nullptr) << slot;
        EXPECT_EQ(picture->GetElement().Name(), expected);
        EXPECT_NE(picture->GetTexture(), nullptr);
        EXPECT_FALSE(picture->RaycastTarget());
    }
    for (const auto& [name, glyph] : {std::pair{"Previous items", "‹"}, {"Next items", "›"}}) {
        Element* arrow = Find(name);
        // Checks both ways: a missing arrow fails where arrows are due, and a present one fails
        // where they are not.
        ASSERT_EQ(arrow != nullptr, page.arrows) << name;
        if (arrow != nullptr) {
            const Text& label =
                *Find(std::string(name) + "/" + name + " Text")->GetBehaviour<Text>();
            EXPECT_EQ(label.GetText(), glyph);
            EXPECT_EQ(label.GetColor(), BStageUI::Paper) << "the page beside the slots is dark";
        }
    }
}

// Item n belongs on page n / 6 in slot n % 6. With nine items, page 1 holds items 6, 7 and 8 in
// slots 0 to 2, and the other three stay empty. Six items fill page 0 exactly, so page 1 is blank
// and there are no arrows; the seventh item brings them in.
INSTANTIATE_TEST_SUITE_P(
    Pages, BStageUIInventoryPageTest,
    ::testing::Values(
        PageCase{"SixItems",
                 6,
                 0,
                 {"Screwdriver", "BedroomKey", "StudyKey", "Wrench", "Pitcher", "Syringe"},
                 false},
        PageCase{"SixItemsOnPageOne", 6, 1, {}, false},
        PageCase{"TwoItems", 2, 0, {"Screwdriver", "BedroomKey"}, false},
        PageCase{"SevenItems",
                 7,
                 0,
                 {"Screwdriver", "BedroomKey", "StudyKey", "Wrench", "Pitcher", "Syringe"},
                 true},
        PageCase{"NineItemsOnPageOne", 9, 1, {"Candle", "Matches", "Moth"}, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(BStageUIInventoryTest, SlotsSitInTheColumnAndFitTheirPictures) {
    Holding(1);
    // The steps between slots are uneven (159, 165, 165, 160, 165), so the tops are listed and
    // cannot be computed from one spacing.
    const std::array<float, 6> tops{63, 222, 387, 552, 712, 877};
    constexpr float M = PaperCardGraphic::Margin;
    for (int slot = 0; slot < 6; ++slot) {
        const float top = tops[static_cast<std::size_t>(slot)];
        ExpectArea(Slot(slot).GetElement(), BStageUI::P(1740, top, 143, 140));
        // Each white card lies on its edge and shadow, drawn just before it.
        Element* card = Find("Inventory card " + std::to_string(slot));
        ASSERT_NE(card, nullptr) << slot;
        // The card sticks out by the margin on all four sides, so its origin moves back by M while
        // its size grows by 2 * M.
        ExpectArea(*card, BStageUI::P(1740 - M, top - M, 143 + 2 * M, 140 + 2 * M));
        EXPECT_NE(card->GetBehaviour<PaperCardGraphic>(), nullptr);
        EXPECT_EQ(card->SiblingIndex() + 1, Slot(slot).GetElement().SiblingIndex());
    }
    // The square picture keeps its ratio inside the slot's inner 88 %: as wide as it is high.
    const RectTransform& picture = SlotPicture(0)->GetElement().Transform();
    // The picture's anchors are fractions of a 143 by 140 slot, so they are scaled back before the
    // sides are compared. The lower side sets the limit: 140 * 0.88 = 123.2, while the width would
    // allow 125.84. A square picture therefore spans about 0.862 of the slot's width.
    const float width = (picture.AnchorMax().x - picture.AnchorMin().x) * 143.0f;
    const float height = (picture.AnchorMax().y - picture.AnchorMin().y) * 140.0f;
    EXPECT_NEAR(width, height, 0.01f);
    EXPECT_NEAR(height, 140.0f * 0.88f, 0.01f);
    EXPECT_NEAR((picture.AnchorMin().x + picture.AnchorMax().x) * 0.5f, 0.5f, 1e-4f);
}

TEST_F(BStageUIInventoryTest, TappingSlotsSelectsDeselectsAndTurnsPages) {
    BStageController& c = Holding(7);
    // -1 means that nothing is selected. Setting it here keeps the first tap independent of what
    // adding the items left selected.
    Progress().selectedItem = -1;
    c.Changed();
    Tap("Select inventory 1");
    EXPECT_EQ(Progress().selectedItem, static_cast<int>(BItem::BedroomKey));
    EXPECT_EQ(Slot(1).GetColor(), BStageUI::Cyan);
    EXPECT_EQ(Slot(0).GetColor(), White);
    // A second tap on the selected item clears the selection instead of choosing it again.
    Tap("Select inventory 1");
    EXPECT_EQ(Progress().selectedItem, -1);
    EXPECT_EQ(Slot(1).GetColor(), White);

    // The seventh item is selected on page 1: no slot of page 0 is cyan.
    Tap("Next items");
    EXPECT_EQ(Progress().inventoryPage, 1);
    // The page counts towards the item: page 1, slot 0 is 1 * 6 + 0 = 6, the Candle.
    Tap("Select inventory 0");
    EXPECT_EQ(Progress().selectedItem, static_cast<int>(BItem::Candle));
    EXPECT_EQ(Slot(0).GetColor(), BStageUI::Cyan);
    // This would be item 9 of only seven held, so the tap must leave the Candle selected.
    Tap("Select inventory 3");  // an empty slot
    EXPECT_EQ(Progress().selectedItem, static_cast<int>(BItem::Candle));
    Tap("Previous items");
    EXPECT_EQ(Progress().inventoryPage, 0);
    // Slot 0 matters most here: it was cyan a moment ago on page 1, and would stay so if the
    // highlight went by slot number rather than by item.
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(Slot(slot).GetColor(), White) << slot;
    }
}

// How to collect an item in play, and how its showcase must look.
struct ShowcaseCase {
    // Beyond naming the test, this must equal the picture's element name in the slot, and the one
    // in the showcase once " showcase" is added.
    const char* name;
    BItem item;
    BScreen screen;
    // Sets whatever progress the pickup depends on, before the action runs.
    std::function<void(BStageProgress&)> arrange;
    const char* key;
    // The name given to UI().Item for the large picture; it can differ from the one used in the
    // slot.
    const char* picture;
    qm::Rect area;
    const char* description;
};

class BStageUIInventoryShowcaseTest : public BStageUIInventoryTest,
                                      public ::testing::WithParamInterface<ShowcaseCase> {};

TEST_P(BStageUIInventoryShowcaseTest, ShowsTheItemLargeAndBlocksTheHotspotsUntilClosed) {
    const ShowcaseCase& showcase = GetParam();
    // Starting with nothing held puts the collected item in slot 0, where the checks below look
    // for it.
    BStageController& c = Holding(0);
    Progress().screen = showcase.screen;
    showcase.arrange(Progress());
    c.Act(showcase.key);
    ASSERT_EQ(c.ShowcasedItem(), showcase.item);
    const std::string enumName = showcase.name;

    const Image& backdrop =
        *Find(std::string(Showcase) + "Showcase backdrop")->GetBehaviour<Image>();
    EXPECT_TRUE(backdrop.RaycastTarget());
    EXPECT_FLOAT_EQ(backdrop.GetColor().a, 0.62f);
    Element* area = Find(std::string(Showcase) + "Showcase image area");
    ASSERT_NE(area, nullptr);
    ExpectArea(*area, showcase.area);
    const RawImage* picture = area->FindElement(enumName + " showcase")->GetBehaviour<RawImage>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetTexture(), UI().Item(showcase.picture));
    const Text& description =
        *Find(std::string(Showcase) + BStageController::ItemReveal)->GetBehaviour<Text>();
    EXPECT_EQ(description.GetText(), showcase.description);
    EXPECT_EQ(description.GetColor(), BStageUI::Paper);
    ASSERT_NE(Find(std::string(Showcase) + "Close collected item/Showcase close artwork"), nullptr);
    // The collected item's slot is white and empty while it is shown large.
    EXPECT_EQ(SlotPicture(0), nullptr);
    EXPECT_EQ(Slot(0).GetColor(), White);

    // A tap on the slot under the backdrop reaches nothing: not even the slot's click.
    const std::size_t clicks = Playing("MouseClick");
    Tap("Select inventory 3");
    EXPECT_EQ(Playing("MouseClick"), clicks);
    Tap(std::string(Showcase) + "Close collected item");
    EXPECT_EQ(Playing("MouseClick"), clicks + 1);
    EXPECT_FALSE(c.ShowcasedItem());
    EXPECT_EQ(Find("Collected item showcase"), nullptr);
    ASSERT_NE(SlotPicture(0), nullptr);
    EXPECT_EQ(SlotPicture(0)->GetElement().Name(), enumName);
}

// Calling an empty std::function throws, so cases that need no preparation pass this instead.
void NoState(BStageProgress&) {}

// The two sizes of area share one centre: 565 + 790 / 2 and 700 + 520 / 2 are both 960, and 185 +
// 690 / 2 and 330 + 400 / 2 are both 530. Matches also needs the curtain closed first.
INSTANTIATE_TEST_SUITE_P(
    Items, BStageUIInventoryShowcaseTest,
    ::testing::Values(
        ShowcaseCase{"Screwdriver", BItem::Screwdriver, BScreen::Floor, NoState, "takeScrewdriver",
                     "螺丝刀", BStageUI::P(565, 185, 790, 690), "一把螺丝刀。"},
        ShowcaseCase{"Pitcher", BItem::Pitcher, BScreen::Desk, NoState, "takePitcher",
                     "PitcherShowcase", BStageUI::P(565, 185, 790, 690), "一个空水壶。"},
        ShowcaseCase{"Matches", BItem::Matches, BScreen::MatchesFloor,
                     [](BStageProgress& p) { p.curtainClosed = true; }, "matchesPickup", "火柴",
                     BStageUI::P(700, 330, 520, 400), "一盒火柴。"}),
    [](const auto& test) { return std::string(test.param.name); });

// A painting, the screen it is opened on, and where and how it must be shown.
struct InspectionCase {
    const char* name;
    // Must not be 0, which InspectionPage returns when no painting is open.
    std::int32_t page;
    BScreen screen;
    bool dark;
    // Where the painting appears on the screen, whereas window is the part of the page's texture
    // that is drawn there.
    qm::Rect shown;
    qm::Rect window;
};

class BStageUIInventoryInspectionTest : public BStageUIInventoryTest,
                                        public ::testing::WithParamInterface<InspectionCase> {};

TEST_P(BStageUIInventoryInspectionTest, ShowsAWindowOfThePageWithItsCaptionUntilClosed) {
    const InspectionCase& inspection = GetParam();
    BStageController& c = Holding(1);
    Progress().screen = inspection.screen;
    Progress().curtainClosed = inspection.dark;
    c.Inspect(inspection.page);
    ASSERT_EQ(c.InspectionPage(), inspection.page);

    EXPECT_TRUE(Find(std::string(Inspection) + "Inspection backdrop")
                    ->GetBehaviour<Image>()
                    ->RaycastTarget());
    Element* painting = Find(std::string(Inspection) + "Inspected painting");
    ASSERT_NE(painting, nullptr);
    ExpectArea(*painting, inspection.shown);
    const RawImage& raw = *painting->GetBehaviour<RawImage>();
    EXPECT_EQ(raw.GetTexture(), UI().Page(inspection.page));
    EXPECT_NEAR(raw.UvRect().x, inspection.window.x, 1e-4f);
    EXPECT_NEAR(raw.UvRect().y, inspection.window.y, 1e-4f);
    EXPECT_NEAR(raw.UvRect().width, inspection.window.width, 1e-4f);
    EXPECT_NEAR(raw.UvRect().height, inspection.window.height, 1e-4f);
    // Darkness dims the three colour channels only; alpha stays 1, so the painting remains opaque.
    const float shade = inspection.dark ? 0.6f : 1.0f;
    EXPECT_EQ(raw.GetColor(), (Color{shade, shade, shade, 1.0f}));
    EXPECT_EQ(Find(std::string(Inspection) + BStageController::PaintingReveal)
                  ->GetBehaviour<Text>()
                  ->GetText(),
              "一幅画。");

    // As with the showcase, an empty slot is tapped and only the sound could show that the click
    // got through the backdrop.
    const std::size_t clicks = Playing("MouseClick");
    Tap("Select inventory 3");
    EXPECT_EQ(Playing("MouseClick"), clicks);
    ASSERT_NE(Find(std::string(Inspection) + "Close inspection/Inspection close artwork"), nullptr);
    Tap(std::string(Inspection) + "Close inspection");
    EXPECT_EQ(c.InspectionPage(), 0);
    EXPECT_EQ(Find("Painting inspection"), nullptr);
}

// WorkPainting is the enlarged case: a 300 by 295 window fills 620 by 610, about 2.07 times in
// both directions, so its shape is kept. The other three are shown at the place and size they have
// on their page.
INSTANTIATE_TEST_SUITE_P(
    Paintings, BStageUIInventoryInspectionTest,
    ::testing::Values(
        InspectionCase{"WorkPainting", 64, BScreen::Living1, false, BStageUI::P(650, 210, 620, 610),
                       BStageUI::P(170, 70, 300, 295)},
        InspectionCase{"FirePaintingInTheDark", 113, BScreen::FirePainting, true,
                       BStageUI::P(705, 240, 440, 610), BStageUI::P(705, 240, 440, 610)},
        InspectionCase{"StudyPainting", 152, BScreen::Study, false, BStageUI::P(720, 210, 480, 650),
                       BStageUI::P(720, 210, 480, 650)},
        InspectionCase{"Portrait", 71, BScreen::Portrait, false, BStageUI::P(697, 177, 539, 719),
                       BStageUI::P(697, 177, 539, 719)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(BStageUIInventoryTest, PictureNamesFollowTheItemsState) {
    Launch();
    BStageProgress& p = Progress();
    // The name is worked out from the current progress at each call, so the changes below show at
    // once without Changed().
    const auto path = [this](BItem item) { return UI().ItemPath(item); };
    EXPECT_EQ(path(BItem::Screwdriver), "螺丝刀");
    EXPECT_EQ(path(BItem::BedroomKey), "钥匙-卧室");
    EXPECT_EQ(path(BItem::StudyKey), "钥匙-书房");
    EXPECT_EQ(path(BItem::Wrench), "扳手");
    EXPECT_EQ(path(BItem::Candle), "蜡烛");
    EXPECT_EQ(path(BItem::Matches), "火柴");
    // 2 is full and 1 is half full; 5 stands for a value out of range and gives the empty jug, as
    // 0 does.
    for (const auto& [fill, name] :
         {std::pair{2, "接水壶-全满"}, {1, "接水壶-半满"}, {0, "接水壶-空"}, {5, "接水壶-空"}}) {
        p.pitcherFill = fill;
        EXPECT_EQ(path(BItem::Pitcher), name) << fill;
    }
    EXPECT_EQ(path(BItem::Syringe), "针管-空");
    p.syringeFull = true;
    EXPECT_EQ(path(BItem::Syringe), "针管-有水");
    EXPECT_EQ(path(BItem::Moth), "飞蛾-闭");
    p.mothOpen = true;
    EXPECT_EQ(path(BItem::Moth), "飞蛾-展开");
    // One past the last item gives an empty name instead of reading beyond the table; Description
    // does the same below for -1.
    EXPECT_EQ(path(static_cast<BItem>(BItemCount)), "");

    EXPECT_EQ(BStageUI::Description(BItem::StudyKey), "一把钥匙。");
    // Description takes only the item and no progress, so this text is the same although
    // syringeFull was set above.
    EXPECT_EQ(BStageUI::Description(BItem::Syringe), "一个空针管。");
    EXPECT_EQ(BStageUI::Description(BItem::Moth), "一只飞蛾。");
    EXPECT_EQ(BStageUI::Description(static_cast<BItem>(-1)), "");
    // Every picture the table names is made by the build.
    for (int item = 0; item < BItemCount; ++item) {
        EXPECT_NE(UI().Item(path(static_cast<BItem>(item))), nullptr) << item;
    }
    EXPECT_NE(UI().Item("PitcherShowcase"), nullptr);
}

// The generated pack seen through links, with one item picture left out.
class BStageUIInventoryMissingPictureTest : public BStageUIInventoryTest {
protected:
    void StartWithout(const std::string& picture) {
        const std::filesystem::path real = QUILLMERE_DEFAULT_GENERATED_DIR;
        const std::filesystem::path items = std::filesystem::path("BStage") / "Items";
        // A std::function, because a lambda held in auto could not call itself by name.
        const std::function<void(const std::filesystem::path&)> mirror =
            [&](const std::filesystem::path& folder) {
                std::filesystem::create_directories(generated_.Path() / folder);
                for (const auto& entry : std::filesystem::directory_iterator(real / folder)) {
                    const std::filesystem::path relative = folder / entry.path().filename();
                    if (relative == items / (picture + ".png")) {
                        continue;
                    }
                    // Only folders on the way to BStage/Items become real directories and are
                    // walked; anything else is linked whole. Items itself must be real, since a
                    // link to it would bring the left-out picture back.
                    if (items.native().starts_with(relative.native()) && entry.is_directory()) {
                        mirror(relative);
                    } else {
                        std::filesystem::create_symlink(entry.path(), generated_.Path() / relative);
                    }
                }
            };
        // The empty path stands for the root of the pack, so relative paths start at its top
        // level.
        mirror({});
        EngineOptions options;
        options.headless = true;
        options.dataDirectory = data_.Path();
        // Points the engine at the mirror, which is what makes the picture missing for the UI.
        options.generatedDirectory = generated_.Path();
        engine_ = std::make_unique<Engine>(options);
        AudioEngine::AddTo(*engine_);
        std::string failure;
        ASSERT_TRUE(engine_->Start(failure)) << failure;
        BStageScene::Register(*engine_, session_);
    }

    test::TemporaryDirectory generated_;
};

TEST_F(BStageUIInventoryMissingPictureTest, LeavesTheSlotEmptyAndTheShowcaseWithItsWordsOnly) {
    StartWithout("螺丝刀");
    BStageController& c = Holding(0);
    Progress().screen = BScreen::Floor;
    c.Act("takeScrewdriver");
    // The item is collected and shown even though its picture cannot be loaded.
    ASSERT_EQ(c.ShowcasedItem(), BItem::Screwdriver);
    EXPECT_EQ(UI().Item("螺丝刀"), nullptr);
    // Without a texture the image area is not built at all, while the words and the close button
    // remain.
    EXPECT_EQ(Find(std::string(Showcase) + "Showcase image area"), nullptr);
    EXPECT_NE(Find(std::string(Showcase) + BStageController::ItemReveal), nullptr);
    EXPECT_NE(Find(std::string(Showcase) + "Close collected item"), nullptr);
    c.CloseShowcase();
    // A selected item would colour its slot cyan, so the selection is cleared before white is
    // expected.
    Progress().selectedItem = -1;
    c.Changed();
    EXPECT_EQ(Slot(0).GetColor(), White);
    EXPECT_EQ(SlotPicture(0), nullptr);
    // Another picture from the same folder still loads, so the nulls above come from the one
    // left-out file and not from a broken mirror.
    ASSERT_NE(UI().Item("扳手"), nullptr);
}

}  // namespace
}  // namespace qm
