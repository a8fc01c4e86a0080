/*
 * Plays pointer sequences against small element trees and checks who receives the resulting clicks
 * and drags. Buttons count clicks through a listener, and DragProbe records each drag event it
 * hears, so a test can compare the whole sequence. Several events may be queued before one
 * engine_.Step. The last test replaces the tree from inside a click, where the order of
 * deactivating, destroying and rebuilding matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/PointerInfo.h"

namespace qm::test {
namespace {

// Keeps copies of the event's values, because a handler gets the event only by reference. The
// camera is a borrowed pointer, used just for comparison.
struct DragRecord {
    std::string what;
    std::int64_t pointerId;
    Vector2 press;
    Vector2 position;
    const Camera* camera;
};

class DragProbe : public UIComponent, public DragHandler {
public:
    void OnBeginDrag(const PointerInfo& event) override { Note("begin", event); }
    void OnDrag(const PointerInfo& event) override { Note("drag", event); }
    void OnEndDrag(const PointerInfo& event) override { Note("end", event); }
    // Flattens the records to strings such as "begin -1", so that one comparison covers both order
    // and pointer. The mouse has the id -1; fingers are given other ids.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const DragRecord& record : records) {
            kinds.push_back(record.what + " " + std::to_string(record.pointerId));
        }
        return kinds;
    }
    std::vector<DragRecord> records;

private:
    void Note(const char* what, const PointerInfo& event) {
        records.push_back(
            {what, event.pointerId, event.pressPosition, event.position, event.PressCamera()});
    }
};

class EventSystemTest : public UITest {
protected:
    // The listener holds a reference to clicks, so the counter has to outlive every click the
    // button can still receive.
    Button& MakeButton(Element& parent, const std::string& name, Rect area, int& clicks) {
        Image& image = Box(parent, name, area);
        auto& button = image.GetElement().AddBehaviour<Button>();
        button.SetTargetGraphic(&image);
        button.OnClick().AddListener([&clicks] { ++clicks; });
        return button;
    }
};

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    int first = 0;
    int second = 0;
    MakeButton(Root(), "First", {0, 0, 0.5f, 1}, first);
    MakeButton(Root(), "Second", {0.5f, 0, 0.5f, 1}, second);

    Tap(100, 100);
    Tap(700, 100, 4);  // a finger clicks as well as the mouse
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    Pointer(PointerPhase::Down, 100, 100);
    Pointer(PointerPhase::Move, 700, 100);
    // Pressed on the first button and released on the second, which is a click for neither.
    Pointer(PointerPhase::Up, 700, 100);
    engine_.Step(Frame);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    Pointer(PointerPhase::Down, 100, 100, 2);
    Pointer(PointerPhase::Move, 700, 100, 2);
    // Leaving the button in between does not spoil the click; the release position decides.
    Pointer(PointerPhase::Move, 105, 100, 2);  // back over the button, never dragged
    Pointer(PointerPhase::Up, 105, 100, 2);
    Pointer(PointerPhase::Down, 120, 100, 3);
    // A cancelled press is no click even though it ends over its button, so pointer 2 alone raises
    // the count from 1 to 2.
    Pointer(PointerPhase::Cancel, 120, 100, 3);
    engine_.Step(Frame);
    EXPECT_EQ(first, 2);
}

TEST_F(EventSystemTest, ButtonsOutOfPlayClickNothing) {
    int clicks = 0;
    Button& button = MakeButton(Root(), "Button", {0, 0, 1, 1}, clicks);
    button.SetInteractable(false);
    Tap(100, 100);
    // Restored before the next switch is thrown, so each way of taking the button out of play is
    // tried alone.
    button.SetInteractable(true);
    button.SetEnabled(false);
    Tap(100, 100);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, DragsBeginPastTheThresholdAndReportPressAndCurrentPositions) {
    auto& probe = Area(Root(), "Letter", {0, 0, 0.5f, 1}).AddBehaviour<DragProbe>();
    probe.GetElement().AddBehaviour<Image>();

    Pointer(PointerPhase::Down, 100, 100);
    Pointer(PointerPhase::Move, 106, 106);  // 8.5 px: not yet
    engine_.Step(Frame);
    EXPECT_TRUE(probe.records.empty());

    // Distance counts from the press: this is 10 px from there, though only about 7 from the last
    // position.
    Pointer(PointerPhase::Move, 110, 100);
    engine_.Step(Frame);
    Pointer(PointerPhase::Move, 800, 300);  // the drag follows outside its element
    Pointer(PointerPhase::Up, 800, 300);
    engine_.Step(Frame);
    // The frame that begins a drag also reports a first drag step. The next frame adds one for the
    // move and then the end.
    EXPECT_EQ(probe.Kinds(),
              (std::vector<std::string>{"begin -1", "drag -1", "drag -1", "end -1"}));
    const DragRecord& last = probe.records.back();
    // The press position stays where the pointer went down, however far the drag has gone.
    EXPECT_EQ(last.press, (Vector2{100, 100}));
    EXPECT_EQ(last.position, (Vector2{800, 300}));
    EXPECT_EQ(last.camera, camera_);
}

TEST_F(EventSystemTest, TwoPointersDragTwoElementsIndependently) {
    auto& left = Area(Root(), "Left", {0, 0, 0.5f, 1}).AddBehaviour<DragProbe>();
    left.GetElement().AddBehaviour<Image>();
    auto& right = Area(Root(), "Right", {0.5f, 0, 0.5f, 1}).AddBehaviour<DragProbe>();
    right.GetElement().AddBehaviour<Image>();

    Pointer(PointerPhase::Down, 100, 100);
    Pointer(PointerPhase::Down, 900, 100, 7);
    engine_.Step(Frame);
    Pointer(PointerPhase::Move, 900, 200, 7);
    // Both pointers move within one frame, and each drag must reach only the element its own
    // pointer pressed.
    Pointer(PointerPhase::Move, 100, 200);
    engine_.Step(Frame);
    Pointer(PointerPhase::Up, 100, 200);
    Pointer(PointerPhase::Move, 900, 300, 7);
    engine_.Step(Frame);
    Pointer(PointerPhase::Up, 900, 300, 7);
    engine_.Step(Frame);

    EXPECT_EQ(left.Kinds(), (std::vector<std::string>{"begin -1", "drag -1", "end -1"}));
    // The right pointer moves once more after the left has let go, hence its second drag step.
    EXPECT_EQ(right.Kinds(), (std::vector<std::string>{"begin 7", "drag 7", "drag 7", "end 7"}));
    EXPECT_EQ(right.records.back().press, (Vector2{900, 100}));
}

TEST_F(EventSystemTest, ADragTakesThePressAwayFromTheButtonUnderIt) {
    Element& panel = Area(Root(), "Panel", {0, 0, 1, 1});
    // The probe sits on the panel around the button, so a drag that starts on the button has to
    // find its handler further up the tree.
    auto& probe = panel.AddBehaviour<DragProbe>();
    int clicks = 0;
    MakeButton(panel, "Button", {0, 0, 0.5f, 1}, clicks);

    Pointer(PointerPhase::Down, 100, 100);
    Pointer(PointerPhase::Move, 150, 100);
    // The release is still over the button, so only the drag that began 50 px from the press can
    // have prevented the click.
    Pointer(PointerPhase::Up, 150, 100);
    engine_.Step(Frame);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(probe.Kinds().front(), "begin -1");
}

TEST_F(EventSystemTest, ADisabledDragHandlerHearsNothingMore) {
    auto& probe = Area(Root(), "Letter", {0, 0, 1, 1}).AddBehaviour<DragProbe>();
    probe.GetElement().AddBehaviour<Image>();
    Pointer(PointerPhase::Down, 100, 100);
    Pointer(PointerPhase::Move, 200, 100);
    engine_.Step(Frame);
    // Switched off in the middle of a drag: the later move and even the end go unheard, so a
    // handler cannot count on an end for every begin.
    probe.SetEnabled(false);
    Pointer(PointerPhase::Move, 300, 100);
    Pointer(PointerPhase::Up, 300, 100);
    engine_.Step(Frame);
    EXPECT_EQ(probe.Kinds(), (std::vector<std::string>{"begin -1", "drag -1"}));
}

// The screen is rebuilt from inside the click of one of its buttons, as every action does.
TEST_F(EventSystemTest, AClickMayDestroyAndRebuildTheTreeItRunsIn) {
    int rebuilds = 0;
    // A named std::function, so that the button's listener can call it again. It is captured by
    // reference and must therefore live as long as any button it builds can be clicked.
    std::function<void()> rebuild = [&] {
        if (Element* old = Root().FindElement("Current Frame")) {
            // Takes the old tree out of play before it is destroyed, while the click running
            // inside it still has a listener to call.
            old->SetActive(false);
            old->Destroy();
        }
        Element& content = Area(Root(), "Current Frame", {0, 0, 1, 1});
        Image& image = Box(content, "NewGame", {0, 0, 1, 1});
        auto& button = image.GetElement().AddBehaviour<Button>();
        button.SetTargetGraphic(&image);
        button.OnClick().AddListener([&] {
            ++rebuilds;
            rebuild();
        });
        button.OnClick().AddListener([&] { ++rebuilds; });  // still runs: its button is alive
    };
    rebuild();
    Element* first = Root().FindElement("Current Frame/NewGame");
    // The handle empties itself once its element is gone, so it can be tested after the tap, when
    // the plain pointer may no longer be used.
    Handle<Element> firstHandle = first;

    Tap(500, 250);
    // Both listeners of the old button ran once each, and the button built during the click did
    // not hear the same tap.
    EXPECT_EQ(rebuilds, 2);
    EXPECT_FALSE(firstHandle);
    Element* second = Root().FindElement("Current Frame/NewGame");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(HitAt(500, 250), nullptr);

    Tap(500, 250);
    EXPECT_EQ(rebuilds, 4);
    // Two rebuilds have each removed the tree they replaced, so a single one is left under the
    // root.
    EXPECT_EQ(Root().ChildCount(), 1U);
}

}  // namespace
}  // namespace qm::test
