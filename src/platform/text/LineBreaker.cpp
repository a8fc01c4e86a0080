/*
 * Splits text into lines in a single pass that remembers the latest allowed break. When a letter
 * overflows, the line ends at that break, or at a forced one if there is none, and scanning
 * resumes from there. Each line is then measured separately, since the running pen position may
 * include letters that moved to the next line.
 */
#include "platform/text/LineBreaker.h"

#include <string_view>

namespace qm {
namespace {

constexpr std::u32string_view Closing = U"，。、；：！？）》」』】〉〕］｝”’…—·～％‰〜．,.;:!?)]}%";
constexpr std::u32string_view Opening = U"（《「『【〈〔［｛“‘([{";
// Keeps rounding in the summed advances from wrapping a line that fits exactly.
constexpr float WidthTolerance = 0.01f;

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

// The order of the tests matters: no break comes before white space or a closing mark, even after
// a space. Otherwise a space allows one, and without a space one side must be ideographic, so "ab"
// holds together while "a中" may split.
bool LineBreaker::CanBreakBefore(char32_t previous, char32_t next) {
    if (IsWhiteSpace(next) || IsClosing(next)) {
        return false;
    }
    if (IsWhiteSpace(previous)) {
        return true;
    }
    return !IsOpening(previous) && (IsIdeographic(previous) || IsIdeographic(next));
}

int LineBreaker::ForcedBreak(std::span<const char32_t> text, int lineStart, int overflowing) {
    // A word longer than the line breaks where it must, but an opening mark goes along.
    const bool opening = IsOpening(text[static_cast<std::size_t>(overflowing - 1)]);
    // With a line from 0 overflowing at 5 and "(" at 4, the break moves to 4. An opening mark that
    // starts the line stays, as moving it would leave the line empty and the loop stuck.
    return opening && overflowing - 1 > lineStart ? overflowing - 1 : overflowing;
}

TextLine LineBreaker::Line(std::span<const char32_t> text, std::span<const float> advances,
                           float spacing, int first, int end) {
    int last = end;
    while (last > first && IsWhiteSpace(text[static_cast<std::size_t>(last - 1)])) {
        --last;
    }
    float width = 0.0f;
    for (int i = first; i < last; ++i) {
        width += advances[static_cast<std::size_t>(i)];
    }
    // Three letters with advances of 12, 2 of it spacing, measure 36 - 2 = 34.
    return {first, end, last > first ? width - spacing : 0.0f};
}

void LineBreaker::Break(std::span<const char32_t> text, std::span<const float> advances,
                        float spacing, float maxWidth, std::vector<TextLine>& lines) {
    lines.clear();
    const int count = static_cast<int>(text.size());
    int start = 0;
    int lastBreak = -1;
    float pen = 0.0f;
    int i = 0;
    while (i < count) {
        const char32_t character = text[static_cast<std::size_t>(i)];
        const float advance = advances[static_cast<std::size_t>(i)];
        // Recorded before the overflow test, so a line may break right before the letter that
        // overflows.
        if (i > start && CanBreakBefore(text[static_cast<std::size_t>(i - 1)], character)) {
            lastBreak = i;
        }
        // Closing marks hang past the edge rather than start a line, as in Chinese typesetting.
        const bool overflows = i > start && !IsWhiteSpace(character) && !IsClosing(character) &&
                               pen + advance - spacing > maxWidth + WidthTolerance;
        // A line feed belongs to the line it ends. Overflow needs i > start, so even a width of 0
        // leaves one character on each line.
        if (character == U'\n' || overflows) {
            const int end = character == U'\n'  ? i + 1
                            : lastBreak > start ? lastBreak
                                                : ForcedBreak(text, start, i);
            lines.push_back(Line(text, advances, spacing, start, end));
            start = end;
            // Steps back to the break, so the letters carried over are added to the new line's
            // pen.
            i = end;
            lastBreak = -1;
            pen = 0.0f;
            continue;
        }
        pen += advance;
        ++i;
    }
    // Text ending in a line feed gets an empty last line: "a\n" gives [0, 2) and [2, 2). Empty
    // text gives no lines.
    if (start < count || (count > 0 && text.back() == U'\n')) {
        lines.push_back(Line(text, advances, spacing, start, count));
    }
}

}  // namespace qm
