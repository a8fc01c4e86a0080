/*
 * Drives keyboard, stick and pointer input through a stepped engine and checks which element holds
 * the focus, where its outline is drawn and what gets tapped or dragged. Input is only injected;
 * it takes effect when the engine steps, so a check follows at least one step. Rectangles are
 * fractions of the parent with y growing upwards, so expected pixel values are those fractions
 * times 1000 across and 500 up. The first direction key after the focus was hidden only shows it,
 * which is why many tests spend one press before the move they are about.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "UITestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/PointerInfo.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiProbe.h"

namespace qm::test {
namespace {

// Can be dragged but has no Button, so Confirm has nothing to tap on it and lifts it instead.
class Lifted : public UIComponent, public DragHandler {
public:
    void OnBeginDrag(const PointerInfo& /*event*/) override { log.push_back("begin"); }
    // Drags update only the position and stay out of the log, so however many frames a carry lasts
    // the log holds just its begin and end.
    void OnDrag(const PointerInfo& event) override { last = event.position; }
    void OnEndDrag(const PointerInfo& event) override {
        log.push_back("end");
        last = event.position;
    }
    std::vector<std::string> log;
    Vector2 last;
};

// A 1000 x 500 screen; buttons are named by where they stand.
class FocusNavigatorTest : public UITest {
protected:
    // Clicks are counted by name and not by object, so a button destroyed and made again under the
    // same name goes on with the same count. The listener copies the name because it outlives this
    // call.
    Button& MakeButton(Element& parent, const std::string& name, Rect area) {
        Image& image = Box(parent, name, area);
        auto& button = image.GetElement().AddBehaviour<Button>();
        button.SetTargetGraphic(&image);
        button.OnClick().AddListener([this, name] { ++clicks_[name]; });
        return button;
    }

    // Three in the top row, two below, and "Far" low under the top right one.
    void Grid() {
        MakeButton(Root(), "TopLeft", {0.1f, 0.7f, 0.1f, 0.1f});
        MakeButton(Root(), "TopMiddle", {0.4f, 0.7f, 0.1f, 0.1f});
        MakeButton(Root(), "TopRight", {0.7f, 0.7f, 0.1f, 0.1f});
        MakeButton(Root(), "BottomLeft", {0.1f, 0.4f, 0.1f, 0.1f});
        MakeButton(Root(), "BottomMiddle", {0.45f, 0.4f, 0.1f, 0.1f});
        // Its centre is at x 0.75, exactly that of TopRight, which puts it straight below despite
        // the different width.
        MakeButton(Root(), "Far", {0.72f, 0.05f, 0.06f, 0.1f});
    }

    // Takes two frames, one with the key down and one with it up. Confirm taps only on release, so
    // without the second step a press would tap nothing.
    void Press(Key key) {
        engine_.GetInput().InjectKeyDown(key);
        engine_.Step(Frame);
        engine_.GetInput().InjectKeyUp(key);
        engine_.Step(Frame);
    }

    const FocusNavigator& Focus() const { return *events_->Focus(); }

    // An empty string means that no focus is showing; the navigator may still remember an element
    // to come back to.
    std::string Focused() const {
        const Element* focused = Focus().Focused();
        return Focus().Showing() && focused != nullptr ? focused->Name() : "";
    }

    // The outline's screen rectangle, when one is drawn.
    std::optional<Rect> Outline() {
        UiProbe probe(engine_);
        Element* outline = probe.Find(FocusNavigator::OutlineName);
        return outline != nullptr ? std::optional(probe.ScreenBounds(*outline)) : std::nullopt;
    }

    // Indexing with a name adds a zero entry, so a check that the map is empty must come before
    // any lookup by name in the same test.
    std::map<std::string, int> clicks_;
};

