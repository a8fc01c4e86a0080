#pragma once

#include <memory>
#include <string>

#include "platform/FileReader.h"
#include "platform/text/FontFaceFile.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_StreamRec_;

namespace qm {

// One face of a font file that FreeType reads through FileReader as it needs the bytes, so a
// packaged font opens as well as an installed one and a 30 MB collection of CJK faces is
// never held in memory whole.
class FontFileFace {
public:
    FontFileFace(FT_LibraryRec_* library, const FontFaceFile& file);
    ~FontFileFace();
    FontFileFace(const FontFileFace&) = delete;
    FontFileFace& operator=(const FontFileFace&) = delete;

    // Null when the file could not be read as a face; then Failure says why.
    FT_FaceRec_* Face() const { return face_; }
    const std::string& Failure() const { return failure_; }

private:
    static unsigned long ReadAt(FT_StreamRec_* stream, unsigned long offset, unsigned char* buffer,
                                unsigned long count);
    static void Close(FT_StreamRec_* stream);

    FileReader reader_;
    std::unique_ptr<FT_StreamRec_> stream_;  // FreeType keeps a pointer to it
    FT_FaceRec_* face_ = nullptr;
    std::string failure_;
};

}  // namespace qm
