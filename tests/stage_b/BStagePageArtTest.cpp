// The generated pages as the player meets them: each hotspot's object painted inside the
// hotspot's rectangle, and every narration label on a ground its ink stands out from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/ui/Affine2D.h"
#include "platform/ui/Element.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "stage_b/BStageControllerTestGame.h"

namespace qm {
namespace {

using Arrange = std::function<void(BStageProgress&)>;

// A screen in a state; together the states show every page that has hotspots.
struct State {
    // Used in failure messages, to tell apart states that share a screen.
    const char* name;
    BScreen screen;
    // Left empty where the screen needs no more than a blank record; Show() tests for that before
    // calling it.
    Arrange arrange = {};
};

// Built once on first use. Each entry sets just the fields its page depends on, since Show()
// starts from a blank record and nothing in the record carries over from the entry before.
const std::vector<State>& States() {
    static const std::vector<State> states{
        {"cabinet", BScreen::Cabinet},
        {"cabinet, bottom drawer out", BScreen::Cabinet, [](auto& p) { p.drawerMask = 4; }},
        {"book cover", BScreen::BookCover},
        {"book page", BScreen::BookPage},
        {"bedroom, door A locked", BScreen::Bedroom},
        {"bedroom, door A open", BScreen::Bedroom, [](auto& p) { p.doorAUnlocked = true; }},
        {"door A locked", BScreen::DoorA},
        {"door A open", BScreen::DoorA, [](auto& p) { p.doorAUnlocked = true; }},
        {"floor", BScreen::Floor},
        {"sink screwed", BScreen::Sink},
        {"sink open", BScreen::Sink, [](auto& p) { p.sinkOpen = true; }},
        {"sink left door open", BScreen::Sink, [](auto& p) { p.sinkOpen = p.sinkLeftOpen = true; }},
        {"cups", BScreen::Cups},
        {"living room, desk", BScreen::Living1},
        {"living room, doors", BScreen::Living2},
        {"living room, portrait", BScreen::Living3},
        {"living room, window", BScreen::Living4},
        {"study", BScreen::Study},
        {"portrait", BScreen::Portrait},
        {"desk", BScreen::Desk},
        {"kettle", BScreen::Kettle},
        {"bookshelf", BScreen::Bookshelf},
        {"sideboard", BScreen::Sideboard},
        {"sideboard lock", BScreen::SideboardLock},
        {"study shelf", BScreen::StudyShelf},
        {"holder", BScreen::Holder},
        {"holder with candle", BScreen::Holder, [](auto& p) { p.candlePlaced = true; }},
        {"curtain", BScreen::Curtain},
        {"matches close-up", BScreen::MatchesPickup,
         [](auto& p) { p.curtainBoltLoose = p.curtainClosed = true; }},
        {"specimen board", BScreen::Specimen},
        {"door C", BScreen::DoorC},
    };
    return states;
}

// Read once and shared by the tests. The record maps a page number, as text, to a list of objects,
// each with the name of its hotspot and two rectangles, area and ink.
const nlohmann::json& PaintedHotspots() {
    static const nlohmann::json record = [] {
        std::ifstream file(std::filesystem::path(QUILLMERE_DEFAULT_GENERATED_DIR) / "BStage" /
                           "Pages" / "PaintedHotspots.json");
        // Exceptions are switched off, so a missing or malformed file gives a discarded value. Its
        // is_object() is false, which is what the tests assert before they use the record.
        return nlohmann::json::parse(file, nullptr, false);
    }();
    return record;
}

// WCAG's relative luminance of an sRGB colour of 0..1 channels.
double Luminance(double r, double g, double b) {
    // Undoes the sRGB curve, with a straight line near black and a power above it. It keeps 0 at 0
    // and 1 at 1, and as the three weights below add up to 1, white has luminance 1.
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The order of the arguments does not matter. The 0.05 keeps black from dividing by zero and
// limits the result: white on black gives 1.05 / 0.05 = 21.
double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Puts the stage into a given state and measures its live elements against the picture shown
// behind them. Apart from plain access to the UI, the helpers need a launched stage.
class BStagePageArtTest : public test::BStageTestGame {
protected:
    BStageUI& UI() { return *Controller().UI(); }
    // Takes a slash-separated path below the content element and gives null when nothing is there,
    // so callers check it first.
    Element* Find(std::string_view path) { return UI().Content()->FindElement(path); }

    // Replaces the whole record, so that flags from the state before can't choose the page. No
    // frame is stepped here: the tests read the elements straight afterwards and so rely on
    // Changed() to bring them up to date at once.
    void Show(const State& state) {
        Progress() = BStageProgress{};
        Progress().introComplete = true;
        Progress().screen = state.screen;
        if (state.arrange) {
            state.arrange(Progress());
        }
        Controller().Changed();
    }

    // The picture the screen stands on: the storyboard element's texture.
    const Texture* Background() {
        // On page 64 this looks for "Storyboard 64". Null means that the current page has no such
        // element, or that its image has no texture.
        const std::string name = "Storyboard " + std::to_string(UI().CurrentPage());
        Element* storyboard = Find(name);
        return storyboard != nullptr ? storyboard->GetBehaviour<RawImage>()->MainTexture()
                                     : nullptr;
    }

    // The median luminance of the background under the element's (maybe turned) rectangle,
    // with the picture multiplied by `shade` where a cover dims it.
    double GroundLuminance(const Element& label, const Texture& page, double shade) {
        // Corner 0 is taken as the origin and corner 2 as the one opposite, so their difference is
        // the size of the play area. The page is taken to fill that area exactly.
        const auto play = UI().Viewport()->Transform().WorldCorners();
        const Vector2 origin = play[0];
        const Vector2 size = play[2] - play[0];
        std::array<Vector2, 4> quad{};
        const auto corners = label.Transform().WorldCorners();
        for (std::size_t i = 0; i < 4; ++i) {
            // Each corner becomes a share of the play area and then a page pixel, with y turned
            // over because picture rows run downwards. On a page of 1600 x 900, a corner a quarter
            // across and a tenth up lands at (400, 810).
            const Vector2 d = corners[i] - origin;
            quad[i] = {d.x / size.x * static_cast<float>(page.Width()),
                       (1.0f - d.y / size.y) * static_cast<float>(page.Height())};
        }
        // A point lies inside a convex shape when it is on the same side of all four edges.
        // Checking that the signs don't mix works for either winding, which the flip of y
        // reverses, and a point exactly on an edge counts as inside. A turned label needs this, as
        // its bounding box also takes in ground that the label does not cover.
        const auto inside = [&quad](float x, float y) {
            bool positive = false;
            bool negative = false;
            for (std::size_t i = 0; i < 4; ++i) {
                const Vector2 a = quad[i];
                const Vector2 b = quad[(i + 1) % 4];
                const float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
                positive |= cross > 0;
                negative |= cross < 0;
            }
            return !(positive && negative);
        };
        // Every second pixel of the page, looked at only around the label.
        const auto [left, right] = std::minmax({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
        const auto [bottom, top] = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
        // Rounds down to an even pixel and stops at the page's edge: 37.6 gives 36, and -3.2 gives
        // 0.
        const auto firstEven = [](float from) {
            return std::max(0, static_cast<int>(std::floor(from)) / 2 * 2);
        };
        // An exclusive end, held to the page's size: 80.3 gives 82, so pixel 81 is still looked
        // at.
        const auto pastLast = [](float to, int limit) {
            return std::min(limit, static_cast<int>(std::ceil(to)) + 1);
        };
        std::vector<double> luminances;
        // Steps of two both ways look at one pixel in four, which is plenty for a median.
        for (int y = firstEven(bottom); y < pastLast(top, page.Height()); y += 2) {
            for (int x = firstEven(left); x < pastLast(right, page.Width()); x += 2) {
                // Tests the middle of the pixel, not its corner.
                if (!inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) {
                    continue;
                }
                // The stride follows the picture's channel count, so pages with and without alpha
                // both work; three channels are read.
                const std::uint8_t* pixel =
                    &page.Pixels()[(static_cast<std::size_t>(y) * page.Width() + x) *
                                   static_cast<std::size_t>(page.Channels())];
                // The shade scales the stored channel values before they are made linear: at 0.38,
                // a channel of 200 counts as 76.
                luminances.push_back(Luminance(pixel[0] / 255.0 * shade, pixel[1] / 255.0 * shade,
                                               pixel[2] / 255.0 * shade));
            }
        }
        // Must come before the median, which would read past an empty list. The failure is already
        // recorded here, so the 0 returned merely lets the caller finish.
        if (luminances.empty()) {
            ADD_FAILURE() << label.Name() << " lies off the page";
            return 0.0;
        }
        // Puts just the middle value in its place, without a full sort. With an even count it is
        // the upper of the two middle values: index 2 of 4. A median keeps a few dark strokes or
        // bright spots under the label from deciding the result.
        std::nth_element(luminances.begin(), luminances.begin() + luminances.size() / 2,
                         luminances.end());
        return luminances[luminances.size() / 2];
    }

    // The label exists and its ink reads at AA contrast against the median of its ground.
    void ExpectReadable(const std::string& path, const std::string& where, double shade = 1.0) {
        // The assertions leave this helper and not the test, so a missing label is reported and
        // the remaining states are still measured.
        Element* label = Find(path);
        ASSERT_NE(label, nullptr) << path << " on " << where;
        const Texture* page = Background();
        ASSERT_NE(page, nullptr) << where;
        const Color ink = label->GetBehaviour<Text>()->GetColor();
        const double ground = GroundLuminance(*label, *page, shade);
        // 4.5 is the AA ratio for text of normal size. On a black ground, the ink needs a
        // luminance of at least 4.5 * 0.05 - 0.05 = 0.175.
        EXPECT_GE(Contrast(Luminance(ink.r, ink.g, ink.b), ground), 4.5)
            << path << " on " << where << " (page " << UI().CurrentPage() << ")";
    }
};

// Looks at the painter's record alone, so no engine is started. The next test ties the same record
// to the running game.
TEST_F(BStagePageArtTest, EveryHotspotsObjectIsPaintedInsideItsRectangle) {
    const nlohmann::json& record = PaintedHotspots();
    ASSERT_TRUE(record.is_object()) << "PaintedHotspots.json is missing or unreadable";
    // Frames and handles may stand a little proud of the rectangle; the object may not.
    constexpr double Margin = 24;
    int objects = 0;
    for (const auto& [page, painted] : record.items()) {
        for (const nlohmann::json& object : painted) {
            const std::string what = page + ": " + object["hotspot"].get<std::string>();
            // Both rectangles are x, y, width and height, in the same units.
            const auto area = object["area"].get<std::array<double, 4>>();
            const auto ink = object["ink"].get<std::array<double, 4>>();
            // Checked first, because an empty ink rectangle could otherwise lie within the bounds
            // and pass.
            ASSERT_GT(ink[2], 0) << what << " paints nothing";
            EXPECT_GE(ink[0], area[0] - Margin) << what;
            EXPECT_GE(ink[1], area[1] - Margin) << what;
            // With the margin of 24, an area at x 100 that is 200 wide allows ink from x 76 to x
            // 324.
            EXPECT_LE(ink[0] + ink[2], area[0] + area[2] + Margin) << what;
            EXPECT_LE(ink[1] + ink[3], area[1] + area[3] + Margin) << what;
            ++objects;
        }
    }
    // Keeps the test from passing on a record whose lists are empty, where the loops above check
    // nothing.
    EXPECT_GT(objects, 60);
}

// The painter's record and the game agree: each object stands under the game's own hotspot of
// that name, on the page the game shows for the state.
TEST_F(BStagePageArtTest, TheGamesHotspotsLieOverThePaintedObjects) {
    const nlohmann::json& record = PaintedHotspots();
    ASSERT_TRUE(record.is_object());
    Launch();
    for (const State& state : States()) {
        Show(state);
        const std::string page = std::to_string(UI().CurrentPage());
        // Has to come before record[page]: the record is const, and looking up an absent key in a
        // const object is not allowed.
        ASSERT_TRUE(record.contains(page)) << state.name << ": page " << page;
        for (const nlohmann::json& object : record[page]) {
            const std::string key = object["hotspot"].get<std::string>();
            const auto a = object["area"].get<std::array<float, 4>>();
            // The name in the record doubles as the path of the element below the content.
            Element* hotspot = Find(key);
            ASSERT_NE(hotspot, nullptr) << state.name << ": no hotspot " << key;
            // P() turns the painted area into the units of the anchors, so the minimum anchor
            // should be its x and y and the maximum that corner plus its size. Comparing anchors
            // keeps the check independent of the window's size.
            const qm::Rect expected = BStageUI::P(a[0], a[1], a[2], a[3]);
            const RectTransform& t = hotspot->Transform();
            EXPECT_NEAR(t.AnchorMin().x, expected.x, 1e-5f) << state.name << ": " << key;
            EXPECT_NEAR(t.AnchorMin().y, expected.y, 1e-5f) << state.name << ": " << key;
            EXPECT_NEAR(t.AnchorMax().x, expected.x + expected.width, 1e-5f)
                << state.name << ": " << key;
            EXPECT_NEAR(t.AnchorMax().y, expected.y + expected.height, 1e-5f)
                << state.name << ": " << key;
        }
    }
}

TEST_F(BStagePageArtTest, FeedbackReadsOnEveryScreen) {
    BStageController& c = Launch();
    for (const State& state : States()) {
        Show(state);
        // Raised after Show(), so that it belongs to the state being measured, and followed by
        // another Changed() so that the label is there to read.
        c.Notice(BStageController::HeatResetNotice);
        c.Changed();
        ExpectReadable(BStageController::FeedbackReveal, state.name);
    }
    // This screen is not among States(). Its own caption is measured first, before a notice is
    // raised on it.
    Show({"matches on the floor", BScreen::MatchesFloor,
          [](auto& p) { p.curtainBoltLoose = p.curtainClosed = true; }});
    ExpectReadable("Matches caption", "the floor");
    c.Notice(BStageController::DarkRoomSentence);
    c.Changed();
    ExpectReadable(BStageController::FeedbackReveal, "the floor");
    // States() has this lock in its blank state; the label about the release is looked for with
    // the left side unlocked.
    Show({"lock", BScreen::SideboardLock, [](auto& p) { p.sideboardLeftUnlocked = true; }});
    ExpectReadable("Lock released", "the sideboard lock");
}

TEST_F(BStagePageArtTest, TheCabinetStoryReadsOnEveryCabinetPage) {
    BStageController& c = Launch();
    Progress().screen = BScreen::Cabinet;
    // Starts the story on the cabinet screen; the check after it makes sure that there is
    // narration to measure.
    c.Act("cabinet");
    ASSERT_TRUE(c.NarrationActive());
    // The mask has a bit for each drawer, so these are all shut and then one out at a time, with 4
    // the bottom one. Only the mask is written, not a fresh state through Show(), so the rest of
    // the record stays as the story left it.
    for (const std::int32_t drawers : {0, 1, 2, 4}) {
        Progress().drawerMask = drawers;
        c.Changed();
        ExpectReadable("Cabinet story area/Cabinet narration",
                       "drawers " + std::to_string(drawers));
    }
    // Every letter of the whole turned story stands clear of the screen's edges.
    StepFor(12.0);
    // Looked up again now that twelve seconds of frames have run.
    Element* line = Find("Cabinet story area/Cabinet narration");
    ASSERT_NE(line, nullptr);
    const auto play = UI().Viewport()->Transform().WorldCorners();
    // One hundredth of the play area's width, used on all four sides: 12.8 units when it is 1280
    // wide.
    const float clear = (play[2].x - play[0].x) * 0.01f;
    // The corners of the letters are in the label's own space, and this transform adds its turn
    // and place, so the real letters are measured and not the label's box.
    const Affine2D& toWorld = line->Transform().LocalToWorld();
    int letters = 0;
    for (const GlyphMesh& mesh : line->GetBehaviour<Text>()->Geometry().meshes) {
        for (const Vector3& corner : mesh.positions) {
            const Vector2 at = toWorld.Apply({corner.x, corner.y});
            EXPECT_GE(at.x, play[0].x + clear);
            EXPECT_LE(at.x, play[2].x - clear);
            EXPECT_GE(at.y, play[0].y + clear);
            EXPECT_LE(at.y, play[2].y - clear);
            // Counts corners, not whole letters, which is why the bound below is multiplied by
            // four.
            ++letters;
        }
    }
    // More than 80 corners, or twenty letters at four each, so the margins can't pass on an empty
    // or barely started line.
    EXPECT_GT(letters, 4 * 20);
}

// Item and painting captions sit on the cover's black at 0.62 over the page.
TEST_F(BStagePageArtTest, ShowcaseAndInspectionCaptionsRead) {
    // What black at 0.62 leaves of the page: 1 - 0.62.
    constexpr double Covered = 0.38;
    BStageController& c = Launch();
    Show({"floor", BScreen::Floor});
    c.Act("takeScrewdriver");
    ASSERT_TRUE(c.ShowcasedItem());
    ExpectReadable(std::string("Collected item showcase/") + BStageController::ItemReveal,
                   "the floor", Covered);
    // Closed before the paintings, so that the item's cover does not lie over them.
    c.CloseShowcase();
    // Each number is the painting handed to Inspect(), paired with a screen it is opened from. The
    // caption is measured against that screen's page, not against the painting.
    for (const auto& [state, painting] : {std::pair{State{"desk", BScreen::Living1}, 64},
                                          std::pair{State{"desk", BScreen::Desk}, 73},
                                          std::pair{State{"holder", BScreen::Holder}, 113},
                                          std::pair{State{"study", BScreen::Study}, 152},
                                          std::pair{State{"portrait", BScreen::Portrait}, 71}}) {
        Show(state);
        c.Inspect(painting);
        ASSERT_TRUE(c.InspectionOpen()) << painting;
        ExpectReadable(std::string("Painting inspection/") + BStageController::PaintingReveal,
                       state.name, Covered);
        // Leaves no inspection open for the next pair.
        c.CloseInspection();
    }
}

// Where a screen's page cannot show what changed in its room, a patch cut from a page painted in
// that state does: the screwdriver gone from the bedroom's floor, the sink unscrewed and opened,
// the moth on the specimen board, the sideboard opened, and so on, in the light of the moment.
TEST_F(BStagePageArtTest, OverviewsShowWhatChangedInTheirRooms) {
    // The patches are listed in the order in which they stand among the content's children,
    // without the prefix of their names.
    struct Case {
        State state;
        std::vector<const char*> patches;
    };
    const std::vector<Case> cases{
        {{"bedroom at first", BScreen::Bedroom}, {"BedroomScrewdriver"}},
        {{"screwdriver taken, a screw out", BScreen::Bedroom,
          [](auto& p) {
              p.screwdriverTaken = true;
              p.sinkScrews = 1;
          }},
         {"BedroomSinkLeftUnscrewed"}},
        {{"sink open both sides, key taken", BScreen::Bedroom,
          [](auto& p) {
              p.screwdriverTaken = p.sinkOpen = p.sinkLeftOpen = p.sinkRightOpen = true;
              p.sinkScrews = 3;
              p.bedroomKeyTaken = true;
          }},
         {"BedroomSinkLeftOpenEmpty", "BedroomSinkRightOpen"}},
        {{"cups, left door open", BScreen::Cups,
          [](auto& p) {
              p.sinkOpen = p.sinkLeftOpen = true;
              p.sinkScrews = 3;
          }},
         {"CupsSinkLeftOpen", "CupsSinkRightUnscrewed"}},
        {{"study", BScreen::Study}, {"StudyCandle"}},
        {{"moth placed", BScreen::Living1, [](auto& p) { p.mothPlaced = true; }},
         {"Living1MothPlaced"}},
        {{"wings spread in the dark", BScreen::Living1,
          [](auto& p) { p.mothPlaced = p.mothOpen = p.curtainClosed = true; }},
         {"Living1MothSpreadDark"}},
        {{"the label after", BScreen::Specimen, [](auto& p) { p.mothPlaced = p.mothOpen = true; }},
         {"SpecimenSpread"}},
        {{"moth fallen", BScreen::Living2,
          [](auto& p) {
              p.doorBUnlocked = p.candlePlaced = p.candleLit = p.mothFallen = true;
              p.curtainClosed = true;
          }},
         {"Living2FallenMoth"}},
        {{"book opened", BScreen::Living3, [](auto& p) { p.syringeRevealed = true; }},
         {"Living3BookOpen"}},
        {{"sideboard opened", BScreen::Living4,
          [](auto& p) {
              p.sideboardLeftOpen = p.sideboardRightOpen = p.studyKeyTaken = true;
              p.curtainBoltLoose = true;
          }},
         {"Living4CurtainLoose", "Living4DrawerOpen", "Living4CupboardEmpty"}},
        {{"nothing changed yet", BScreen::Living4}, {}},
    };
    Launch();
    for (const Case& c : cases) {
        Show(c.state);
        std::vector<std::string> shown;
        for (const auto& child : UI().Content()->Children()) {
            // A search that may match at position 0 alone, which makes it a test for the prefix.
            if (child->Name().rfind("State patch ", 0) == 0) {
                // The prefix is 12 characters long, so "State patch StudyCandle" leaves
                // "StudyCandle".
                shown.push_back(child->Name().substr(12));
                const RawImage* patch = child->GetBehaviour<RawImage>();
                EXPECT_TRUE(patch && patch->MainTexture()) << child->Name() << " has no page";
            }
        }
        // Comparing whole lists catches a missing patch, an extra one and a wrong order alike. The
        // last case, with an empty list, makes sure that an unchanged room gets none.
        EXPECT_EQ(shown, std::vector<std::string>(c.patches.begin(), c.patches.end()))
            << c.state.name;
    }
}

// Page 64's arrow repairs are cut from the pitcher-taken view of the same room: the two pages
// agree pixel for pixel there, so the repair cannot be seen.
TEST_F(BStagePageArtTest, ArrowRepairsMatchThePageTheyCover) {
    // The pictures are loaded straight from the resources, so the engine is enough and no stage is
    // launched.
    StartEngine();
    Resources& resources = engine_->GetResources();
    const std::shared_ptr<Texture> page = resources.LoadTexture("BStage/Pages/64");
    const std::shared_ptr<Texture> repair =
        resources.LoadTexture("BStage/Pages/Living1PitcherTaken");
    ASSERT_TRUE(page && repair);
    // One byte offset is used for both pictures below, so their pixels must be of the same size.
    ASSERT_EQ(page->Channels(), repair->Channels());
    const auto channels = static_cast<std::size_t>(page->Channels());
    // Each patch is x, y, width and height in page pixels: the first covers columns 8 to 64 and
    // rows 480 to 599.
    for (const std::array<int, 4>& r :
         {std::array<int, 4>{8, 480, 57, 120}, std::array<int, 4>{1640, 500, 65, 120}}) {
        int differing = 0;
        for (int y = r[1]; y < r[1] + r[3]; ++y) {
            for (int x = r[0]; x < r[0] + r[2]; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * page->Width() + x) * channels;
                // Adds 1 for a pixel that differs in at least one channel, however many do, so a
                // failure reports how many pixels would show.
                differing +=
                    !std::equal(page->Pixels().begin() + at, page->Pixels().begin() + at + channels,
                                repair->Pixels().begin() + at);
            }
        }
        EXPECT_EQ(differing, 0) << "repair at x " << r[0];
    }
}

}  // namespace
}  // namespace qm