TEST_F(FocusNavigatorTest, TheFirstKeyShowsTheFocusInReadingOrderAndArrowsGoToTheNearestThatWay) {
    Grid();
    engine_.Step(Frame);
    EXPECT_FALSE(Outline()) << "no focus before a key is pressed";

    Press(Key::Down);
    EXPECT_EQ(Focused(), "TopLeft") << "the first press only shows the focus";
    ASSERT_TRUE(Outline());
    EXPECT_NEAR(Outline()->x, 100, 0.5f);
    EXPECT_NEAR(Outline()->y, 350, 0.5f);
    EXPECT_NEAR(Outline()->width, 100, 0.5f);

    // Each step starts where the one before ended, so the order matters. For the step to Far,
    // TopRight's centre is (750, 375): Far at (750, 50) is 325 away and BottomMiddle at (500, 225)
    // only about 292, yet being in line wins.
    const std::vector<std::pair<Key, std::string>> walk = {
        {Key::Right, "TopMiddle"}, {Key::Down, "BottomMiddle"}, {Key::Left, "BottomLeft"},
        {Key::Left, "BottomLeft"},  // nothing further left: it stays
        {Key::Up, "TopLeft"},      {Key::Right, "TopMiddle"},   {Key::Right, "TopRight"},
        {Key::Down, "Far"},  // far below but in line, before the nearer one off to the side
        {Key::Up, "TopRight"},
    };
    for (const auto& [key, expected] : walk) {
        Press(key);
        EXPECT_EQ(Focused(), expected);
    }
    ASSERT_TRUE(Outline());
    EXPECT_NEAR(Outline()->x, 700, 0.5f) << "the outline follows the focus";
    EXPECT_TRUE(clicks_.empty()) << "moving taps nothing";
}

TEST_F(FocusNavigatorTest, ConfirmTapsTheFocusOnReleaseAndAPointerHidesTheFocusUntilTheNextKey) {
    Grid();
    Press(Key::Right);
    Press(Key::Right);
    ASSERT_EQ(Focused(), "TopMiddle");

    engine_.GetInput().InjectKeyDown(Key::Confirm);
    // Two frames with the key held show that neither the press nor holding it taps.
    engine_.Step(Frame);
    engine_.Step(Frame);
    EXPECT_EQ(clicks_["TopMiddle"], 0) << "pressed, not yet released";
    engine_.GetInput().InjectKeyUp(Key::Confirm);
    engine_.Step(Frame);
    EXPECT_EQ(clicks_["TopMiddle"], 1);

    Pointer(PointerPhase::Move, 20, 20);
    engine_.Step(Frame);
    EXPECT_FALSE(Outline()) << "the mouse moved";
    // Repeats the position the mouse already has, so this event must not count as movement.
    Pointer(PointerPhase::Move, 20, 20);
    Press(Key::Hint);
    EXPECT_FALSE(Outline()) << "a resting mouse and other keys leave it hidden";

    // TopLeft lies to the left, so a press that also moved would end there.
    Press(Key::Left);
    EXPECT_EQ(Focused(), "TopMiddle") << "it comes back where it was, without moving";
    Tap(20, 20, 3);
    EXPECT_FALSE(Outline()) << "a touch hides it too";
}

TEST_F(FocusNavigatorTest, ARebuiltScreenKeepsTheFocusOnTheSameNameElseNearestAndACoverMovesIt) {
    Grid();
    Press(Key::Right);
    Press(Key::Down);
    ASSERT_EQ(Focused(), "BottomLeft");

    // A rebuild: the same button, made again, a little to the right.
    Root().FindElement("BottomLeft")->Destroy();
    // No frame runs between the destroy and this, so at its next step the navigator finds the name
    // again in its new place.
    MakeButton(Root(), "BottomLeft", {0.15f, 0.4f, 0.1f, 0.1f});
    engine_.Step(Frame);
    EXPECT_EQ(Focused(), "BottomLeft");
    EXPECT_NEAR(Outline()->x, 150, 0.5f);

    // This time nothing takes over the name. From the lost centre (200, 225), TopLeft at (150,
    // 375) is about 158 away and BottomMiddle at (500, 225) is 300 away.
    Root().FindElement("BottomLeft")->Destroy();
    engine_.Step(Frame);
    EXPECT_EQ(Focused(), "TopLeft") << "gone: the nearest takes it";

    // A menu over everything: its scrim takes every tap but its own buttons'.
    Element& menu = Area(Root(), "Menu", {0, 0, 1, 1});
    Box(menu, "Scrim", {0, 0, 1, 1});
    MakeButton(menu, "Resume", {0.4f, 0.5f, 0.2f, 0.1f});
    MakeButton(menu, "Quit", {0.4f, 0.3f, 0.2f, 0.1f});
    engine_.Step(Frame);
    // Resume is both nearer to the old focus than Quit and first in reading order, so this does
    // not tell which of the two rules chose it.
    EXPECT_EQ(Focused(), "Resume");
    Press(Key::Down);
    EXPECT_EQ(Focused(), "Quit");
    // Far and TopRight both lie to the right of Quit but under the scrim, so they must not be
    // candidates.
    Press(Key::Right);
    EXPECT_EQ(Focused(), "Quit") << "what the scrim covers cannot take the focus";
    Press(Key::Confirm);
    EXPECT_EQ(clicks_["Quit"], 1);
}

