#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

struct SDL_RWops;

namespace qm {

// The one way the game opens a file to read it, so the same code reads a phone's packaged
// assets: an SDL_RWops stream, which on Android takes a relative path from the APK's assets.
// On disk only a regular file opens; a FIFO, device or directory is refused at once, never
// waited on.
class FileReader {
public:
    using OpenObserver = std::function<void(const std::filesystem::path& file)>;

    FileReader() = default;
    ~FileReader();
    FileReader(FileReader&& other) noexcept;
    FileReader& operator=(FileReader&& other) noexcept;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // False with the system's reason in `failure`.
    bool Open(const std::filesystem::path& file, std::string& failure);
    bool IsOpen() const { return stream_ != nullptr; }
    void Close();

    // In bytes; -1 when the stream cannot tell.
    std::int64_t Size() const;
    // Up to buffer.size() bytes; 0 at the end or on a read error.
    std::size_t Read(std::span<std::uint8_t> buffer);
    bool Seek(std::uint64_t position);
    // Everything from here to the end, which must not pass `limit` bytes, even for a file
    // that grows while it is read.
    std::optional<std::string> ReadToEnd(std::size_t limit, std::string& failure);
    // For decoders that take the stream and close it themselves (SDL_mixer, SDL_image).
    SDL_RWops* Release();

    // Whether there is a readable file (or packaged asset) by that name; on disk nothing is
    // opened to tell.
    static bool Exists(const std::filesystem::path& file);
    // Told of every file opened, on whichever thread opened it; tests use it to prove no read
    // goes around this class.
    static void SetOpenObserver(OpenObserver observer);

private:
    static SDL_RWops* OpenOnDisk(const std::filesystem::path& file, std::string& failure);

    SDL_RWops* stream_ = nullptr;
};

}  // namespace qm
