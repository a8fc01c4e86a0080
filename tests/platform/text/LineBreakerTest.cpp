/*
 * Checks, pair by pair, whether a line may end between two neighbouring characters.
 */
#include <gtest/gtest.h>

#include "platform/text/LineBreaker.h"

namespace qm {
namespace {

TEST(LineBreaker, BreakOpportunities) {
    struct Case {
        char32_t previous;
        char32_t next;
        bool canBreak;
    };
    // Order within a pair matters: 好， holds together while ，世 may split. A space stays with the
    // word before it, so the break comes after the space.
    for (const Case& c :
         {Case{U'你', U'好', true}, Case{U'好', U'，', false}, Case{U'，', U'世', true},
          Case{U'「', U'出', false}, Case{U'发', U'」', false}, Case{U'吧', U'「', true},
          Case{U'a', U'b', false}, Case{U'o', U' ', false}, Case{U' ', U'w', true},
          Case{U' ', U',', false}, Case{U'a', U'中', true}, Case{U'中', U'a', true},
          Case{U'好', U'…', false}, Case{U'“', U'你', false}}) {
        EXPECT_EQ(LineBreaker::CanBreakBefore(c.previous, c.next), c.canBreak)
            << static_cast<unsigned>(c.previous) << " / " << static_cast<unsigned>(c.next);
    }
}

}  // namespace
}  // namespace qm
