#include "platform/video/FileVideoSource.h"

#include <system_error>

namespace qm {

FileVideoSource::FileVideoSource(std::filesystem::path file) : file_(std::move(file)) {}

bool FileVideoSource::Open(std::stop_token /*stop*/, std::string& failure) {
    std::error_code error;
    size_ = std::filesystem::file_size(file_, error);
    if (error) {
        failure = "Could not open video file " + file_.string() + ": " + error.message();
        return false;
    }
    stream_.close();
    stream_.clear();
    stream_.open(file_, std::ios::binary);
    if (!stream_) {
        failure = "Could not open video file " + file_.string();
        return false;
    }
    return true;
}

std::size_t FileVideoSource::Read(std::span<std::uint8_t> buffer) {
    stream_.read(reinterpret_cast<char*>(buffer.data()),
                 static_cast<std::streamsize>(buffer.size()));
    return static_cast<std::size_t>(stream_.gcount());
}

bool FileVideoSource::Seek(std::uint64_t position) {
    if (position > size_) {
        return false;
    }
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>(position));
    return static_cast<bool>(stream_);
}

}  // namespace qm
