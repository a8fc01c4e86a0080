/*
 * Splits a text into lines in two passes over per-character advances. Wrap goes left to right,
 * remembers the last permitted break and closes a line at a line feed or when the next letter
 * overflows; FillShortLine then looks at each pair of neighbouring lines and may move their break
 * back. The lines' ranges join without gaps and cover the whole text, white space included.
 */
#include "platform/text/LineBreaker.h"

#include <string_view>

namespace qm {
namespace {

constexpr std::u32string_view Closing = U"，。、；：！？）》」』】〉〕］｝”’…—·～％‰〜．,.;:!?)]}%";
constexpr std::u32string_view Opening = U"（《「『【〈〔［｛“‘([{";
// Keeps rounding in the summed advances from pushing out a letter that fits exactly.
constexpr float WidthTolerance = 0.01f;
constexpr int FewestLettersOnALine = 3;

}  // namespace

bool LineBreaker::IsWhiteSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\u3000' ||
           (c >= U'\u2000' && c <= U'\u200B');
}

bool LineBreaker::IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool LineBreaker::IsClosing(char32_t c) {
    return Closing.find(c) != std::u32string_view::npos;
}

bool LineBreaker::IsOpening(char32_t c) {
    return Opening.find(c) != std::u32string_view::npos;
}

bool LineBreaker::CanBreakBefore(char32_t previous, char32_t next) {
    // Tested first, so that white space stays at the end of its line and a closing mark is held
    // back even after a space.
    if (IsWhiteSpace(next) || IsClosing(next)) {
        return false;
    }
    if (IsWhiteSpace(previous)) {
        return true;
    }
    return !IsOpening(previous) && (IsIdeographic(previous) || IsIdeographic(next));
}

bool LineBreaker::Run::Overflows(int i, float pen) const {
    // Closing marks hang past the edge rather than start a line, as in Chinese typesetting.
    const char32_t character = At(i);
    // The last letter's spacing does not count: with spacing 1 and advances of 21, a fifth letter
    // ends at 84 + 21 - 1 = 104 and fits a width of 104.
    return !IsWhiteSpace(character) && !IsClosing(character) &&
           pen + Advance(i) - spacing > maxWidth + WidthTolerance;
}

int LineBreaker::ForcedBreak(const Run& run, int lineStart, int overflowing) {
    // A word longer than the line breaks where it must, but an opening mark goes along.
    const bool opening = IsOpening(run.At(overflowing - 1));
    // A mark that is all the line holds stays, since a break at lineStart would make an empty line
    // and Wrap would not advance.
    return opening && overflowing - 1 > lineStart ? overflowing - 1 : overflowing;
}

TextLine LineBreaker::Line(const Run& run, int first, int end) {
    int last = end;
    while (last > first && IsWhiteSpace(run.At(last - 1))) {
        --last;
    }
    float width = 0.0f;
    for (int i = first; i < last; ++i) {
        width += run.Advance(i);
    }
    return {first, end, last > first ? width - run.spacing : 0.0f};
}

void LineBreaker::Break(std::span<const char32_t> text, std::span<const float> advances,
                        float spacing, float maxWidth, std::vector<TextLine>& lines) {
    const Run run{text, advances, spacing, maxWidth};
    Wrap(run, lines);
    for (std::size_t k = 1; k < lines.size(); ++k) {
        FillShortLine(run, lines[k - 1], lines[k]);
    }
}

void LineBreaker::Wrap(const Run& run, std::vector<TextLine>& lines) {
    lines.clear();
    const int count = static_cast<int>(run.text.size());
    int start = 0;
    int lastBreak = -1;
    float pen = 0.0f;
    int i = 0;
    while (i < count) {
        const char32_t character = run.At(i);
        if (i > start && CanBreakBefore(run.At(i - 1), character)) {
            lastBreak = i;
        }
        // The first letter of a line is exempt from the width test, so one wider than the line
        // still gets placed.
        if (character == U'\n' || (i > start && run.Overflows(i, pen))) {
            // Each choice lies past start, which keeps the loop moving. Letters after a remembered
            // break are measured again from the new start, hence i goes back to end.
            const int end = character == U'\n'  ? i + 1
                            : lastBreak > start ? lastBreak
                                                : ForcedBreak(run, start, i);
            lines.push_back(Line(run, start, end));
            start = end;
            i = end;
            lastBreak = -1;
            pen = 0.0f;
            continue;
        }
        pen += run.Advance(i);
        ++i;
    }
    // A text ending in a line feed gets an empty last line: "a\n" gives [0, 2) and [2, 2). An
    // empty text gives no line.
    if (start < count || (count > 0 && run.text.back() == U'\n')) {
        lines.push_back(Line(run, start, count));
    }
}

int LineBreaker::Letters(const Run& run, int first, int end) {
    int letters = 0;
    for (int i = first; i < end; ++i) {
        const char32_t c = run.At(i);
        letters += IsWhiteSpace(c) || IsClosing(c) || IsOpening(c) ? 0 : 1;
    }
    return letters;
}

bool LineBreaker::Fits(const Run& run, int first, int end) {
    float pen = 0.0f;
    for (int i = first; i < end; ++i) {
        if (i > first && run.Overflows(i, pen)) {
            return false;
        }
        pen += run.Advance(i);
    }
    return true;
}

void LineBreaker::FillShortLine(const Run& run, TextLine& previous, TextLine& line) {
    // A line feed is a break the text asked for, so it stays where it is.
    const bool wrapped = run.At(previous.end - 1) != U'\n';
    if (!wrapped || Letters(run, line.first, line.end) >= FewestLettersOnALine) {
        return;
    }
    // Move the break back to the nearest place that gives this line three letters, as long as
    // the line before keeps three and this one still fits.
    for (int at = line.first - 1; at > previous.first; --at) {
        if (!CanBreakBefore(run.At(at - 1), run.At(at)) ||
            Letters(run, at, line.end) < FewestLettersOnALine) {
            continue;
        }
        // The search ends here either way: going further back would only take more from the line
        // before and lengthen this one.
        if (Letters(run, previous.first, at) >= FewestLettersOnALine && Fits(run, at, line.end)) {
            previous = Line(run, previous.first, at);
            line = Line(run, at, line.end);
        }
        return;
    }
}

}  // namespace qm
