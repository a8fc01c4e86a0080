#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace qm {

// The float preference store: one JSON file in the data directory, read at start and written
// atomically on Flush. A missing file gives the defaults; a corrupt one, the defaults and one
// warning.
class Preferences {
public:
    Preferences() = default;
    explicit Preferences(std::filesystem::path file);

    void Load();
    bool Flush();

    bool HasKey(const std::string& key) const { return values_.contains(key); }
    float GetFloat(const std::string& key, float fallback) const;
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::map<std::string, float> values_;
    bool dirty_ = false;
};

}  // namespace qm
