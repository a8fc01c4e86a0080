#pragma once

#include <span>
#include <vector>

namespace qm {

// One laid-out line: characters [first, end) and the width of its letters, trailing white
// space and the last letter's extra spacing left out.
struct TextLine {
    int first = 0;
    int end = 0;
    float width = 0.0f;
};

// Where lines may break: Chinese between any two ideographs, English at spaces, never before
// closing punctuation ("，。！？」") nor after opening punctuation ("「（“"). Closing marks that
// do not fit hang past the line's end. A wrapped line never keeps fewer than three characters,
// punctuation not counted, when the line before can give them and keep three itself
// ("离开的那/一晚。" becomes "离开的/那一晚。").
class LineBreaker {
public:
    static bool IsWhiteSpace(char32_t character);
    static bool CanBreakBefore(char32_t previous, char32_t next);
    static bool IsClosing(char32_t character);

    // Splits at line feeds and wherever the next letter would cross `maxWidth`. `advances`
    // hold each character's advance with `spacing` added.
    static void Break(std::span<const char32_t> text, std::span<const float> advances,
                      float spacing, float maxWidth, std::vector<TextLine>& lines);

private:
    struct Run {
        std::span<const char32_t> text;
        std::span<const float> advances;
        float spacing;
        float maxWidth;

        char32_t At(int i) const { return text[static_cast<std::size_t>(i)]; }
        float Advance(int i) const { return advances[static_cast<std::size_t>(i)]; }
        bool Overflows(int i, float pen) const;
    };

    static bool IsIdeographic(char32_t character);
    static bool IsOpening(char32_t character);
    static int ForcedBreak(const Run& run, int lineStart, int overflowing);
    static TextLine Line(const Run& run, int first, int end);
    static void Wrap(const Run& run, std::vector<TextLine>& lines);
    static int Letters(const Run& run, int first, int end);
    static bool Fits(const Run& run, int first, int end);
    static void FillShortLine(const Run& run, TextLine& previous, TextLine& line);
};

}  // namespace qm
