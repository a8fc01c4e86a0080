/*
 * Pipes raw frames into an ffmpeg process and puts the clip in place only if everything succeeded.
 * The constructor starts the process, Write sends one frame per call, and Finish closes the pipe
 * and renames the partial file. A failed start or short write is remembered in failed_ until
 * Finish reports it.
 */
#include "FilmEncoder.h"

#include <sys/wait.h>

#include <system_error>

#include "FilmPaint.h"

namespace qm::film {

namespace {

// Quotes a path for the shell; an inner quote closes, escapes and reopens the string, so it's
// becomes 'it'\''s'.
std::string Quoted(const std::filesystem::path& path) {
    std::string out = "'";
    for (const char c : path.string()) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

}  // namespace

FilmEncoder::FilmEncoder(const std::filesystem::path& clip, const std::filesystem::path& soundTrack)
    : clip_(clip), partial_(clip) {
    // Keeps the .mp4 ending, from which ffmpeg picks the container.
    partial_.replace_extension(".partial.mp4");
    const std::string command =
        "ffmpeg -hide_banner -loglevel error -nostdin -y -fflags +bitexact -f rawvideo "
        "-pix_fmt bgra -s " +
        std::to_string(Width) + "x" + std::to_string(Height) + " -r " +
        std::to_string(FramesPerSecond) + " -i - -i " + Quoted(soundTrack) +
        " -map 0:v -map 1:a -c:v libx264 -preset medium -crf 21 -tune animation -threads 8 "
        "-pix_fmt yuv420p -c:a aac -b:a 160k -ar 48000 -ac 2 -shortest -flags +bitexact "
        "-map_metadata -1 -movflags +faststart " +
        Quoted(partial_);
    pipe_ = popen(command.c_str(), "w");
    failed_ = pipe_ == nullptr;
}

FilmEncoder::~FilmEncoder() {
    if (pipe_ != nullptr) {
        pclose(pipe_);
    }
}

// Expects 1280 * 720 * 4 = 3686400 bytes without row padding.
void FilmEncoder::Write(const unsigned char* pixels) {
    const std::size_t bytes = static_cast<std::size_t>(Width) * Height * 4;
    if (!failed_ && std::fwrite(pixels, 1, bytes, pipe_) != bytes) {
        failed_ = true;
    }
}

bool FilmEncoder::Finish() {
    if (pipe_ == nullptr) {
        return false;
    }
    // Waits for ffmpeg to exit, so the file is complete before the rename.
    const int status = pclose(pipe_);
    pipe_ = nullptr;
    if (failed_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return false;
    }
    std::error_code error;
    std::filesystem::rename(partial_, clip_, error);
    return !error;
}

}  // namespace qm::film
