#pragma once

#include <filesystem>

#include "platform/FileReader.h"
#include "platform/video/VideoSource.h"

namespace qm {

// A clip in a file, or a packaged asset, read through FileReader.
class FileVideoSource final : public VideoSource {
public:
    explicit FileVideoSource(std::filesystem::path file);

    bool Open(std::stop_token stop, std::string& failure) override;
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    bool Seek(std::uint64_t position) override;
    std::uint64_t Size() const override { return size_; }
    std::string Name() const override { return file_.string(); }

private:
    std::filesystem::path file_;
    FileReader reader_;
    std::uint64_t size_ = 0;
};

}  // namespace qm
