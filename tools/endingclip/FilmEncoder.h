#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace qm::film {

// One ffmpeg process taking raw frames on its standard input and writing the clip: H.264 at a
// fixed thread count (the encoder's output depends on it) with the sound track as AAC, muxed
// with no metadata so the same frames make the same bytes. Written to a partial file and
// renamed by Finish, so a failed run never leaves a clip that looks whole.
class FilmEncoder {
public:
    FilmEncoder(const std::filesystem::path& clip, const std::filesystem::path& soundTrack);
    ~FilmEncoder();
    FilmEncoder(const FilmEncoder&) = delete;
    FilmEncoder& operator=(const FilmEncoder&) = delete;

    // One frame of Width x Height pixels, 4 bytes each in Cairo's byte order.
    void Write(const unsigned char* pixels);
    // Closes the stream; true when ffmpeg finished the clip.
    bool Finish();

private:
    std::filesystem::path clip_;
    std::filesystem::path partial_;
    FILE* pipe_ = nullptr;
    bool failed_ = false;
};

}  // namespace qm::film
