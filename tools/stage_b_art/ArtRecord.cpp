/*
 * Turns lists of looks and texts into one JSON file per tool and one grey PNG per look.
 * WriteArtRecord walks the pictures in order and writes a look's mask before the JSON entry that
 * names it, so entry and file share one running number. The JSON is put together by hand as stream
 * text, with helpers for strings and boxes. A mask or record that can't be written ends the
 * program with exit code 1.
 */
#include "ArtRecord.h"

#include <cairo.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace qm::stageb {

namespace {

// Escapes only the quote and the backslash; other bytes, UTF-8 included, pass through as they are.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

void WriteMask(const Appearance& look, const std::filesystem::path& file) {
    // The box's edges are inclusive, hence the + 1: left 10 and right 14 make 5 pixels.
    const int width = look.box.right - look.box.left + 1;
    const int height = look.box.bottom - look.box.top + 1;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // The mask is read row by row, `width` values to a row, starting at the box's corner.
            // A value of 200 becomes the grey pixel 0xffc8c8c8.
            const std::uint32_t v = look.mask[static_cast<std::size_t>(y) * width + x];
            row[x] = 0xff000000u | (v << 16) | (v << 8) | v;
        }
    }
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::cerr << "Could not write " << file << '\n';
        std::exit(1);
    }
}

std::string BoxJson(double x, double y, double w, double h) {
    std::ostringstream json;
    json << '[' << x << ", " << y << ", " << w << ", " << h << ']';
    return json.str();
}

}  // namespace

void WriteArtRecord(const std::filesystem::path& folder, const std::string& tool,
                    const std::vector<PictureRecord>& pictures) {
    const std::filesystem::path masks = folder / "masks";
    // Has to come before the stream is opened: an ofstream creates no folders, while this call
    // makes `folder` too if it is absent.
    std::filesystem::create_directories(masks);
    std::ofstream json(folder / ("Looks-" + tool + ".json"));
    json << "[\n";
    int mask = 0;
    for (std::size_t p = 0; p < pictures.size(); ++p) {
        const PictureRecord& picture = pictures[p];
        json << "  {\"picture\": " << Quoted(picture.picture)
             << ", \"dark\": " << (picture.dark ? "true" : "false") << ",\n   \"looks\": [";
        for (std::size_t i = 0; i < picture.looks.size(); ++i) {
            const Appearance& look = picture.looks[i];
            // The counter isn't reset between pictures; otherwise a later picture's masks would
            // overwrite an earlier one's.
            const std::string name = tool + "-" + std::to_string(mask++) + ".png";
            WriteMask(look, masks / name);
            json << (i == 0 ? "\n" : ",\n") << "    {\"look\": " << Quoted(look.look)
                 << ", \"object\": " << Quoted(look.object)
                 << ", \"family\": " << Quoted(look.family) << ", \"box\": "
                 << BoxJson(look.box.left, look.box.top, look.box.right - look.box.left + 1,
                            look.box.bottom - look.box.top + 1)
                 << ", \"turn\": " << look.turn << ", \"squash\": " << look.squash
                 << ", \"inPicture\": " << look.inPicture
                 << ", \"proportioned\": " << (look.proportioned ? "true" : "false")
                 << ", \"light\": [" << look.light.r << ", " << look.light.g << ", " << look.light.b
                 << "], \"mask\": " << Quoted("masks/" + name) << "}";
        }
        json << "],\n   \"texts\": [";
        for (std::size_t i = 0; i < picture.texts.size(); ++i) {
            const WrittenText& text = picture.texts[i];
            json << (i == 0 ? "\n" : ",\n") << "    {\"text\": " << Quoted(text.text)
                 << ", \"box\": " << BoxJson(text.box.x, text.box.y, text.box.w, text.box.h) << "}";
        }
        json << "]}" << (p + 1 < pictures.size() ? ",\n" : "\n");
    }
    json << "]\n";
    // A failed open or write leaves the stream failed, so one test here covers those above.
    if (!json) {
        std::cerr << "Could not write the art record of " << tool << '\n';
        std::exit(1);
    }
}

}  // namespace qm::stageb