TEST_F(FocusNavigatorTest, ConfirmTapsTheBackdropWhenNothingElseCanTakeTheFocus) {
    int continued = 0;
    Image& backdrop = Box(Root(), "ContinueNarration", {0, 0.08f, 1, 0.84f});
    backdrop.GetElement().AddBehaviour<Button>().OnClick().AddListener([&] { ++continued; });
    // The menu button is reached with Escape, not the focus.
    MakeButton(Root(), "MenuButton", {0.01f, 0.9f, 0.05f, 0.08f}).SetNavigable(false);

    // Elsewhere a first Confirm only shows the focus; with no element able to take it, the press
    // goes to the backdrop.
    Press(Key::Confirm);
    EXPECT_EQ(continued, 1) << "no focus to show: the first press goes on at once";
    EXPECT_FALSE(Outline());
    Press(Key::Right);
    Press(Key::Confirm);
    EXPECT_EQ(continued, 2);
    EXPECT_EQ(clicks_["MenuButton"], 0);
}

// The page's catch-all under everything takes no focus; a large hotspot drawn over other
// targets does; targets inside another (drawers in their cabinet) are reached past its middle,
// after what lies in line outside it.
TEST_F(FocusNavigatorTest, OnlyTheCatchAllUnderEverythingIsNoPlaceForTheFocus) {
    MakeButton(Root(), "deselect", {0, 0, 1, 1});
    MakeButton(Root(), "Close", {0.85f, 0.85f, 0.05f, 0.1f});
    // Reaches the top of the screen, above Close, whose top is at 475, and so comes first in
    // reading order. Its middle is (480, 250), the point that moves from it are measured from.
    MakeButton(Root(), "doorway", {0.12f, 0.0f, 0.72f, 1.0f});
    MakeButton(Root(), "cabinet", {0.3f, 0.05f, 0.4f, 0.6f});
    MakeButton(Root(), "drawer0", {0.32f, 0.4f, 0.36f, 0.1f});
    MakeButton(Root(), "drawer1", {0.32f, 0.1f, 0.36f, 0.1f});
    Press(Key::Down);
    EXPECT_EQ(Focused(), "doorway") << "first in reading order";
    Press(Key::Right);
    EXPECT_EQ(Focused(), "Close");
    // Close spans y 425 to 475. The doorway crosses that band, while the cabinet ends at 325 and
    // is out of line.
    Press(Key::Left);
    EXPECT_EQ(Focused(), "doorway") << "in line, before the cabinet that is not";
    Press(Key::Down);
    EXPECT_EQ(Focused(), "drawer0") << "inside the doorway, nearest below its middle";
    // The cabinet's centre, at y 175, is nearer below drawer0's 225 than drawer1's 75 is, but it
    // surrounds the drawer and is passed over.
    Press(Key::Down);
    EXPECT_EQ(Focused(), "drawer1");
    Press(Key::Up);
    EXPECT_EQ(Focused(), "drawer0");
    Press(Key::Up);
    EXPECT_EQ(Focused(), "Close") << "the cabinet around the drawer is no way up";
    // Alternates two directions to wander through the targets; wherever the focus goes, it must
    // not land on the catch-all.
    for (int press = 0; press < 8; ++press) {
        Press(press % 2 == 0 ? Key::Left : Key::Down);
        EXPECT_NE(Focused(), "deselect");
    }
}

