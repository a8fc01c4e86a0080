#include "platform/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <sstream>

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

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::shared_ptr<Texture> Resources::DecodeImage(const std::filesystem::path& file,
                                                const std::string& name) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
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
    std::shared_ptr<Texture> texture = DecodeImage(*file, path);
    if (texture) {
        textures_[path] = texture;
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
    std::optional<std::string> text = ReadFile(*file);
    if (!text) {
        Log::Warning("Could not read " + file->string());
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
    try {
        return nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::json::exception& error) {
        Log::Warning("Could not parse " + file->string() + ": " + error.what());
        return std::nullopt;
    }
}

bool Resources::IsLoaded(const std::string& path) const {
    return textures_.contains(path) || texts_.contains(path);
}

void Resources::Unload(const std::string& path) {
    textures_.erase(path);
    texts_.erase(path);
}

void Resources::UnloadAll() {
    textures_.clear();
    texts_.clear();
}

}  // namespace qm
