// The application icon at every hicolor size, cut from the title screen's painted background:
// a square around the candle and the quill, with rounded corners.
//
// icons BACKGROUND.jpg|png OUTPUT_DIR NAME SIZE...  writes OUTPUT_DIR/SIZExSIZE/apps/NAME.png
#include <cairo.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// The square of the 1920 x 1080 background that holds the candle, the quill and the window.
constexpr double CropLeft = 780.0;
// The square ends at x 1460 and y 950, so it stays inside the 1920 x 1080 picture.
constexpr double CropTop = 270.0;
constexpr double CropSide = 680.0;
constexpr double ReferenceWidth = 1920.0;

// The generated pack keeps opaque pictures, the background among them, as JPEG.
Surface LoadJpeg(const std::filesystem::path& path) {
    // The file closes itself on return or on a throw; the deleter is not run when the open failed
    // and the pointer is null.
    const std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    jpeg_decompress_struct decompress{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before the decompressor is created, because creating it
    // can already report an error.
    decompress.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decompress);
    jpeg_stdio_src(&decompress, in.get());
    jpeg_read_header(&decompress, TRUE);
    // This must come after the header is read, which sets the defaults, and before decompression
    // starts. It fixes three bytes per pixel, which the row buffer and the loop below rely on.
    decompress.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decompress);
    // The output size is only final once decompression has started.
    const auto width = static_cast<int>(decompress.output_width);
    Surface picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width,
                                               static_cast<int>(decompress.output_height)),
                    cairo_surface_destroy);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3U);
    unsigned char* data = cairo_image_surface_get_data(picture.get());
    // The stride is in bytes and may exceed width * 4, so row addresses are worked out in bytes
    // and only then cast to pixels.
    const int stride = cairo_image_surface_get_stride(picture.get());
    while (decompress.output_scanline < decompress.output_height) {
        // The target row is taken before the read, since reading a scanline moves output_scanline
        // on by one.
        auto* out = reinterpret_cast<std::uint32_t*>(
            data + static_cast<std::ptrdiff_t>(decompress.output_scanline) * stride);
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&decompress, rows, 1);
        for (int x = 0; x < width; ++x) {
            const auto at = static_cast<std::size_t>(x) * 3U;
            // Cairo keeps a pixel as one native 32-bit number with red in bits 16 to 23, so red
            // 255, green 128, blue 0 becomes 0xFFFF8000.
            out[x] = 0xFF000000U | (std::uint32_t{row[at]} << 16U) |
                     (std::uint32_t{row[at + 1]} << 8U) | row[at + 2];
        }
    }
    // The pixels were written behind Cairo's back, so it has to be told before it draws from them.
    cairo_surface_mark_dirty(picture.get());
    jpeg_finish_decompress(&decompress);
    jpeg_destroy_decompress(&decompress);
    return picture;
}

// Only the exact extension ".jpg" goes to the JPEG reader; any other name is read as PNG.
Surface LoadPicture(const std::filesystem::path& path) {
    Surface picture =
        path.extension() == ".jpg"
            ? LoadJpeg(path)
            : Surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    // Cairo reports a failed load through the surface's status, not through a null pointer.
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return picture;
}

// Leaves the outline as the current path for the caller to clip and stroke. Cairo joins the four
// corner arcs with straight sides. For side 64, inset 2 and radius 10.24 the arc centres lie at
// 12.24 and 51.76.
void RoundedSquarePath(cairo_t* cr, double side, double inset, double radius) {
    const double low = inset + radius;
    const double high = side - inset - radius;
    cairo_new_path(cr);
    cairo_arc(cr, high, low, radius, -M_PI / 2.0, 0.0);
    cairo_arc(cr, high, high, radius, 0.0, M_PI / 2.0);
    cairo_arc(cr, low, high, radius, M_PI / 2.0, M_PI);
    cairo_arc(cr, low, low, radius, M_PI, 3.0 * M_PI / 2.0);
    cairo_close_path(cr);
}

// The background is only borrowed. A new ARGB32 surface starts transparent, so whatever the clip
// keeps out stays see-through at the corners.
Surface PaintIcon(cairo_surface_t* background, int size) {
    Surface icon(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size),
                 cairo_surface_destroy);
    Context cr(cairo_create(icon.get()), cairo_destroy);
    const double side = size;
    // Small sizes keep every pixel for the picture; larger ones leave a margin like other icons.
    const double inset = size >= 48 ? side / 32.0 : 0.0;
    RoundedSquarePath(cr.get(), side, inset, side * 0.16);
    cairo_save(cr.get());
    // The path has to outlive the clip because the rim is stroked along it later. Restoring brings
    // back the old clip and scale but does not drop the path.
    cairo_clip_preserve(cr.get());
    // For size 256 and a 1920-wide background the inset is 8, so the 680-pixel square shrinks to
    // 240 pixels, a scale of about 0.353.
    const double scale = (side - 2.0 * inset) / CropSide *
                         (cairo_image_surface_get_width(background) / ReferenceWidth);
    // Moving before scaling keeps the inset in icon pixels.
    cairo_translate(cr.get(), inset, inset);
    cairo_scale(cr.get(), scale, scale);
    cairo_set_source_surface(cr.get(), background, -CropLeft, -CropTop);
    // The filter belongs to the source pattern, so it is set after the source is installed.
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    cairo_paint(cr.get());
    cairo_restore(cr.get());
    // A thin candle-gold rim keeps the dark picture apart from a dark panel.
    cairo_set_source_rgba(cr.get(), 0.85, 0.68, 0.40, 0.55);
    // The rim is 1 pixel wide up to size 64 and 4 pixels at 256. With the clip gone, it lies half
    // inside and half outside the outline.
    cairo_set_line_width(cr.get(), std::max(1.0, side / 64.0));
    cairo_stroke(cr.get());
    return icon;
}

void WriteIcon(cairo_surface_t* icon, const std::filesystem::path& path) {
    // Cairo does not create folders, so the size's folder must exist before the write.
    std::filesystem::create_directories(path.parent_path());
    if (cairo_surface_write_to_png(icon, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: icons BACKGROUND.jpg|png OUTPUT_DIR NAME SIZE...\n";
        return 2;
    }
    try {
        // The picture is decoded once and shared by all the sizes.
        const Surface background = LoadPicture(argv[1]);
        const std::filesystem::path output = argv[2];
        const std::string name = argv[3];
        for (int n = 4; n < argc; ++n) {
            // Text that is not a number throws here and ends the run with code 1; icons already
            // written stay on disk.
            const int size = std::stoi(argv[n]);
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            // The temporary icon lives until the whole statement ends, so the raw pointer is valid
            // throughout the write.
            WriteIcon(PaintIcon(background.get(), size).get(),
                      output / folder / "apps" / (name + ".png"));
        }
    } catch (const std::exception& error) {
        std::cerr << "icons: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
