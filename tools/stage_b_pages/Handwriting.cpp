// Lines written by hand: every character of the book face set on its own, a little turned and
// off the line, in ink that thins and thickens, so a page reads as writing and not as print.
#include <pango/pangocairo.h>

#include <cmath>

#include "PageKit.h"

namespace qm::pages {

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

void Handwrite(const ArtCanvas& canvas, const std::string& line, double x, double baseline,
               double size, const Rgb& ink, Random& random) {
    cairo_t* cr = canvas.Cr();
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Noto Serif CJK SC");
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t length = CharacterLength(static_cast<unsigned char>(line[at]));
        pango_layout_set_text(layout, line.c_str() + at, static_cast<int>(length));
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
        const double rise = pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE);
        cairo_save(cr);
        cairo_translate(cr, x + logical.width * 0.5, baseline + random.Range(-1.5, 1.5));
        cairo_rotate(cr, random.Range(-0.06, 0.06));
        cairo_move_to(cr, -logical.width * 0.5, -rise);
        canvas.SetColor({ink.r, ink.g, ink.b, ink.a * random.Range(0.78, 1.0)});
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
        x += logical.width * random.Range(0.96, 1.02);
        at += length;
    }
    pango_font_description_free(font);
    g_object_unref(layout);
}

}  // namespace qm::pages
