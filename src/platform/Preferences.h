#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace qm {

// The float preference store: one JSON file in the data directory, read at start and written
// atomically on Flush. A missing file gives the defaults; a corrupt one, the defaults and one
// warning, and it is kept aside as "<name>.unreadable" before the first write replaces it.
// Entries that are not numbers are written back as they were read. Only the copy of the game
// that holds the data directory's lock writes them; one that took the lock after reading them
// reads them again first, so what the other copy stored stays unless this one changed it.
class Preferences {
public:
    Preferences() = default;
    explicit Preferences(std::filesystem::path file);

    void Load();
    // Writes the changes, if there are any; false, keeping them, when the file cannot be written
    // or another copy of the game holds the directory.
    bool Flush();

    bool HasKey(const std::string& key) const { return values_.contains(key); }
    float GetFloat(const std::string& key, float fallback) const;
    void SetFloat(const std::string& key, float value);
    void DeleteKey(const std::string& key);

    const std::filesystem::path& File() const { return file_; }

private:
    void Read(const nlohmann::ordered_json& document);
    void ReadAgainKeepingChanges();
    void KeepUnreadableAside();

    std::filesystem::path file_;
    std::map<std::string, float> values_;
    // Not numbers: kept as read, as JSON text.
    std::map<std::string, std::string> others_;
    std::map<std::string, std::optional<float>> changes_;  // unwritten; nothing: deleted
    bool unreadable_ = false;
    bool readUnderLock_ = false;
};

}  // namespace qm
