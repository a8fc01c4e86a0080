/*
 * Keeps float settings in memory and mirrors them to one JSON file. Load fills values_ with the
 * numbers and others_ with the remaining entries; SetFloat and DeleteKey edit these maps and note
 * the edit in changes_, which Flush uses to decide whether to write. Flush needs the directory
 * lock, and if the last Load ran without it, the file is loaded again and changes_ replayed on top
 * before the merged maps are written.
 */
#include "platform/Preferences.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/DataDirectoryLock.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace qm {
namespace {

// A stored number beyond a float's range is used as the largest float and written back as
// that, so the file says what the game uses.
float ToFloat(const nlohmann::ordered_json& value) {
    constexpr double largest = std::numeric_limits<float>::max();
    const double number = value.get<double>();
    // Clamped while still a double, since converting a value outside float's range is undefined: a
    // stored 1e300 becomes about 3.4e38.
    return static_cast<float>(number > largest ? largest : number < -largest ? -largest : number);
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {}

void Preferences::Load() {
    values_.clear();
    others_.clear();
    changes_.clear();
    unreadable_ = false;
    readUnderLock_ = !file_.empty() && DataDirectoryLock::Held(file_.parent_path());
    // symlink_status does not follow links, so a dangling link counts as present and ends up as
    // unreadable, not as missing.
    std::error_code missing;
    if (file_.empty() ||
        !std::filesystem::exists(std::filesystem::symlink_status(file_, missing))) {
        return;
    }
    std::string failure;
    const std::optional<std::string> text =
        Resources::ReadFile(file_, failure, JsonText::SaveFileLimit);
    std::optional<nlohmann::ordered_json> document;
    if (text) {
        document = JsonText::Parse(*text, JsonText::SaveFileLimit, failure);
        if (document && !document->is_object()) {
            document.reset();
            failure = "the root is not an object";
        }
    }
    if (!document) {
        unreadable_ = true;
        Log::Warning("Could not read preferences " + file_.string() + ": " + failure);
        return;
    }
    Read(*document);
}

void Preferences::Read(const nlohmann::ordered_json& document) {
    for (const auto& [key, value] : document.items()) {
        if (value.is_number()) {
            values_[key] = ToFloat(value);
        } else {
            others_[key] = JsonText::Dump(value);
        }
    }
}

bool Preferences::Flush() {
    if (changes_.empty() || file_.empty()) {
        // With an empty path the store lives in memory alone, and that counts as success.
        return true;
    }
    if (const std::optional<StorageFailure> refusal =
            DataDirectoryLock::Hold(file_.parent_path())) {
        Log::WarningAbout(file_.parent_path(),
                          "Could not write preferences " + file_.string() + ": " + refusal->what());
        return false;
    }
    if (!readUnderLock_) {
        // Load run again here sets readUnderLock_ if the lock is held, so later flushes skip this
        // step.
        ReadAgainKeepingChanges();
    }
    // The sorted map decides the order in the file, because ordered_json keeps the order of
    // insertion.
    std::map<std::string, nlohmann::ordered_json> entries;
    for (const auto& [key, text] : others_) {
        entries[key] = nlohmann::ordered_json::parse(text);
    }
    for (const auto& [key, value] : values_) {
        entries[key] = JsonText::FloatValue(value);
    }
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (auto& [key, value] : entries) {
        document[key] = std::move(value);
    }
    try {
        std::filesystem::create_directories(file_.parent_path());
        // Must come before the write, which would replace the unreadable file. changes_ is cleared
        // last, so a throw from any step leaves the edits for the next Flush.
        KeepUnreadableAside();
        AtomicFile::Write(file_, JsonText::Dump(document));
        changes_.clear();
        return true;
    } catch (const std::exception& error) {
        Log::WarningAbout(file_.parent_path(),
                          "Could not write preferences " + file_.string() + ": " + error.what());
        return false;
    }
}

// Another copy may have written the file since it was read here.
void Preferences::ReadAgainKeepingChanges() {
    // Taken out first because Load clears changes_. If the other copy stored a = 0.5 and this one
    // set just b, both survive; SetFloat and DeleteKey note the edits anew.
    const std::map<std::string, std::optional<float>> changes = std::move(changes_);
    Load();
    for (const auto& [key, value] : changes) {
        if (value) {
            SetFloat(key, *value);
        } else {
            DeleteKey(key);
        }
    }
}

// What could not be read may still matter to someone; it is moved, never overwritten.
void Preferences::KeepUnreadableAside() {
    if (!unreadable_) {
        return;
    }
    const std::filesystem::path aside(file_.string() + ".unreadable");
    std::filesystem::remove_all(aside);
    std::filesystem::rename(file_, aside);
    // Reset so that the next Flush does not move the good file aside.
    unreadable_ = false;
    Log::Warning("The unreadable preferences were kept as " + aside.string());
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    const auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

void Preferences::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    // A key lives in one of the two maps, so a number replaces whatever else was stored under it.
    others_.erase(key);
    changes_[key] = value;
}

void Preferences::DeleteKey(const std::string& key) {
    // The sum runs both erases; a key found in neither map leaves nothing to write.
    if (values_.erase(key) + others_.erase(key) > 0) {
        changes_[key] = std::nullopt;
    }
}

}  // namespace qm
