#include "platform/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/FrameStats.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

namespace qm {
namespace {

std::vector<std::string_view> Extensions(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Texture:
            return {".png", ".jpg", ".jpeg"};
        case ResourceKind::Text:
            return {".txt", ".json", ".bytes"};
        case ResourceKind::Json:
            return {".json"};
        case ResourceKind::Video:
            return {".mp4", ".webm", ".mkv"};
        case ResourceKind::Audio:
            return {".wav", ".ogg", ".flac", ".mp3"};
    }
    return {};
}

std::string LargerThan(std::size_t limit) {
    return "larger than " + std::to_string(limit >> 20U) + " MiB";
}

// Why the open file cannot be read as a whole, or empty when it can.
std::string RefusalOf(int fd, std::size_t limit) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return std::strerror(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return std::strerror(EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        return "not a regular file";
    }
    if (static_cast<std::uint64_t>(status.st_size) > limit) {
        return LargerThan(limit);
    }
    return {};
}

// Up to the end; the limit holds for a file that grows while it is read too.
std::optional<std::string> ReadToEnd(int fd, std::size_t limit, std::string& failure) {
    std::string text;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            failure = std::strerror(errno);
            return std::nullopt;
        }
        if (count == 0) {
            return text;
        }
        if (text.size() + static_cast<std::size_t>(count) > limit) {
            failure = LargerThan(limit);
            return std::nullopt;
        }
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

}  // namespace

// Paths come from content files; one that climbs out of its root is never followed.
bool Resources::IsSafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    const std::filesystem::path relative(path);
    return std::none_of(relative.begin(), relative.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

Resources::Resources(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path,
                                                        ResourceKind kind) const {
    if (!IsSafeRelative(path)) {
        return std::nullopt;
    }
    const std::vector<std::string_view> extensions = Extensions(kind);
    for (const std::filesystem::path& root : roots_) {
        for (const std::string_view extension : extensions) {
            std::filesystem::path candidate = root / (path + std::string(extension));
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error)) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

bool Resources::Exists(const std::string& path, ResourceKind kind) const {
    return Resolve(path, kind).has_value();
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file,
                                               std::string& failure, std::size_t limit) {
    // Non-blocking, so opening a FIFO with no writer returns at once; fstat then refuses it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure = std::strerror(errno);
        return std::nullopt;
    }
    failure = RefusalOf(fd, limit);
    std::optional<std::string> text =
        failure.empty() ? ReadToEnd(fd, limit, failure) : std::nullopt;
    ::close(fd);
    return text;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file,
                                               std::string& failure) {
    return ReadFile(file, failure, JsonText::AuthoredFileLimit);
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    std::string ignored;
    return ReadFile(file, ignored);
}

std::shared_ptr<Texture> Resources::DecodeImage(const std::filesystem::path& file,
                                                const std::string& name) {
    const FrameStats::Scope scope("decode");
    std::string failure;
    const std::optional<std::string> bytes = ReadFile(file, failure);
    if (!bytes) {
        Log::Warning("Could not read picture " + file.string() + ": " + failure);
        return nullptr;
    }
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (loaded == nullptr) {
        Log::Warning("Could not decode picture " + file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        Log::Warning("Could not convert picture " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4U;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(pixels.data() + rowBytes * static_cast<std::size_t>(row),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h, std::move(pixels), name);
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& path) {
    if (const auto cached = textures_.find(path); cached != textures_.end()) {
        return cached->second;
    }
    const std::optional<std::filesystem::path> file = Resolve(path, ResourceKind::Texture);
    if (!file) {
        return nullptr;
    }
    return DecodeOnce(*file, path);
}

std::shared_ptr<Texture> Resources::DecodeOnce(const std::filesystem::path& file,
                                               const std::string& path) {
    if (undecodable_.contains(path)) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture = DecodeImage(file, path);
    if (texture) {
        textures_[path] = texture;
    } else {
        undecodable_.insert(path);
    }
    return texture;
}

std::shared_ptr<const std::string> Resources::LoadText(const std::string& path) {
    if (const auto cached = texts_.find(path); cached != texts_.end()) {
        return cached->second;
    }
    const std::optional<std::filesystem::path> file = Resolve(path, ResourceKind::Text);
    if (!file) {
        return nullptr;
    }
    std::string failure;
    std::optional<std::string> text = ReadFile(*file, failure);
    if (!text) {
        Log::Warning("Could not read " + file->string() + ": " + failure);
        return nullptr;
    }
    auto shared = std::make_shared<const std::string>(std::move(*text));
    texts_[path] = shared;
    return shared;
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(const std::string& path) {
    const std::optional<std::filesystem::path> file = Resolve(path, ResourceKind::Json);
    if (!file) {
        return std::nullopt;
    }
    const std::shared_ptr<const std::string> text = LoadText(path);
    if (!text) {
        return std::nullopt;
    }
    std::string failure;
    std::optional<nlohmann::ordered_json> json =
        JsonText::Parse(*text, JsonText::AuthoredFileLimit, failure);
    if (!json) {
        Log::Warning("Could not parse " + file->string() + ": " + failure);
    }
    return json;
}

bool Resources::IsLoaded(const std::string& path) const {
    return textures_.contains(path) || texts_.contains(path);
}

void Resources::Unload(const std::string& path) {
    textures_.erase(path);
    texts_.erase(path);
    undecodable_.erase(path);
}

void Resources::UnloadAll() {
    textures_.clear();
    texts_.clear();
    undecodable_.clear();
}

}  // namespace qm