TEST_F(FocusNavigatorTest, LeftAndRightMoveAFocusedSliderAndUpAndDownLeaveIt) {
    MakeButton(Root(), "Close", {0.4f, 0.1f, 0.2f, 0.1f});
    Box(Root(), "Volume", {0.43f, 0.51f, 0.28f, 0.04f});
    Element& track = *Root().FindElement("Volume");
    Box(track, "Volume Fill", {0, 0, 1, 1}, false);
    Box(track, "Volume Handle", {0.45f, -0.3f, 0.1f, 1.6f});
    auto& slider = track.AddBehaviour<Slider>();
    slider.SetFillRect(track.FindElement("Volume Fill"));
    slider.SetHandleRect(track.FindElement("Volume Handle"));
    slider.SetValue(0.5f);

    // Only shows the focus, on the slider because it stands higher than Close.
    Press(Key::Up);
    ASSERT_EQ(Focused(), "Volume");
    // Each press moves the value by 0.1, so two take it from 0.5 to 0.7 and one back gives 0.6.
    Press(Key::Right);
    Press(Key::Right);
    EXPECT_NEAR(slider.Value(), 0.7f, 1e-5f);
    Press(Key::Left);
    EXPECT_NEAR(slider.Value(), 0.6f, 1e-5f);
    // The value is off centre by now, so a tap on the middle of the track would show as a change.
    Press(Key::Confirm);
    EXPECT_NEAR(slider.Value(), 0.6f, 1e-5f) << "Confirm on a slider does not jump it";
    Press(Key::Down);
    EXPECT_EQ(Focused(), "Close");
}

