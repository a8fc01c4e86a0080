// Lines written by hand: every character of the book face set on its own, a little turned and
// off the line, in ink that thins and thickens, so a page reads as writing and not as print.
#include <pango/pangocairo.h>

#include <algorithm>

#include "Painters.h"
#include "PictureText.h"

namespace qm::stageb::paint {

namespace {

// The length in bytes of the UTF-8 character that starts with this byte.
std::size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xf0) {
        return 4;
    }
    if (lead >= 0xe0) {
        return 3;
    }
    return lead >= 0xc0 ? 2 : 1;
}

}  // namespace

void Handwrite(cairo_t* cr, const std::string& line, double x, double baseline, double size,
               const Rgb& ink, Random& random, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Noto Serif CJK SC");
    // Laid out at a fixed size and scaled, so the hand is the same at every picture size.
    constexpr double LayoutSize = 100;
    pango_font_description_set_absolute_size(font, LayoutSize * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    const double scale = size / LayoutSize;
    const double start = x;
    double top = baseline;
    double bottom = baseline;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t length = CharacterLength(static_cast<unsigned char>(line[at]));
        pango_layout_set_text(layout, line.c_str() + at, static_cast<int>(length));
        PangoRectangle glyph;
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, &glyph, &logical);
        const double rise = pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE);
        const double width = logical.width * scale;
        cairo_save(cr);
        cairo_translate(cr, x + width * 0.5, baseline + random.Range(-1.5, 1.5) * size / 36);
        cairo_rotate(cr, random.Range(-0.06, 0.06));
        cairo_scale(cr, scale, scale);
        cairo_move_to(cr, -logical.width * 0.5, -rise);
        cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, ink.a * random.Range(0.85, 1.0));
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
        if (glyph.height > 0) {
            top = std::min(top, baseline + (glyph.y - rise) * scale);
            bottom = std::max(bottom, baseline + (glyph.y + glyph.height - rise) * scale);
        }
        x += width * random.Range(0.96, 1.02);
        at += length;
    }
    NoteText(cr, line, {start, top, x - start, bottom - top});
    pango_font_description_free(font);
    g_object_unref(layout);
}

}  // namespace qm::stageb::paint
