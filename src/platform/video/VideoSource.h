#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stop_token>
#include <string>

namespace qm {

// The bytes of a clip, read by the decoding thread only. Open may wait (a stream that is not
// there yet) but must give up soon after `stop` is requested, so stopping a player never hangs.
class VideoSource {
public:
    virtual ~VideoSource() = default;

    // Starts reading from the beginning. False with an English reason when it cannot.
    virtual bool Open(std::stop_token stop, std::string& failure) = 0;
    // Up to buffer.size() bytes at the current position; 0 at the end or on a read error.
    virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
    virtual bool Seek(std::uint64_t position) = 0;
    virtual std::uint64_t Size() const = 0;
    // For messages: a file name or a short description.
    virtual std::string Name() const = 0;
};

}  // namespace qm
