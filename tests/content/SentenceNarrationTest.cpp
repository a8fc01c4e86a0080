/*
 * Checks how narration text is split into sentences and then typed, held and advanced by ticks.
 * Splitting and formatting are tested on plain strings; the timing tests build a narration and
 * feed it time steps, reading the shown range as UTF-16 offsets into the joined text. Most timing
 * tests share one set of constants through a helper, so the expected seconds and frames follow
 * from these. The last test counts heap allocations through a hook that exists only in address
 * sanitizer builds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "content/NarrationLine.h"
#include "content/SentenceNarration.h"
#include "content/StoryCards.h"

#if defined(__SANITIZE_ADDRESS__)
namespace {
// Atomic because the hook runs on whichever thread allocates.
std::atomic<bool> countingAllocations{false};
std::atomic<int> allocations{0};
}  // namespace

// The sanitizer's runtime calls this for every allocation of the process.
extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t) {
    // The flag limits the count to the stretch a test is measuring. The hook itself must not
    // allocate, or it would call itself.
    if (countingAllocations) {
        ++allocations;
    }
}
#endif

namespace qm {
namespace {

constexpr float Fade = 0.3f;
constexpr float MinRead = 1.5f;
// Characters per second, so one character takes 1/40 = 0.025 seconds.
constexpr float Speed = 40.0f;

SentenceNarration Narrate(const std::string& text, float speed = Speed) {
    return SentenceNarration(text, Fade, MinRead, speed);
}

// Frames until the current sentence is fully typed.
int FramesToType(SentenceNarration& narration, float delta, std::int32_t end) {
    // The end is an offset in the whole joined text, not in the sentence. The limit of 10000
    // frames makes a narration that never gets there fail its check instead of hanging the test.
    int frames = 0;
    while (narration.End() < end && frames < 10000) {
        narration.Tick(delta);
        ++frames;
    }
    return frames;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. A preserved line break ends a sentence, while a retained layout break stays inside
// it as a line feed.
struct SplitCase {
    const char* name;
    std::string source;
    bool preserveLineBreaks;
    bool retainLayoutBreaks;
    std::vector<std::string> sentences;
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsIntoSentences) {
    const SplitCase& test = GetParam();
    EXPECT_EQ(
        SentenceNarration::Split(test.source, test.preserveLineBreaks, test.retainLayoutBreaks),
        test.sentences);
}

// By default only the Chinese full stop ends a sentence here. Trimming includes the wide space
// U+3000, and a run of breaks is retained as a single one. The lone byte C3 starts a character
// that never finishes, so it turns into one replacement character.
INSTANTIATE_TEST_SUITE_P(
    Sentences, SplitTest,
    testing::Values(
        SplitCase{
            "FullStopsEndSentences", "门开着。灯灭了。", false, false, {"门开着。", "灯灭了。"}},
        SplitCase{
            "LatinPunctuationDoesNot", "It rains. Why? Go!", false, false, {"It rains. Why? Go!"}},
        SplitCase{"TrimsAroundSentences",
                  "  门开着。 \u3000灯灭了。  ",
                  false,
                  false,
                  {"门开着。", "灯灭了。"}},
        SplitCase{"DropsBreaksWithoutFlags", "门\r\n开着。", false, false, {"门开着。"}},
        SplitCase{"RetainsOneLayoutBreak", "门\n\n开着。", false, true, {"门\n开着。"}},
        SplitCase{"DropsLayoutBreakAtSentenceStart",
                  "门开着。\n灯灭了。",
                  false,
                  true,
                  {"门开着。", "灯灭了。"}},
        SplitCase{"PreservedBreakEndsSentence", "门\n开着。", true, false, {"门", "开着。"}},
        SplitCase{"LoneFullStop", "。", false, false, {"。"}},
        SplitCase{"EmptyText", "", false, false, {}},
        SplitCase{"MalformedBytesBecomeReplacements", "a\xC3。", false, false, {"a\uFFFD。"}},
        SplitCase{"OnlyWhiteSpace", " \n\r\n ", true, false, {}}),
    [](const testing::TestParamInfo<SplitCase>& param) { return param.param.name; });

TEST(SentenceNarrationTest, ATranslationInLatinLettersEndsSentencesAtItsStops) {
    struct Case {
        const char* source;
        bool retainLayoutBreaks;
        std::vector<std::string> sentences;
    };
    // A Latin stop ends a sentence only before white space or the end of the text, so "3.14" and
    // "pi.Yes" stay whole. A run such as "?!" counts as one stop, and a closing quote stays with
    // its sentence. The Chinese full stop needs no space after it.
    const std::vector<Case> cases = {
        {"It rains. Why? Go!", false, {"It rains.", "Why?", "Go!"}},
        {"\u201cGo.\u201d She left. \"Now!\" he said",
         false,
         {"\u201cGo.\u201d", "She left.", "\"Now!\"", "he said"}},
        {"3.14 is near pi.Yes", false, {"3.14 is near pi.Yes"}},
        {"Wait\u2026 no?! Fine.", false, {"Wait\u2026", "no?!", "Fine."}},
        {"门开着。The door. 灯", false, {"门开着。", "The door.", "灯"}},
        {"One\ntwo. Three.", true, {"One\ntwo.", "Three."}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SentenceNarration::Split(c.source, false, c.retainLayoutBreaks,
                                           SentenceStops::AlsoLatin),
                  c.sentences)
            << c.source;
    }
    EXPECT_EQ(SentenceNarration::Format("Dark. Late.", false, false, SentenceStops::AlsoLatin),
              "Dark.\nLate.");
}

TEST(SentenceNarrationTest, JoinsSentencesWithOneLineFeedAndCountsUtf16Offsets) {
    SentenceNarration narration = Narrate("门开着。灯灭了。");
    EXPECT_EQ(narration.Text(), "门开着。\n灯灭了。");
    EXPECT_EQ(narration.SentenceCount(), 2);
    EXPECT_EQ(narration.Start(), 0);
    narration.Tick(100.0f);
    // One tick types at most one character, however long it is, so reaching the second sentence
    // takes several.
    while (narration.SentenceIndex() == 0) {
        narration.Tick(100.0f);
    }
    // The first sentence fills offsets 0 to 3 and the line feed offset 4, so the second starts at
    // 5 and its four characters end at 9.
    EXPECT_EQ(narration.Start(), 5);
    narration.RevealAll();
    EXPECT_EQ(narration.End(), 9);

    // A character outside the basic plane takes two UTF-16 units, and two steps to type.
    SentenceNarration astral = Narrate("😀。好。");
    EXPECT_EQ(astral.Text(), "😀。\n好。");
    astral.Tick(1.0f / Speed);
    // Only half of the pair counts as typed here. The full text has 2 + 1 units, a line feed and 2
    // more, which makes 6.
    EXPECT_EQ(astral.End(), 1);
    astral.Tick(1.0f / Speed);
    EXPECT_EQ(astral.End(), 2);
    astral.RevealAll();
    EXPECT_EQ(astral.End(), 6);
}

TEST(SentenceNarrationTest, FormatMatchesNarrationTextAndLineDisplayText) {
    const std::string source = " 第一句\n还在第一句。第二句。";
    EXPECT_EQ(SentenceNarration::Format(source), Narrate(source).Text());
    NarrationLine line;
    line.text = source;
    EXPECT_EQ(line.DisplayText(), "第一句还在第一句。\n第二句。");
    line.retainLayoutBreaks = true;
    EXPECT_EQ(line.DisplayText(), "第一句\n还在第一句。\n第二句。");
}

TEST(SentenceNarrationTest, TypesOneCharacterPerTickAtMost) {
    const std::string twenty(20, 'a');
    struct Case {
        float framesPerSecond;
        int frames;
    };
    // At 60 frames a second, 20 characters take 20 / 40 = 0.5 seconds, or 30 frames. At 20 frames
    // a second the speed alone would allow two characters a frame, but the limit of one makes it
    // 20 frames.
    for (const Case test : {Case{60.0f, 30}, Case{20.0f, 20}}) {
        SentenceNarration narration = Narrate(twenty);
        EXPECT_EQ(FramesToType(narration, 1.0f / test.framesPerSecond, 20), test.frames)
            << test.framesPerSecond << " fps";
    }
}

TEST(SentenceNarrationTest, HugeDeltaTypesOneCharacterThenEndsTheHold) {
    SentenceNarration narration = Narrate("abcd。efgh。");
    narration.Tick(1000.0f);
    EXPECT_EQ(narration.End(), 1);
    // The rest of the long tick is dropped: only the time of one character is counted.
    EXPECT_FLOAT_EQ(narration.Elapsed(), 1.0f / Speed);
    FramesToType(narration, 1000.0f, 5);
    EXPECT_EQ(narration.SentenceIndex(), 0);
    narration.Tick(1000.0f);
    EXPECT_EQ(narration.SentenceIndex(), 1);
    // The five characters and the line feed put the second sentence's start at 6. End equals it
    // and the elapsed time is zero, so the long tick that ended the hold types nothing of the next
    // sentence.
    EXPECT_EQ(narration.End(), 6);
    EXPECT_EQ(narration.Elapsed(), 0.0f);
}

TEST(SentenceNarrationTest, NegativeDeltaCountsAsNothing) {
    SentenceNarration narration = Narrate("abcd。");
    narration.Tick(-1.0f);
    EXPECT_EQ(narration.Elapsed(), 0.0f);
    EXPECT_EQ(narration.End(), 0);
}

TEST(SentenceNarrationTest, OpeningQuoteCompletesAfterBothSentencesAreHeld) {
    SentenceNarration quote(StoryCards::OpeningQuote, Fade, MinRead, Speed, true);
    ASSERT_EQ(quote.SentenceCount(), 2);
    // The fade plus the longer of the reading minimum and the typing time: even the 42 characters
    // of the second sentence take only 1.05 seconds, below 1.5, so both last 0.3 + 1.5 = 1.8.
    EXPECT_FLOAT_EQ(quote.SentenceDuration(0), 1.8f);
    EXPECT_FLOAT_EQ(quote.SentenceDuration(1), 1.8f);
    // Small ticks, so that the partial ticks at the ends of typing and holding hardly count.
    constexpr double tick = 0.001;
    double seconds = 0.0;
    while (!quote.IsComplete() && seconds < 10.0) {
        quote.Tick(static_cast<float>(tick));
        seconds += tick;
    }
    EXPECT_NEAR(seconds, 3.6, 4 * tick);
    EXPECT_EQ(quote.SentenceIndex(), 1);
    // Unlike the narrations made by the helper, this one keeps its start at 0 on the second
    // sentence, so the first stays in the shown range.
    EXPECT_EQ(quote.Start(), 0);
    EXPECT_EQ(quote.End(), 13 + 1 + 42);
}

TEST(SentenceNarrationTest, DurationGrowsWithLongSentencesAndTimingsAreFloored) {
    // Negative timings are raised to their floors, 0.05 for the fade and 0 for the reading time.
    // The 100 characters then take 100 / 40 = 2.5 seconds, which sets the duration.
    SentenceNarration narration(std::string(100, 'a'), -1.0f, -1.0f, Speed);
    EXPECT_FLOAT_EQ(narration.FadeSeconds(), 0.05f);
    EXPECT_FLOAT_EQ(narration.MinReadSeconds(), 0.0f);
    EXPECT_FLOAT_EQ(narration.SentenceDuration(0), 0.05f + 2.5f);
}

TEST(SentenceNarrationTest, NoSpeedOrNoTextIsCompleteAtOnce) {
    // With no speed nothing could ever be typed, so the narration starts on its last sentence with
    // the whole text shown.
    SentenceNarration stopped = Narrate("门开着。灯灭了。", 0.0f);
    EXPECT_TRUE(stopped.IsComplete());
    EXPECT_EQ(stopped.SentenceIndex(), 1);
    EXPECT_EQ(stopped.End(), 9);

    SentenceNarration empty = Narrate("");
    EXPECT_TRUE(empty.IsComplete());
    EXPECT_EQ(empty.Text(), "");
    EXPECT_EQ(empty.End(), 0);
    // A tick with no sentences must leave the index at 0.
    empty.Tick(1.0f);
    EXPECT_EQ(empty.SentenceIndex(), 0);
}

TEST(SentenceNarrationTest, SettingTheSentenceStaysInRange) {
    SentenceNarration narration = Narrate("门开着。灯灭了。");
    // Indexes are clamped to the sentences there are: 5 becomes 1, the last, and -2 becomes 0.
    narration.SetSentenceIndex(5);
    EXPECT_EQ(narration.SentenceIndex(), 1);
    EXPECT_EQ(narration.Start(), 5);
    narration.SetSentenceIndex(-2);
    EXPECT_EQ(narration.SentenceIndex(), 0);
    narration.SetComplete(true);
    EXPECT_EQ(narration.End(), 9);
}

TEST(SentenceNarrationTest, TickAndPropertiesAllocateNothing) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocations are counted through the sanitizer's hook";
#else
    // Built before counting starts, since making the text may allocate.
    SentenceNarration narration = Narrate("门开着。灯灭了。😀。");
    std::size_t seen = 0;
    allocations = 0;
    countingAllocations = true;
    while (!narration.IsComplete()) {
        narration.Tick(1.0f / 60.0f);
        // The sum makes use of each result. A copied text would show up in the count, as its 33
        // bytes exceed the usual small-string buffer.
        seen += static_cast<std::size_t>(narration.Start() + narration.End() +
                                         narration.SentenceIndex() + narration.SentenceCount()) +
                narration.Text().size() + static_cast<std::size_t>(narration.Opacity()) +
                static_cast<std::size_t>(narration.Elapsed());
    }
    // Counting stops before the checks, which may allocate themselves.
    countingAllocations = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(seen, 0u);
#endif
}

}  // namespace
}  // namespace qm