TEST_F(FocusNavigatorTest, ConfirmLiftsWhatOnlyDragsTheKeysCarryItAndConfirmOrEscapeDropsIt) {
    Image& letter = Box(Root(), "Letter", {0.2f, 0.2f, 0.1f, 0.1f});
    auto& lifted = letter.GetElement().AddBehaviour<Lifted>();

    Press(Key::Confirm);  // shows the focus
    Press(Key::Confirm);
    EXPECT_TRUE(Focus().Lifting());
    engine_.GetInput().InjectKeyDown(Key::Right);
    driver_.StepSeconds(0.5);
    engine_.GetInput().InjectKeyUp(Key::Right);
    engine_.Step(Frame);
    ASSERT_EQ(lifted.log, (std::vector<std::string>{"begin"}));
    // The letter's centre is at x 250, (0.2 + 0.05) * 1000, and the carry is measured from there.
    // The pace is in screen heights per second, hence the 500 below even for a sideways move.
    const float carried = lifted.last.x - 250.0f;
    EXPECT_NEAR(carried, FocusNavigator::ScreensPerSecond * 500 * 0.5f, 10.0f)
        << "held, it goes at its pace";
    EXPECT_NEAR(lifted.last.y, 125.0f, 0.5f);
    EXPECT_EQ(Focused(), "Letter") << "the focus stays on what it carries";

    Press(Key::Confirm);
    EXPECT_EQ(lifted.log, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FALSE(Focus().Lifting());

    Press(Key::Confirm);
    engine_.GetInput().InjectKeyDown(Key::Up);
    driver_.StepSeconds(0.2);
    // Up is still held here, so the drop must work in the middle of a carry.
    engine_.GetInput().InjectKeyDown(Key::Escape);
    engine_.Step(Frame);
    EXPECT_FALSE(engine_.GetInput().KeyWentDown(Key::Escape)) << "the drop takes the Escape";
    EXPECT_EQ(lifted.log.back(), "end");
    EXPECT_FALSE(Focus().Lifting());
}

TEST_F(FocusNavigatorTest, AHeldDirectionAndAPushedStickStepAgainAfterADelay) {
    for (int column = 0; column < 8; ++column) {
        MakeButton(Root(), "Key" + std::to_string(column),
                   {0.05f + 0.11f * static_cast<float>(column), 0.5f, 0.08f, 0.1f});
    }
    Press(Key::Right);
    ASSERT_EQ(Focused(), "Key0");
    engine_.GetInput().InjectKeyDown(Key::Right);
    engine_.Step(Frame);
    EXPECT_EQ(Focused(), "Key1");
    driver_.StepSeconds(FocusNavigator::RepeatDelaySeconds - 2 * Frame);
    EXPECT_EQ(Focused(), "Key1") << "no repeat before the delay";
    // Together with the step above this ends half a frame past the delay plus two repeat
    // intervals. That gives three moves, Key1 to Key4, and the half frame keeps the last one clear
    // of rounding.
    driver_.StepSeconds(2.5 * Frame + FocusNavigator::RepeatSeconds * 2);
    EXPECT_EQ(Focused(), "Key4") << "at the delay, then twice more";
    // A result of 0.0 asks for a frame at once, infinity for none until something happens.
    const auto due = [this] { return static_cast<const EngineSystem&>(*events_).NextFrameDue(); };
    EXPECT_EQ(due(), 0.0) << "a held key sends no events: the loop stays awake for its repeats";
    engine_.GetInput().InjectKeyUp(Key::Right);
    engine_.Step(Frame);
    EXPECT_EQ(due(), std::numeric_limits<double>::infinity()) << "let go, a still screen sleeps";

    // The push is slightly upwards too; the larger sideways part decides the direction.
    engine_.GetInput().InjectStick(Stick::Left, {-0.9f, 0.2f});
    engine_.Step(Frame);
    EXPECT_EQ(Focused(), "Key3");
    engine_.Step(Frame);
    EXPECT_EQ(Focused(), "Key3") << "once for the push";
    // The stick need not return to exact zero: 0.1 already counts as let go and readies it for
    // another push.
    engine_.GetInput().InjectStick(Stick::Left, {0.1f, 0.0f});
    engine_.Step(Frame);
    engine_.GetInput().InjectStick(Stick::Left, {-0.9f, 0.0f});
    engine_.Step(Frame);
    EXPECT_EQ(Focused(), "Key2") << "let go and pushed again";
}

TEST_F(FocusNavigatorTest, TheRightStickMovesAFreeCursorThatPressesWhereItIs) {
    Grid();
    Press(Key::Right);
    ASSERT_EQ(Focused(), "TopLeft");  // centre 150, 375
    engine_.GetInput().InjectStick(Stick::Right, {1.0f, 0.0f});
    // The cursor starts at the centre of the focused button, x 150, and must stop within
    // TopMiddle, x 400 to 500, for the Confirm below. That holds only while ScreensPerSecond is
    // between 0.5 and 0.7.
    driver_.StepSeconds(1.0);
    engine_.GetInput().InjectStick(Stick::Right, {});
    engine_.Step(Frame);
    EXPECT_TRUE(Focus().CursorShown());
    EXPECT_FALSE(Outline()) << "the cursor replaces the outline";
    EXPECT_NEAR(Focus().Cursor().x, 150 + FocusNavigator::ScreensPerSecond * 500, 6.0f);
    EXPECT_NEAR(Focus().Cursor().y, 375, 0.5f);
    EXPECT_NE(UiProbe(engine_).Find(FocusNavigator::CursorName), nullptr);

    Press(Key::Confirm);
    EXPECT_EQ(clicks_["TopMiddle"], 1) << "the cursor rests on the middle button at x 450";

    // BottomMiddle is below, so staying on TopMiddle shows that this press only swaps the cursor
    // for the focus.
    Press(Key::Down);
    EXPECT_FALSE(Focus().CursorShown());
    EXPECT_EQ(Focused(), "TopMiddle") << "a direction brings the focus back where the cursor is";
}

}  // namespace
}  // namespace qm::test
