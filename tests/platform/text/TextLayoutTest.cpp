/*
 * Checks laid-out text as geometry: where lines break, where the block sits in its rectangle,
 * which letters show and what is written to the vertex arrays. Most tests pass their settings
 * through LayOut and read the result with small helpers that lead from a character to its line or
 * its quad. Where positions depend on the font, the expected values come from a second layout or
 * another letter instead of fixed numbers. The global allocation operators are replaced so that
 * the last test can count what a repeated layout allocates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "TextTestFonts.h"
#include "platform/LogCapture.h"
#include "platform/text/TextLayout.h"

namespace {

// Being per thread, the flag and the counter need no lock, and allocations made by other threads
// meanwhile do not count.
thread_local bool countAllocations = false;
thread_local long allocations = 0;

}  // namespace

// Counts this thread's allocations while a test asks, to prove re-layout reuses its buffers.
void* operator new(std::size_t size) {
    // The standard operator new[] forwards here, so array allocations are counted too.
    if (countAllocations) {
        ++allocations;
    }
    // malloc(0) may return null, which would look like running out of memory, while operator new
    // must return a real pointer even for size 0. So it asks for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// Memory now comes from malloc, so it has to go back through free; the library's own delete might
// not match.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
// The compiler may call this sized form instead of the plain one, so both are replaced together.
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace qm {
namespace {

using test::Settings;
using test::TextTestFonts;

// A pending glyph is invisible for now, which would upset the visibility and ink checks of the
// callers. Failing here names the text that needs the glyph.
TextGeometry LayOut(const TextLayoutSettings& settings) {
    TextGeometry geometry = test::LaidOut(settings);
    EXPECT_FALSE(geometry.glyphsPending) << "the fixture lacks a glyph of " << settings.text;
    return geometry;
}

// Rebuilds the text of each line from the line numbers, in character order. Spaces and line feeds
// stay in, so joining the lines gives back the whole text.
std::vector<std::u32string> Lines(const TextGeometry& geometry) {
    std::vector<std::u32string> lines;
    for (const TextCharacterInfo& character : geometry.characters) {
        lines.resize(std::max(lines.size(), static_cast<std::size_t>(character.lineNumber) + 1));
        lines[static_cast<std::size_t>(character.lineNumber)] += character.character;
    }
    return lines;
}

// A line made of nothing but spaces and line feeds comes back empty, so check before calling
// back() on the result.
std::u32string Trimmed(std::u32string line) {
    while (!line.empty() && (line.back() == U' ' || line.back() == U'\n')) {
        line.pop_back();
    }
    return line;
}

// Vertices 0 and 2 of a quad are opposite corners, which is enough for its rectangle. Pass visible
// characters only: a hidden one has vertexIndex -1, and the cast would turn that into a huge
// index.
Rect QuadBounds(const TextGeometry& geometry, const TextCharacterInfo& character) {
    const GlyphMesh& mesh = geometry.meshes[static_cast<std::size_t>(character.materialIndex)];
    const Vector3 bottomLeft = mesh.positions[static_cast<std::size_t>(character.vertexIndex)];
    const Vector3 topRight = mesh.positions[static_cast<std::size_t>(character.vertexIndex) + 2];
    return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

// Joins the quads of the visible letters, so the result is wider than the ink itself by the margin
// around each glyph. With no visible letter the starting values remain and the rectangle means
// nothing.
Rect InkBounds(const TextGeometry& geometry) {
    float left = std::numeric_limits<float>::max();
    float bottom = left;
    // lowest() is the most negative float; min() would be the smallest positive one and hide a
    // right edge below zero.
    float right = std::numeric_limits<float>::lowest();
    float top = right;
    for (const TextCharacterInfo& character : geometry.characters) {
        if (character.isVisible) {
            const Rect quad = QuadBounds(geometry, character);
            left = std::min(left, quad.XMin());
            bottom = std::min(bottom, quad.YMin());
            right = std::max(right, quad.XMax());
            top = std::max(top, quad.YMax());
        }
    }
    return {left, bottom, right - left, top - bottom};
}

// Gives the characters' own index values, which count UTF-16 units and can differ from their
// positions in the vector.
std::vector<int> VisibleIndices(const TextGeometry& geometry) {
    std::vector<int> indices;
    for (const TextCharacterInfo& character : geometry.characters) {
        if (character.isVisible) {
            indices.push_back(character.index);
        }
    }
    return indices;
}

TEST(TextLayoutWrapping, ChineseBreaksBetweenAnyTwoIdeographs) {
    // Five characters of 40 need 200 and the rectangle is 201 wide, so rounding cannot push the
    // fifth one out. Plain filling would give lines of 5, 5 and 2.
    const TextGeometry geometry = LayOut(
        Settings("天地玄黄宇宙洪荒日月盈昃", 40.0f, {0.0f, 0.0f, 5.0f * 40.0f + 1.0f, 400.0f}));
    // The last line takes a character from the one above rather than hold only two.
    EXPECT_EQ(Lines(geometry),
              (std::vector<std::u32string>{U"天地玄黄宇", U"宙洪荒日", U"月盈昃"}));
    EXPECT_EQ(geometry.lineCount, 3);
}

TEST(TextLayoutWrapping, EnglishBreaksAtSpacesAndKeepsWordsWhole) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    TextLayoutSettings settings = Settings(text, 36.0f, {0.0f, 0.0f, 250.0f, 400.0f});
    const TextGeometry wrapped = LayOut(settings);
    const std::vector<std::u32string> lines = Lines(wrapped);
    ASSERT_GE(lines.size(), 3U);
    std::u32string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The last line ends with the text, not at a break, so it is exempt.
        if (i + 1 < lines.size()) {
            EXPECT_EQ(lines[i].back(), U' ') << "line " << i << " does not end at a space";
        }
        joined += lines[i];
    }
    EXPECT_LE(InkBounds(wrapped).XMax(), 250.0f + 8.0f);  // quads reach past the ink by the spread
    EXPECT_EQ(joined, U"The quick brown fox jumps over the lazy dog");

    // The width is still 250; with wrapping off it must no longer matter.
    settings.wordWrapping = false;
    EXPECT_EQ(LayOut(settings).lineCount, 1);
}

TEST(TextLayoutWrapping, WordLongerThanTheLineBreaksWhereItMust) {
    const TextGeometry geometry =
        LayOut(Settings("Incomprehensibilities", 36.0f, {0.0f, 0.0f, 120.0f, 400.0f}));
    std::u32string joined;
    for (const std::u32string& line : Lines(geometry)) {
        joined += line;
    }
    EXPECT_GE(geometry.lineCount, 2);
    // Equal to the input, so breaking inside a word neither loses a letter nor inserts a hyphen.
    EXPECT_EQ(joined, U"Incomprehensibilities");
}

TEST(TextLayoutWrapping, ClosingPunctuationNeverStartsALineAndOpeningNeverEndsOne) {
    const std::u32string closing = U"，。！？」』）》、；：…”";
    const std::u32string opening = U"「『（《“";
    // Changing the width from 2 to 12 characters moves the breaks along the text, so different
    // punctuation marks meet the edge of a line.
    for (int ems = 2; ems <= 12; ++ems) {
        const TextGeometry geometry =
            LayOut(Settings("你好，世界。我们「出发」吧！真的？好……说：“永远”。一二三四五", 40.0f,
                            {0.0f, 0.0f, static_cast<float>(ems) * 40.0f + 1.0f, 2000.0f}));
        const std::vector<std::u32string> lines = Lines(geometry);
        // With a single line there would be no break to test.
        ASSERT_GE(lines.size(), 2U) << ems << " em";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(closing.find(lines[i].front()), std::u32string::npos)
                << ems << " em, line " << i;
            EXPECT_EQ(opening.find(Trimmed(lines[i]).back()), std::u32string::npos)
                << ems << " em, line " << i;
        }
    }
}

TEST(TextLayoutWrapping, LineFeedsBreakWithWrappingOff) {
    TextLayoutSettings settings = Settings("一二\n三四");
    settings.wordWrapping = false;
    const TextGeometry geometry = LayOut(settings);
    // The line feed belongs to the line it ends, not to the one it starts.
    EXPECT_EQ(Lines(geometry), (std::vector<std::u32string>{U"一二\n", U"三四"}));
}

// Splitting each alignment into a column and a row lets the test choose its horizontal and
// vertical expectation separately.
enum class Column { Left, Centre, Right };
enum class Row { Top, Middle, Bottom };
struct AlignmentCase {
    TextAlignment alignment;
    Column column;
    Row row;
};

// Indexed by the value of the enum, so the names must stay in the order in which TextAlignment
// declares its members. GoogleTest accepts only unique names of letters and digits here.
std::string AlignmentName(const testing::TestParamInfo<AlignmentCase>& info) {
    constexpr std::array<const char*, 9> Names{"TopLeft",     "Top",    "TopRight",
                                               "MidlineLeft", "Center", "MidlineRight",
                                               "BottomLeft",  "Bottom", "BottomRight"};
    return Names[static_cast<std::size_t>(info.param.alignment)];
}

class TextLayoutAlignment : public testing::TestWithParam<AlignmentCase> {};

TEST_P(TextLayoutAlignment, PlacesTheTextInsideTheMargins) {
    const Rect rect{100.0f, 50.0f, 400.0f, 300.0f};
    TextLayoutSettings settings = Settings("你好", 40.0f, rect);
    // All four margins differ, so mixing up two of them shifts the text and shows.
    settings.marginLeft = 10.0f;
    settings.marginTop = 3.0f;
    settings.marginRight = 30.0f;
    settings.marginBottom = 7.0f;
    const TextGeometry reference = LayOut(settings);  // top-left
    settings.alignment = GetParam().alignment;
    const TextGeometry aligned = LayOut(settings);

    // preferredSize includes the margins: 10 + 30 across and 3 + 7 down. They are taken off to
    // leave the text alone.
    const float textWidth = reference.preferredSize.x - 40.0f;
    const float textHeight = reference.preferredSize.y - 10.0f;
    // Both layouts hold the same letters, so the empty border around the glyphs cancels out and
    // the difference is the pure shift.
    const float dx = InkBounds(aligned).x - InkBounds(reference).x;
    const float dy = InkBounds(aligned).y - InkBounds(reference).y;
    const float roomX = 400.0f - 40.0f;
    const float roomY = 300.0f - 10.0f;
    // The room inside the margins is 360 wide. A text 80 wide would move by (360 - 80) / 2 = 140
    // when centred and by 280 when set right.
    const float expectedDx = GetParam().column == Column::Left     ? 0.0f
                             : GetParam().column == Column::Centre ? (roomX - textWidth) / 2.0f
                                                                   : roomX - textWidth;
    EXPECT_NEAR(dx, expectedDx, 0.01f);
    switch (GetParam().row) {
        case Row::Top:
            EXPECT_NEAR(dy, 0.0f, 0.01f);
            break;
        case Row::Bottom:
            // y grows upwards, so moving down to the bottom margin is a negative shift.
            EXPECT_NEAR(dy, -(roomY - textHeight), 0.01f);
            break;
        case Row::Middle:  // the letters' ink, not the line box, is centred
            // Inside the margins the rectangle runs from 50 + 7 = 57 up to 50 + 300 - 3 = 347, so
            // the middle is at 202.
            EXPECT_NEAR(InkBounds(aligned).Center().y, (57.0f + 347.0f) / 2.0f, 1.5f);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllNine, TextLayoutAlignment,
    testing::Values(AlignmentCase{TextAlignment::TopLeft, Column::Left, Row::Top},
                    AlignmentCase{TextAlignment::Top, Column::Centre, Row::Top},
                    AlignmentCase{TextAlignment::TopRight, Column::Right, Row::Top},
                    AlignmentCase{TextAlignment::MidlineLeft, Column::Left, Row::Middle},
                    AlignmentCase{TextAlignment::Center, Column::Centre, Row::Middle},
                    AlignmentCase{TextAlignment::MidlineRight, Column::Right, Row::Middle},
                    AlignmentCase{TextAlignment::BottomLeft, Column::Left, Row::Bottom},
                    AlignmentCase{TextAlignment::Bottom, Column::Centre, Row::Bottom},
                    AlignmentCase{TextAlignment::BottomRight, Column::Right, Row::Bottom}),
    AlignmentName);

TEST(TextLayoutTruncation, ShowsOnlyTheLinesThatFitWhole) {
    const std::string text = "一\n二\n三\n四\n五";
    const float oneLine = LayOut(Settings("一")).preferredSize.y;
    // The distance from one line to the next, which need not equal the height of a single line.
    // Three lines therefore take oneLine + 2 * advance.
    const float advance = LayOut(Settings("一\n二")).preferredSize.y - oneLine;
    struct Case {
        TextOverflow overflow;
        float height;
        int shown;
    };
    // The heights sit around the limits: one unit short of a line shows none, exactly one line
    // shows one, and three lines with a unit to spare show three. Overflow shows all five even in
    // a rectangle too low for the first.
    for (const Case& c :
         {Case{TextOverflow::Truncate, oneLine - 1.0f, 0}, Case{TextOverflow::Truncate, oneLine, 1},
          Case{TextOverflow::Truncate, oneLine + 2.0f * advance + 1.0f, 3},
          Case{TextOverflow::Truncate, 1000.0f, 5},
          Case{TextOverflow::Overflow, oneLine - 1.0f, 5}}) {
        TextLayoutSettings settings = Settings(text, 40.0f, {0.0f, 0.0f, 400.0f, c.height});
        settings.overflow = c.overflow;
        const TextGeometry geometry = LayOut(settings);
        EXPECT_EQ(geometry.lineCount, c.shown) << "height " << c.height;
        for (const TextCharacterInfo& character : geometry.characters) {
            const bool letter = character.character != U'\n';
            // Cut lines keep their characters in the list, only hidden, with their line numbers
            // intact. Line feeds are invisible on any line.
            EXPECT_EQ(character.isVisible, letter && character.lineNumber < c.shown)
                << "height " << c.height << ", line " << character.lineNumber;
        }
    }
}

TEST(TextLayoutVisibleCharacters, CountUtf16UnitsAndNeverMoveLetters) {
    const std::string text = "a𠮷bc";  // 𠮷 is outside the BMP: two UTF-16 units, 1 and 2
    const TextGeometry all = LayOut(Settings(text));
    ASSERT_EQ(VisibleIndices(all), (std::vector<int>{0, 1, 3, 4}));
    const Rect firstQuad = QuadBounds(all, all.characters[0]);
    struct Case {
        int maxVisible;
        std::vector<int> visible;
    };
    // A limit of 2 ends inside the surrogate pair, so 𠮷 stays hidden until 3 covers both of its
    // units. After it, b has index 3 and needs a limit of 4.
    for (const Case& c : {Case{0, {}}, Case{1, {0}}, Case{2, {0}}, Case{3, {0, 1}},
                          Case{4, {0, 1, 3}}, Case{5, {0, 1, 3, 4}}}) {
        TextLayoutSettings settings = Settings(text);
        settings.maxVisibleCharacters = c.maxVisible;
        const TextGeometry geometry = LayOut(settings);
        EXPECT_EQ(VisibleIndices(geometry), c.visible) << "max " << c.maxVisible;
        if (!c.visible.empty()) {
            // Compared exactly: hiding later letters must not shift the first one at all.
            EXPECT_EQ(QuadBounds(geometry, geometry.characters[0]), firstQuad);
        }
    }
}

TEST(TextLayoutGeometry, FourVerticesPerVisibleLetterInDrawingOrder) {
    TextLayoutSettings settings = Settings("你 好\nab");
    const TextGeometry geometry = LayOut(settings);
    ASSERT_EQ(geometry.characters.size(), 6U);
    const std::vector<bool> visible{true, false, true, false, true, true};
    const std::vector<int> lines{0, 0, 0, 0, 1, 1};
    int quads = 0;
    for (std::size_t i = 0; i < geometry.characters.size(); ++i) {
        const TextCharacterInfo& character = geometry.characters[i];
        EXPECT_EQ(character.index, static_cast<int>(i));
        EXPECT_EQ(character.isVisible, visible[i]) << i;
        EXPECT_EQ(character.lineNumber, lines[i]) << i;
        if (!character.isVisible) {
            EXPECT_EQ(character.vertexIndex, -1);
            continue;
        }
        // The counter advances for visible letters only, giving 0, 4, 8 and 12. vertexIndex counts
        // within one mesh, so a single counter fits only while these letters share an atlas page.
        EXPECT_EQ(character.vertexIndex, 4 * quads++);
        const GlyphMesh& mesh = geometry.meshes[static_cast<std::size_t>(character.materialIndex)];
        const auto v = static_cast<std::size_t>(character.vertexIndex);
        const Vector3 bl = mesh.positions[v], tl = mesh.positions[v + 1],
                      tr = mesh.positions[v + 2], br = mesh.positions[v + 3];
        EXPECT_TRUE(bl.x == tl.x && tr.x == br.x && tl.y == tr.y && bl.y == br.y && bl.x < br.x &&
                    bl.y < tl.y)
            << "quad " << i << " is not bottom-left, top-left, top-right, bottom-right";
        // The uvs must run the same way as the corners, or the letter would come out mirrored or
        // upside down.
        EXPECT_TRUE(mesh.uvs[v].x < mesh.uvs[v + 3].x && mesh.uvs[v].y < mesh.uvs[v + 1].y);
        EXPECT_GT(test::InkUnderQuad(mesh, v), 128)
            << "the uvs of letter " << i << " miss its glyph";
        for (std::size_t k = v; k < v + 4; ++k) {
            EXPECT_EQ(mesh.colors[k], settings.color);
        }
    }
    std::size_t vertices = 0;
    for (const GlyphMesh& mesh : geometry.meshes) {
        vertices += mesh.positions.size();
        EXPECT_EQ(mesh.uvs.size(), mesh.positions.size());
        EXPECT_EQ(mesh.colors.size(), mesh.positions.size());
    }
    // Four visible letters with four vertices each; any more would mean that hidden characters had
    // left some behind.
    EXPECT_EQ(vertices, 16U);
    EXPECT_LT(QuadBounds(geometry, geometry.characters[0]).x,
              QuadBounds(geometry, geometry.characters[2]).x);
    // y grows upwards, so the second line must have the smaller top edge.
    EXPECT_LT(QuadBounds(geometry, geometry.characters[4]).YMax(),
              QuadBounds(geometry, geometry.characters[0]).YMax());
}

// The Latin face's default figures are old-style: "1" as short as an "i", "3" below the line.
TEST(TextLayoutGeometry, DigitsStandOnTheBaselineAsTallAsCapitals) {
    constexpr float size = 100.0f;
    const TextGeometry geometry = LayOut(Settings("H0123456789", size));
    const Rect capital = QuadBounds(geometry, geometry.characters[0]);
    for (std::size_t i = 1; i < geometry.characters.size(); ++i) {
        const Rect digit = QuadBounds(geometry, geometry.characters[i]);
        // The tolerance is 5 units at size 100. The H is character 0, so character i is the digit
        // i - 1.
        EXPECT_NEAR(digit.YMax(), capital.YMax(), 0.05f * size) << "digit " << i - 1;
        EXPECT_NEAR(digit.YMin(), capital.YMin(), 0.05f * size) << "digit " << i - 1;
    }
}

TEST(TextLayoutGeometry, ImpossibleFontSizesShowNothingWithAWarning) {
    // NaN fails every ordered comparison, so a check for size <= 0 alone would let it through.
    for (const float size : {0.0f, -12.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const LogCapture log;
        const TextGeometry geometry = test::LaidOut(Settings("你好", size));
        EXPECT_TRUE(geometry.characters.empty()) << size;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1U) << size;
    }
}

TEST(TextLayoutGeometry, LayingOutTheSameTextAgainAllocatesNothing) {
    const TextLayoutSettings settings = Settings(
        "天地玄黄，宇宙洪荒。日月盈昃，辰宿列张。寒来暑往，秋收冬藏。我们今天出发吧！真的？一二三四"
        "五六七八九十门钥匙",
        36.0f, {0.0f, 0.0f, 600.0f, 400.0f});
    FontAsset& font = *TextTestFonts::Serif();
    TextGeometry geometry;
    // The first layout is allowed to allocate: it grows the buffers that the second one then has
    // to reuse.
    TextLayout::Layout(font, settings, geometry);
    // With a glyph still pending, the second layout could have new work to do and the count would
    // mean nothing.
    ASSERT_FALSE(geometry.glyphsPending);
    allocations = 0;
    // Counting covers the Layout call alone, since the test macros may allocate as well.
    countAllocations = true;
    TextLayout::Layout(font, settings, geometry);
    countAllocations = false;
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace qm
