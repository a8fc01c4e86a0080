#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/LineBreaker.h"
#include "platform/text/Utf8.h"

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

// Every character one unit wide unless the case widens its last one; lines joined by "/".
std::string Broken(const std::string& text, float maxWidth, float lastAdvance) {
    std::vector<char32_t> codes;
    Utf8::Decode(text, codes);
    std::vector<float> advances(codes.size(), 1.0f);
    advances.back() = lastAdvance;
    std::vector<TextLine> lines;
    LineBreaker::Break(codes, advances, 0.0f, maxWidth, lines);
    std::string joined;
    for (const TextLine& line : lines) {
        joined += (joined.empty() ? "" : "/") +
                  Utf8::Encode({codes.data() + line.first, codes.data() + line.end});
    }
    return joined;
}

TEST(LineBreaker, LinesKeepThreeCharactersWhenTheLineBeforeCanGiveThem) {
    struct Case {
        std::string text;
        float maxWidth;
        std::string lines;
        float lastAdvance = 1.0f;
    };
    for (const Case& c : {
             // A one- or two-character tail takes what it needs from the line above;
             // punctuation does not count.
             Case{"今天我们想起那一晚", 7, "今天我们想起/那一晚"},
             Case{"一切都停在她离开的那一晚。", 10, "一切都停在她离开的/那一晚。"},
             Case{"我们记得那一天。", 6, "我们记得/那一天。"},
             Case{"甲乙丙丁戊己庚辛壬", 8, "甲乙丙丁戊己/庚辛壬"},
             // Never before closing punctuation: the comma goes down with its character.
             Case{"甲乙丙丁戊，己。", 6, "甲乙丙/丁戊，己。"},
             // Nor after opening punctuation: the quote mark goes down too.
             Case{"甲乙丙丁「戊己。", 6, "甲乙丙/丁「戊己。"},
             // The line above would be left with fewer than three: nothing moves.
             Case{"甲乙丙丁", 3, "甲乙丙/丁"},
             Case{"甲乙丙丁戊", 4, "甲乙丙丁/戊"},
             // The longer tail would not fit: nothing moves.
             Case{"甲乙丙丁戊己", 5, "甲乙丙丁戊/己", 4.0f},
             // A short line after a line feed is the writer's, not the breaker's.
             Case{"甲乙丙丁戊\n己", 10, "甲乙丙丁戊\n/己"},
             Case{"甲乙\n丙丁戊己庚", 10, "甲乙\n/丙丁戊己庚"},
             // Latin text moves whole words.
             Case{"one two three a", 13, "one two /three a"},
             // Lines that already hold three characters are left as they are.
             Case{"甲乙丙丁戊己庚", 4, "甲乙丙丁/戊己庚"},
         }) {
        EXPECT_EQ(Broken(c.text, c.maxWidth, c.lastAdvance), c.lines)
            << c.text << " at width " << c.maxWidth;
    }
}

}  // namespace
}  // namespace qm
