#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ResourceKind.h"
#include "platform/Texture.h"

namespace qm {

// Resources by path without extension ("BStage/Pages/64"), looked up in each root in turn: the
// authored assets first, then the build's generated pack, so a designer's file replaces a
// placeholder of the same path. Loaded textures and texts stay cached until unloaded.
class Resources {
public:
    Resources() = default;
    explicit Resources(std::vector<std::filesystem::path> roots);

    const std::vector<std::filesystem::path>& Roots() const { return roots_; }

    std::optional<std::filesystem::path> Resolve(const std::string& path, ResourceKind kind) const;
    bool Exists(const std::string& path, ResourceKind kind) const;

    std::shared_ptr<Texture> LoadTexture(const std::string& path);
    std::shared_ptr<const std::string> LoadText(const std::string& path);
    // Parsed JSON, or nothing with one warning naming the file when it does not parse.
    std::optional<nlohmann::ordered_json> LoadJson(const std::string& path);

    bool IsLoaded(const std::string& path) const;
    void Unload(const std::string& path);
    void UnloadAll();

    // Decodes a PNG or JPEG file into RGBA pixels; nullptr with a warning when it cannot.
    static std::shared_ptr<Texture> DecodeImage(const std::filesystem::path& file,
                                                const std::string& name);
    // The whole content of a regular file of at most `limit` bytes; nothing otherwise, with
    // the reason in `failure`. A FIFO or device is refused without blocking on it.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file,
                                               std::string& failure, std::size_t limit);
    // The same with the limit of authored files.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file,
                                               std::string& failure);
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
    // Whether an authored path stays inside the folder it is taken from: relative, not empty,
    // and never "..".
    static bool IsSafeRelative(const std::string& path);

private:
    std::shared_ptr<Texture> DecodeOnce(const std::filesystem::path& file, const std::string& path);

    std::vector<std::filesystem::path> roots_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, std::shared_ptr<const std::string>> texts_;
    // Pictures that did not decode: asked for again every frame, warned about once.
    std::set<std::string> undecodable_;
};

}  // namespace qm
