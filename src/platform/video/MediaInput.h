#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVIOContext;
struct AVPacket;
struct AVStream;

namespace qm {

class VideoSource;

// The demuxer over a VideoSource: streams and their packets in file order.
class MediaInput {
public:
    MediaInput(VideoSource& source, std::stop_token stop);
    ~MediaInput();
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    // Reads the header and probes the streams. False with an English reason.
    bool Open(std::string& failure);

    const AVStream* PictureStream() const;
    // How long the file says it lasts, or nothing when it does not say.
    std::optional<double> DeclaredSeconds() const;
    // Audio streams in file order; track 0 is the first.
    const std::vector<const AVStream*>& SoundStreams() const { return soundStreams_; }

    enum class ReadResult { Packet, End, Failed };
    // The next packet into `packet`, which the caller unreferences.
    ReadResult Read(AVPacket& packet, std::string& failure);

private:
    bool CreateContexts();
    static int ReadBytes(void* opaque, std::uint8_t* buffer, int size);
    static std::int64_t SeekBytes(void* opaque, std::int64_t offset, int whence);
    static int Interrupted(void* opaque);
    std::string Describe(int error) const;

    VideoSource& source_;
    std::stop_token stop_;
    std::uint64_t position_ = 0;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    int pictureStream_ = -1;
    std::vector<const AVStream*> soundStreams_;
};

}  // namespace qm
