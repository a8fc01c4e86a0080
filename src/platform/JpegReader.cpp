#include "platform/JpegReader.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>
// clang-format on

#include <array>
#include <cmath>
#include <csetjmp>
#include <string>

namespace qm {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// Read with the message.
struct ErrorJump {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    std::string message;
};

[[noreturn]] void JumpOnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorJump*>(info->err);
    std::array<char, JMSG_LENGTH_MAX> text{};
    (*info->err->format_message)(info, text.data());
    errors->message = text.data();
    std::longjmp(errors->jump, 1);
}

// A damaged stream's warnings ("premature end of data") leave the rest grey, as before: quiet.
void IgnoreMessage(j_common_ptr /*info*/) {}

// The eighths the decoder reduces to with its fast inverse DCTs, where that is `scale` itself;
// other sizes decode whole and are sampled down, as a GPU would draw them.
unsigned ReductionEighths(float scale) {
    for (const unsigned eighths : {1U, 2U, 4U}) {
        if (std::abs(static_cast<float>(eighths) / 8.0f - scale) < 1e-4f) {
            return eighths;
        }
    }
    return 8;
}

// The decoding itself, apart from Read so that nothing with a destructor lives in the frame a
// longjmp leaves.
bool DecodeRows(jpeg_decompress_struct& info, ErrorJump& errors, std::string_view bytes,
                unsigned eighths, DecodedImage& decoded, int& fileWidth, int& fileHeight) {
    if (setjmp(errors.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    fileWidth = static_cast<int>(info.image_width);
    fileHeight = static_cast<int>(info.image_height);
    info.out_color_space = JCS_RGB;
    info.scale_num = eighths;
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    decoded.width = static_cast<int>(info.output_width);
    decoded.height = static_cast<int>(info.output_height);
    decoded.channels = 3;
    const std::size_t rowBytes = std::size_t{info.output_width} * 3U;
    decoded.pixels.resize(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = decoded.pixels.data() + rowBytes * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

bool JpegReader::IsJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 &&
           static_cast<unsigned char>(bytes[2]) == 0xFF;
}

bool JpegReader::Read(std::string_view bytes, float scale, DecodedImage& decoded, int& fileWidth,
                      int& fileHeight) {
    jpeg_decompress_struct info{};
    ErrorJump errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpOnError;
    errors.manager.output_message = IgnoreMessage;
    const bool read =
        DecodeRows(info, errors, bytes, ReductionEighths(scale), decoded, fileWidth, fileHeight);
    jpeg_destroy_decompress(&info);
    if (!read) {
        decoded.failure = errors.message;
        decoded.pixels = {};
    }
    return read;
}

}  // namespace qm
