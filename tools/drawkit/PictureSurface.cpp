/*
 * Owns an in-memory Cairo image with its drawing context and saves it to disk as JPEG or PNG. Save
 * flushes pending drawing first, because the helpers read the pixel memory directly. If IsOpaque
 * passes, WriteJpeg takes one RGB copy of the picture, then encodes it in memory at rising
 * quality, decoding each attempt to measure its error, and writes only the attempt it settles on.
 * Pictures with transparency go through Cairo's PNG writer instead.
 */
#include "PictureSurface.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace qm::art {
namespace {

// Each opaque picture is saved at the lowest JPEG quality that keeps it this close to its
// lossless form (PSNR over the colour channels, as the game decodes it; docs/architecture.md,
// "Resources and files", has the figures), from a floor below which the drawings' lines blur.
constexpr double TargetDecibels = 40.05;
// The search in WriteJpeg covers both ends, so it makes at most 11 attempts. If none reaches the
// target, the last one, at HighestQuality, is what gets written.
constexpr int LowestQuality = 88;
constexpr int HighestQuality = 98;

// A pixel is one native-endian 32-bit value with alpha in the top byte, so shifts work whatever
// the machine's byte order. Rows are found through the stride, which is in bytes and may be larger
// than width * 4. Nothing checks x and y, so they must lie inside the surface.
std::uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
    const unsigned char* row =
        cairo_image_surface_get_data(surface) +
        static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// Stops at the first pixel whose alpha is not 255. One pixel at 254 is enough to send the whole
// picture to PNG.
bool IsOpaque(cairo_surface_t* surface, int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((PixelAt(surface, x, y) >> 24U) != 0xFFU) {
                return false;
            }
        }
    }
    return true;
}

// The picture's rows as RGB.
std::vector<JSAMPLE> RgbOf(cairo_surface_t* surface, int width, int height) {
    std::vector<JSAMPLE> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                             3U);
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Cairo stores colours multiplied by alpha. Save only comes here with every alpha at
            // 255, where the stored and plain colours are equal, so no division is needed:
            // 0xFF3A2A1E gives 0x3A, 0x2A, 0x1E.
            const std::uint32_t pixel = PixelAt(surface, x, y);
            rgb[at++] = static_cast<JSAMPLE>((pixel >> 16U) & 0xFFU);
            rgb[at++] = static_cast<JSAMPLE>((pixel >> 8U) & 0xFFU);
            rgb[at++] = static_cast<JSAMPLE>(pixel & 0xFFU);
        }
    }
    return rgb;
}

std::vector<unsigned char> EncodeJpeg(const std::vector<JSAMPLE>& rgb, int width, int height,
                                      int quality) {
    jpeg_compress_struct compress{};
    jpeg_error_mgr errors{};
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer, libjpeg allocates the memory itself and may move it as the output grows.
    // The pointer and size are final only after jpeg_finish_compress, and freeing the buffer is
    // left to this function.
    jpeg_mem_dest(&compress, &buffer, &size);
    compress.image_width = static_cast<JDIMENSION>(width);
    compress.image_height = static_cast<JDIMENSION>(height);
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set before. They also overwrite quality,
    // coding and sampling, so those settings must come after.
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, quality, TRUE);
    // Builds Huffman tables for this picture: a smaller file with the same pixels, at the cost of
    // an extra pass.
    compress.optimize_coding = TRUE;
    compress.dct_method = JDCT_ISLOW;
    // Colour at full resolution: halving it smears the thin coloured lines of the drawings.
    for (int component = 0; component < compress.num_components; ++component) {
        compress.comp_info[component].h_samp_factor = 1;
        compress.comp_info[component].v_samp_factor = 1;
    }
    jpeg_start_compress(&compress, TRUE);
    while (compress.next_scanline < compress.image_height) {
        // libjpeg's row type is not const, but compression only reads the rows.
        JSAMPROW rows[] = {const_cast<JSAMPLE*>(rgb.data()) +
                           static_cast<std::size_t>(compress.next_scanline) *
                               static_cast<std::size_t>(width) * 3U};
        jpeg_write_scanlines(&compress, rows, 1);
    }
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    std::vector<unsigned char> encoded(buffer, buffer + size);
    std::free(buffer);
    return encoded;
}

