/*
 * Checks which rectangle must be redrawn when one draw list follows another. The answer depends on
 * the order of calls, as a tracker compares each list with the one before it; with nothing to
 * compare, or a new screen size, it gives the whole screen.
 */
#include <gtest/gtest.h>

#include "platform/render/DamageTracker.h"

namespace qm {
namespace {

DrawList ListOf(std::vector<DrawItem> items) {
    DrawList list;
    list.screenWidth = 200;
    list.screenHeight = 100;
    list.items = std::move(items);
    return list;
}

const DrawItem Backdrop{{0, 0, 200, 100}, 1};
const DrawItem Left{{10, 10, 20, 20}, 2};
const DrawItem Right{{150, 50, 30, 10}, 3};
const DrawItem LeftMoved{{12, 40, 20, 20}, 4};

// Only what differs, between the runs both lists start and end with, is drawn again.
TEST(DamageTrackerTest, DamagesTheItemsThatDifferWhereTheyWereAndAre) {
    struct Case {
        const char* what;
        std::vector<DrawItem> next;
        ScissorRect damage;
    };
    // Rectangles are x, y, width, height. The moved item covers 10..30 by 10..30 before and 12..32
    // by 40..60 after, so the union is {10, 10, 22, 50}. Swapping Left and Right damages both:
    // 10..180 by 10..60.
    const std::vector<Case> cases = {
        {"nothing changed", {Backdrop, Left, Right}, {}},
        {"an item moved", {Backdrop, LeftMoved, Right}, {10, 10, 22, 50}},
        {"an item gone", {Backdrop, Right}, {10, 10, 20, 20}},
        {"an item added", {Backdrop, Left, LeftMoved, Right}, {12, 40, 20, 20}},
        {"two items in another order", {Backdrop, Right, Left}, {10, 10, 170, 50}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A new tracker for each case, so that no list from the case before counts as the previous
        // one.
        DamageTracker tracker;
        EXPECT_EQ(tracker.Damage(ListOf({Backdrop, Left, Right})), (ScissorRect{0, 0, 200, 100}))
            << "the first list is drawn whole";
        EXPECT_EQ(tracker.Damage(ListOf(test.next)), test.damage);
    }
}

TEST(DamageTrackerTest, ANewSizeOrAForgottenScreenIsDrawnWhole) {
    DamageTracker tracker;
    tracker.Damage(ListOf({Backdrop, Left}));
    tracker.Forget();
    EXPECT_EQ(tracker.Damage(ListOf({Backdrop, Left})), (ScissorRect{0, 0, 200, 100}));
    DrawList wider = ListOf({Backdrop, Left});
    // The items stay the same, so the width alone causes the whole redraw.
    wider.screenWidth = 300;
    EXPECT_EQ(tracker.Damage(wider), (ScissorRect{0, 0, 300, 100}));
}

}  // namespace
}  // namespace qm
