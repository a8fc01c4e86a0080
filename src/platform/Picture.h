#pragma once

#include <memory>
#include <string>
#include <utility>

namespace qm {

class Resources;
class Texture;

// A picture named by its resource path; the texture is looked up only when it is drawn, so a
// content record can be read before the resources exist. An empty path means no picture.
class Picture {
public:
    Picture() = default;
    explicit Picture(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    bool IsEmpty() const { return path_.empty(); }
    // The texture, or nullptr when there is no picture or the resource is missing.
    std::shared_ptr<Texture> Resolve(Resources& resources) const;

    bool operator==(const Picture&) const = default;

private:
    std::string path_;
};

}  // namespace qm