// Decodes the JPEG row by row and returns its PSNR against `rgb`, which must be the very pixels it
// was encoded from, since the sizes are not compared. The target of 40.05 dB corresponds to a mean
// squared error of about 6.43, or roughly 2.5 levels out of 255 per channel.
double DecibelsAgainst(const std::vector<unsigned char>& encoded, const std::vector<JSAMPLE>& rgb) {
    jpeg_decompress_struct decompress{};
    jpeg_error_mgr errors{};
    decompress.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&decompress);
    jpeg_mem_src(&decompress, encoded.data(), static_cast<unsigned long>(encoded.size()));
    jpeg_read_header(&decompress, TRUE);
    decompress.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decompress);
    const std::size_t rowBytes = static_cast<std::size_t>(decompress.output_width) * 3U;
    std::vector<JSAMPLE> row(rowBytes);
    double squares = 0.0;
    while (decompress.output_scanline < decompress.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const std::size_t offset = static_cast<std::size_t>(decompress.output_scanline) * rowBytes;
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&decompress, rows, 1);
        for (std::size_t index = 0; index < rowBytes; ++index) {
            const double difference =
                static_cast<double>(row[index]) - static_cast<double>(rgb[offset + index]);
            squares += difference * difference;
        }
    }
    jpeg_finish_decompress(&decompress);
    jpeg_destroy_decompress(&decompress);
    const double mean = squares / static_cast<double>(rgb.size());
    // An exact match would divide by zero. Infinity passes any target instead.
    return mean == 0.0 ? HUGE_VAL : 10.0 * std::log10(255.0 * 255.0 / mean);
}

void WriteJpeg(cairo_surface_t* surface, int width, int height, const std::filesystem::path& file) {
    const std::vector<JSAMPLE> rgb = RgbOf(surface, width, height);
    std::vector<unsigned char> encoded;
    for (int quality = LowestQuality; quality <= HighestQuality; ++quality) {
        encoded = EncodeJpeg(rgb, width, height, quality);
        if (DecibelsAgainst(encoded, rgb) >= TargetDecibels) {
            break;
        }
    }
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(encoded.data()),
              static_cast<std::streamsize>(encoded.size()));
    // A failed open also leaves the stream in a failed state, so this check covers it too.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

// Members are initialised in the order the class declares them, so surface_ must stay declared
// before cr_, which is created from it. Cairo returns an object in an error state rather than
// null, which is why the status is asked for afterwards.
PictureSurface::PictureSurface(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)),
      width_(width),
      height_(height) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a picture surface");
    }
}

PictureSurface::~PictureSurface() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::filesystem::path PictureSurface::Save(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    cairo_surface_flush(surface_);
    // The fidelity test paints the lossless forms to compare the pack with.
    const bool opaque = std::getenv("QUILLMERE_LOSSLESS_PICTURES") == nullptr &&
                        IsOpaque(surface_, width_, height_);
    // Only the last extension is replaced: "moth.png" becomes "moth.jpg" when opaque, but a name
    // like "scene.v2" would lose its ".v2".
    std::filesystem::path written = file;
    written.replace_extension(opaque ? ".jpg" : ".png");
    // The game takes the first of the two it finds: one left by an earlier build must go.
    std::filesystem::path other = file;
    other.replace_extension(opaque ? ".png" : ".jpg");
    // A file that does not exist is not an error here.
    std::filesystem::remove(other);
    if (opaque) {
        WriteJpeg(surface_, width_, height_, written);
    } else if (cairo_surface_write_to_png(surface_, written.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + written.string());
    }
    return written;
}

}  // namespace qm::art
