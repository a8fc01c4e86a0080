/*
 * Turns a string and its settings into positioned quads, grouped by atlas page. Layout drives one
 * short-lived object through fixed steps: meshes are emptied, text is shaped, lines are broken,
 * the first baseline is chosen and each line is emitted, with the sizes last. Each step reads what
 * earlier ones left in buffers shared by all layouts on the thread. Shaped advances, offsets and
 * ink extents are multiplied by the font size, while atlas measures are multiplied by scale_; y
 * points up throughout.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/FrameStats.h"
#include "platform/Log.h"
#include "platform/text/Utf8.h"

namespace qm {
namespace {

// The enumerators of both enums must keep this order, because they are cast from positions in
// TextAlignment.
enum class Horizontal { Left, Center, Right };
enum class Vertical { Top, Middle, Bottom };

constexpr float EmPerSpacingUnit = 0.01f;  // designers give spacing in 1/100 em
constexpr float FitTolerance = 0.01f;

// TextAlignment lists its nine values row by row: top, middle, bottom; left, centre, right.
Horizontal HorizontalOf(TextAlignment alignment) {
    // MidlineRight is 5: 5 % 3 = 2 gives Right, and 5 / 3 = 1 gives Middle.
    return static_cast<Horizontal>(static_cast<int>(alignment) % 3);
}

Vertical VerticalOf(TextAlignment alignment) {
    return static_cast<Vertical>(static_cast<int>(alignment) / 3);
}

}  // namespace

void TextLayout::Layout(FontAsset& font, const TextLayoutSettings& settings, TextGeometry& output) {
    const FrameStats::Scope scope("layout");
    // Comes before PrepareMeshes, which sizes the mesh list by the font's page count.
    font.AcceptFinishedGlyphs();
    // Rejects zero, negative, infinite and NaN sizes, which would otherwise spread into each
    // position.
    if (!(settings.fontSize > 0.0f && std::isfinite(settings.fontSize))) {
        Log::Warning("A text asked for font size " + std::to_string(settings.fontSize) +
                     "; it shows nothing.");
        output.Clear();
        output.rect = settings.rect;
        return;
    }
    TextLayout layout(font, settings, output);
    layout.PrepareMeshes();
    layout.Shape();
    layout.BreakLines();
    const int shown = layout.LinesShown();
    const float firstBaseline = layout.FirstBaseline(shown);
    const std::vector<TextLine>& lines = layout.buffers_.lines;
    // Lines beyond the shown ones are emitted too, without quads, so the character list still
    // covers the whole text.
    for (int number = 0; number < static_cast<int>(lines.size()); ++number) {
        layout.EmitLine(lines[static_cast<std::size_t>(number)], number, number < shown,
                        firstBaseline - static_cast<float>(number) * layout.lineAdvance_);
    }
    layout.FinishSizes(shown);
}

// scale_ turns atlas pixels into local units: a base size of 48 shown at 24 gives 0.5. A character
// spacing of 5 at size 20 becomes 5 * 0.01 * 20 = 1 unit.
TextLayout::TextLayout(FontAsset& font, const TextLayoutSettings& settings, TextGeometry& output)
    : font_(font),
      settings_(settings),
      output_(output),
      buffers_(ThreadBuffers()),
      scale_(settings.fontSize / font.BaseSize()),
      spacing_(settings.characterSpacing * EmPerSpacingUnit * settings.fontSize) {
    const FaceMetrics metrics = font.Faces().Metrics();
    ascender_ = metrics.ascender * settings.fontSize;
    descender_ = metrics.descender * settings.fontSize;
    // The descender is negative below the baseline, so subtracting it adds its depth. With 0.8,
    // -0.2 and no gap at size 20, lines are 20 units apart, and a line spacing of 10 adds 2.
    lineAdvance_ = (metrics.ascender - metrics.descender + metrics.lineGap) * settings.fontSize +
                   settings.lineSpacing * EmPerSpacingUnit * settings.fontSize;
}

TextLayout::Buffers& TextLayout::ThreadBuffers() {
    // Kept between layouts to reuse their storage; the contents last only until the next layout on
    // this thread.
    thread_local Buffers buffers;
    return buffers;
}

void TextLayout::PrepareMeshes() {
    output_.Clear();
    output_.rect = settings_.rect;
    // Clear empties the meshes but keeps them, so their vertex storage is reused. There must be
    // one mesh per page, as EmitLetter indexes them by page number.
    output_.meshes.resize(static_cast<std::size_t>(font_.PageCount()));
    for (int page = 0; page < font_.PageCount(); ++page) {
        GlyphMesh& mesh = output_.meshes[static_cast<std::size_t>(page)];
        // Skips the shared_ptr's reference counting when the page is unchanged.
        if (mesh.atlas != font_.Page(page)) {
            mesh.atlas = font_.Page(page);
        }
        mesh.sdfSpread = font_.Spread();
    }
}

void TextLayout::Shape() {
    Utf8::Decode(settings_.text, buffers_.text);
    buffers_.utf16Index.clear();
    int index = 0;
    for (const char32_t character : buffers_.text) {
        // Characters above U+FFFF take two UTF-16 units, so "a", an emoji and "b" get the indices
        // 0, 1 and 3.
        buffers_.utf16Index.push_back(index);
        index += Utf8::Utf16Length(character);
    }
    TextShaper::Shape(font_.Faces(), buffers_.text, settings_.bold, buffers_.glyphs,
                      buffers_.characters);
    buffers_.advances.clear();
    for (std::size_t i = 0; i < buffers_.text.size(); ++i) {
        const bool lineFeed = buffers_.text[i] == U'\n';
        // A line feed gets neither width nor spacing, whatever glyph the font has for it.
        buffers_.advances.push_back(
            lineFeed ? 0.0f : buffers_.characters[i].advance * settings_.fontSize + spacing_);
    }
}

void TextLayout::BreakLines() {
    const float width = settings_.rect.width - settings_.marginLeft - settings_.marginRight;
    // An infinite width leaves line feeds as the only breaks. Margins wider than the rectangle
    // give 0 instead of a negative width.
    const float maxWidth =
        settings_.wordWrapping ? std::max(0.0f, width) : std::numeric_limits<float>::infinity();
    LineBreaker::Break(buffers_.text, buffers_.advances, spacing_, maxWidth, buffers_.lines);
}

int TextLayout::LinesShown() const {
    const int total = static_cast<int>(buffers_.lines.size());
    if (settings_.overflow != TextOverflow::Truncate) {
        return total;
    }
    const float height = settings_.rect.height - settings_.marginTop - settings_.marginBottom;
    int shown = 0;
    // Counts whole lines only. With block heights of 20, 44 and 68 and room for 50, two lines are
    // shown; if even the first does not fit, none is.
    while (shown < total && BlockHeight(shown + 1) <= height + FitTolerance) {
        ++shown;
    }
    return shown;
}

float TextLayout::BlockHeight(int lines) const {
    // The last line adds no gap below it: with ascender 16, descender -4 and line advance 24, two
    // lines take 20 + 24 = 44.
    return lines <= 0 ? 0.0f
                      : ascender_ - descender_ + static_cast<float>(lines - 1) * lineAdvance_;
}

float TextLayout::FirstBaseline(int lines) const {
    // The distance from the first baseline to the last; zero lines count as one.
    const float below = static_cast<float>(std::max(lines, 1) - 1) * lineAdvance_;
    switch (VerticalOf(settings_.alignment)) {
        case Vertical::Top:
            return settings_.rect.YMax() - settings_.marginTop - ascender_;
        case Vertical::Bottom:
            return settings_.rect.YMin() + settings_.marginBottom - descender_ + below;
        case Vertical::Middle:
            return MidlineBaseline(lines);
    }
    return 0.0f;
}

// Centres the visible ink instead of the font's nominal height, so text looks centred even when
// its letters leave the ascender or descender space unused.
float TextLayout::MidlineBaseline(int lines) const {
    const std::vector<TextLine>& all = buffers_.lines;
    const float top = lines > 0 ? LineInk(all.front()).first : ascender_;
    const float bottom =
        lines > 0 ? LineInk(all[static_cast<std::size_t>(lines - 1)]).second : descender_;
    const float below = static_cast<float>(std::max(lines, 1) - 1) * lineAdvance_;
    const float centre = (settings_.rect.YMin() + settings_.marginBottom + settings_.rect.YMax() -
                          settings_.marginTop) *
                         0.5f;
    // The ink runs from baseline + top to baseline - below + bottom, and its middle must equal
    // centre. For top 14, bottom -2, below 24 and centre 50 the baseline is 56, so the ink spans
    // 70 to 30.
    return centre - (top + bottom - below) * 0.5f;
}

// The highest and lowest ink of a line relative to its baseline, over letters that have a face and
// are not white space.
std::pair<float, float> TextLayout::LineInk(const TextLine& line) const {
    float top = -std::numeric_limits<float>::infinity();
    float bottom = std::numeric_limits<float>::infinity();
    for (int i = line.first; i < line.end; ++i) {
        const ShapedGlyph& character = buffers_.characters[static_cast<std::size_t>(i)];
        if (character.slot < 0 ||
            LineBreaker::IsWhiteSpace(buffers_.text[static_cast<std::size_t>(i)])) {
            continue;
        }
        const auto [inkTop, inkBottom] = font_.Faces().InkExtents(character.slot, character.glyph);
        const float rise = character.yOffset * settings_.fontSize;
        top = std::max(top, inkTop * settings_.fontSize + rise);
        bottom = std::min(bottom, inkBottom * settings_.fontSize + rise);
    }
    // With no ink found, top is still minus infinity and the test fails, so a blank line counts
    // with the font's own ascender and descender.
    return top >= bottom ? std::make_pair(top, bottom) : std::make_pair(ascender_, descender_);
}

float TextLayout::LineStart(const TextLine& line) const {
    const Rect& rect = settings_.rect;
    const float room = rect.width - settings_.marginLeft - settings_.marginRight;
    switch (HorizontalOf(settings_.alignment)) {
        case Horizontal::Left:
            return rect.XMin() + settings_.marginLeft;
        case Horizontal::Center:
            // A line wider than the room gets a negative offset and sticks out equally on both
            // sides. Trailing white space is not in the width, so it does not shift the line.
            return rect.XMin() + settings_.marginLeft + (room - line.width) * 0.5f;
        case Horizontal::Right:
            return rect.XMax() - settings_.marginRight - line.width;
    }
    return rect.XMin();
}

void TextLayout::EmitLine(const TextLine& line, int number, bool shown, float baseline) {
    float pen = LineStart(line);
    for (int i = line.first; i < line.end; ++i) {
        const auto at = static_cast<std::size_t>(i);
        TextCharacterInfo info{buffers_.text[at], false, buffers_.utf16Index[at], 0, -1, number};
        if (shown) {
            EmitLetter(i, pen, baseline, info);
        }
        output_.characters.push_back(info);
        // The pen moves on for letters without a quad as well, so text does not shift when a
        // pending glyph arrives.
        pen += buffers_.advances[at];
    }
}

void TextLayout::EmitLetter(int i, float penX, float baseline, TextCharacterInfo& info) {
    const auto at = static_cast<std::size_t>(i);
    const ShapedGlyph& character = buffers_.characters[at];
    // Glyph 0 is a font's "missing" glyph. Returning early leaves info as EmitLine set it:
    // invisible and with vertexIndex -1.
    if (LineBreaker::IsWhiteSpace(info.character) || character.slot < 0 || character.glyph == 0) {
        return;
    }
    const GlyphPlace* glyph = font_.Glyph(character.slot, character.glyph);
    // Checked before the visibility limit, so letters not yet revealed also report their glyph as
    // pending.
    if (glyph == nullptr) {
        output_.glyphsPending = true;
        return;
    }
    // The limit counts UTF-16 units, and a letter must fit completely: one at index 4 that takes
    // two units ends at 6 and stays hidden with a limit of 5.
    const int end = info.index + Utf8::Utf16Length(info.character);
    if (glyph->width == 0 || end > settings_.maxVisibleCharacters) {
        return;
    }
    GlyphMesh& mesh = output_.meshes[static_cast<std::size_t>(glyph->page)];
    info.isVisible = true;
    info.materialIndex = glyph->page;
    // Read before the four vertices are added, so it is the index of the first.
    info.vertexIndex = static_cast<int>(mesh.positions.size());
    const float left =
        penX + character.xOffset * settings_.fontSize + static_cast<float>(glyph->left) * scale_;
    const float top =
        baseline + character.yOffset * settings_.fontSize + static_cast<float>(glyph->top) * scale_;
    const float right = left + static_cast<float>(glyph->width) * scale_;
    const float bottom = top - static_cast<float>(glyph->height) * scale_;
    mesh.positions.insert(mesh.positions.end(),
                          {Vector3{left, bottom, 0.0f}, Vector3{left, top, 0.0f},
                           Vector3{right, top, 0.0f}, Vector3{right, bottom, 0.0f}});
    mesh.colors.insert(mesh.colors.end(), 4, settings_.color);
    const auto width = static_cast<float>(mesh.atlas->Width());
    const auto height = static_cast<float>(mesh.atlas->Height());
    const float u0 = static_cast<float>(glyph->x) / width;
    const float u1 = static_cast<float>(glyph->x + glyph->width) / width;
    // Glyph rows count from the top of the page but v from the bottom. At y 256 with height 64 on
    // a page 1024 high, v runs from 0.75 down to 0.6875.
    const float vTop = 1.0f - static_cast<float>(glyph->y) / height;
    const float vBottom = 1.0f - static_cast<float>(glyph->y + glyph->height) / height;
    mesh.uvs.insert(mesh.uvs.end(), {Vector2{u0, vBottom}, Vector2{u0, vTop}, Vector2{u1, vTop},
                                     Vector2{u1, vBottom}});
}

// The preferred size covers all lines, truncated ones included, so it tells how much room the full
// text needs; lineCount holds only those shown.
void TextLayout::FinishSizes(int linesShown) {
    float widest = 0.0f;
    for (const TextLine& line : buffers_.lines) {
        widest = std::max(widest, line.width);
    }
    output_.lineCount = linesShown;
    output_.preferredSize = {widest + settings_.marginLeft + settings_.marginRight,
                             BlockHeight(static_cast<int>(buffers_.lines.size())) +
                                 settings_.marginTop + settings_.marginBottom};
}

}  // namespace qm
