#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace qm {

// The float preference store: one JSON file in the data directory, read at start and written
// atomically on Flush. A missing file gives the defaults; a corrupt one, the defaults and one
// warning, and it is kept aside as "<name>.unreadable" before the first write replaces it.
// Entries that are not numbers are written back as they were read.
class Preferences {
public:
    Preferences() = default;
    explicit Preferences(std::filesystem::path file);

    void Load();
    // Writes the changes, if there are any.
    bool Flush();

    bool HasKey(const std::string& key) const { return values_.contains(key); }
    float GetFloat(const std::string& key, float fallback) const;
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);

    const std::filesystem::path& File() const { return file_; }

private:
    void Read(const nlohmann::ordered_json& document);
    void KeepUnreadableAside();

    std::filesystem::path file_;
    std::map<std::string, float> values_;
    // Not numbers: kept as read, as JSON text.
    std::map<std::string, std::string> others_;
    bool dirty_ = false;
    bool unreadable_ = false;
};

}  // namespace qm
