/*
 * Feeds the video code from a FileReader; Open must succeed first, since it records the size that
 * Seek checks against.
 */
#include "platform/video/FileVideoSource.h"

namespace qm {

FileVideoSource::FileVideoSource(std::filesystem::path file) : file_(std::move(file)) {}

bool FileVideoSource::Open(std::stop_token /*stop*/, std::string& failure) {
    std::string reason;
    if (!reader_.Open(file_, reason)) {
        failure = "Could not open video file " + file_.string() + ": " + reason;
        return false;
    }
    const std::int64_t size = reader_.Size();
    // Refused before the cast to unsigned, which would turn -1 into an enormous size.
    if (size < 0) {
        failure = "Could not open video file " + file_.string() + ": its size is unknown";
        reader_.Close();
        return false;
    }
    size_ = static_cast<std::uint64_t>(size);
    return true;
}

std::size_t FileVideoSource::Read(std::span<std::uint8_t> buffer) {
    return reader_.Read(buffer);
}

bool FileVideoSource::Seek(std::uint64_t position) {
    // A position equal to the size is allowed: it is the end.
    return position <= size_ && reader_.Seek(position);
}

}  // namespace qm
