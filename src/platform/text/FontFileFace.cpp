/*
 * Connects FreeType's stream callbacks to a FileReader, so a face is read piece by piece. The
 * constructor opens the reader, fills in the stream record and opens the face from it; later reads
 * arrive in ReadAt.
 */
#include "platform/text/FontFileFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <span>

namespace qm {

FontFileFace::FontFileFace(FT_LibraryRec_* library, const FontFaceFile& file)
    : stream_(std::make_unique<FT_StreamRec_>()) {
    if (library == nullptr || !reader_.Open(file.path, failure_)) {
        return;
    }
    const std::int64_t size = reader_.Size();
    if (size <= 0) {
        failure_ = "it is empty or its size is unknown";
        return;
    }
    stream_->size = static_cast<unsigned long>(size);
    // ReadAt gets its object back from this pointer, so the object must stay at its address.
    stream_->descriptor.pointer = this;
    stream_->read = &ReadAt;
    stream_->close = &Close;
    FT_Open_Args arguments{};
    arguments.flags = FT_OPEN_STREAM;
    arguments.stream = stream_.get();
    if (FT_Open_Face(library, &arguments, file.index, &face_) != 0) {
        face_ = nullptr;
        failure_ = "it holds no face " + std::to_string(file.index) + " FreeType can read";
    }
}

FontFileFace::~FontFileFace() {
    if (face_ != nullptr) {
        // The stream and reader still exist here, as members go after the destructor's body. The
        // library must be alive too.
        FT_Done_Face(face_);
    }
}

// A count of 0 asks only to move; FreeType wants 0 back for success then.
unsigned long FontFileFace::ReadAt(FT_StreamRec_* stream, unsigned long offset,
                                   unsigned char* buffer, unsigned long count) {
    auto& self = *static_cast<FontFileFace*>(stream->descriptor.pointer);
    const bool moved = self.reader_.Seek(offset);
    if (count == 0) {
        return moved ? 0 : 1;
    }
    // For a real read, returning 0 bytes tells FreeType that it failed.
    return moved ? self.reader_.Read(std::span(buffer, count)) : 0;
}

// The reader closes with this object; FreeType only lets go of the stream.
void FontFileFace::Close(FT_StreamRec_* /*stream*/) {}

}  // namespace qm
