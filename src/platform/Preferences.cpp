#include "platform/Preferences.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

namespace qm {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {}

void Preferences::Load() {
    values_.clear();
    dirty_ = false;
    std::ifstream stream(file_, std::ios::binary);
    if (file_.empty() || !stream) {
        return;
    }
    std::stringstream text;
    text << stream.rdbuf();
    try {
        const nlohmann::json document = nlohmann::json::parse(text.str());
        if (!document.is_object()) {
            throw std::runtime_error("the root is not an object");
        }
        for (const auto& [key, value] : document.items()) {
            if (value.is_number()) {
                values_[key] = value.get<float>();
            }
        }
    } catch (const std::exception& error) {
        values_.clear();
        Log::Warning("Could not read preferences " + file_.string() + ": " + error.what());
    }
}

bool Preferences::Flush() {
    if (!dirty_ || file_.empty()) {
        return true;
    }
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) {
        document[key] = JsonText::FloatValue(value);
    }
    try {
        std::filesystem::create_directories(file_.parent_path());
        AtomicFile::Write(file_, JsonText::Dump(document));
        dirty_ = false;
        return true;
    } catch (const std::exception& error) {
        Log::Warning("Could not write preferences " + file_.string() + ": " + error.what());
        return false;
    }
}

float Preferences::GetFloat(const std::string& key, float fallback) const {
    const auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

void Preferences::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}

void Preferences::DeleteKey(const std::string& key) {
    dirty_ = values_.erase(key) > 0 || dirty_;
}

}  // namespace qm
