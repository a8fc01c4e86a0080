/*
 * Turns the JSON text of the event table into entries keyed by a number derived from the event's
 * name. Load reads the file and hands its text to Parse, which checks the events one by one
 * through ReadEntry and gathers them in local tables. These move into the bank once the whole text
 * has passed, and Find and Contains then answer from them.
 */
#include "platform/audio/AudioBank.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/JsonText.h"
#include "platform/Resources.h"
#include "platform/audio/AudioEventReference.h"

namespace qm {
namespace {

using Json = nlohmann::ordered_json;

// A JSON value of another type compares unequal to a string, so a number or null ends as nullopt
// and does not throw.
std::optional<AudioBus> BusNamed(const Json& value) {
    if (value == "music") {
        return AudioBus::Music;
    }
    if (value == "sfx") {
        return AudioBus::Effects;
    }
    return std::nullopt;
}

// One event's fields; the reason in `problem` when they do not make an event.
std::optional<AudioBankEntry> ReadEntry(const std::string& name, const Json& fields,
                                        std::string& problem) {
    // Stores the reason and yields nullopt, so a check can report and leave in one statement.
    const auto fail = [&](const std::string& reason) {
        problem = "event \"" + name + "\" " + reason;
        return std::nullopt;
    };
    if (!fields.is_object()) {
        return fail("is not an object");
    }
    AudioBankEntry entry;
    entry.name = name;
    const auto clip = fields.find("clip");
    // The type test must come before get, which throws on a value that is not a string.
    if (clip == fields.end() || !clip->is_string() || clip->get<std::string>().empty()) {
        return fail("needs a \"clip\" resource path");
    }
    entry.clip = clip->get<std::string>();
    const auto bus = fields.find("bus");
    // A missing bus and an unknown one both become nullopt and share one message.
    const std::optional<AudioBus> busValue = bus == fields.end() ? std::nullopt : BusNamed(*bus);
    if (!busValue) {
        return fail("needs a \"bus\" of \"music\" or \"sfx\"");
    }
    entry.bus = *busValue;
    if (const auto loop = fields.find("loop"); loop != fields.end()) {
        if (!loop->is_boolean()) {
            return fail("has a \"loop\" that is not true or false");
        }
        entry.loop = loop->get<bool>();
    }
    if (const auto gain = fields.find("gain"); gain != fields.end()) {
        if (!gain->is_number() || gain->get<double>() < 0.0 || gain->get<double>() > 1.0) {
            return fail("has a \"gain\" outside 0..1");
        }
        entry.gain = gain->get<float>();
    }
    return entry;
}

}  // namespace

bool AudioBank::Load(const std::filesystem::path& file, std::string& problem) {
    const std::optional<std::string> text = Resources::ReadFile(file);
    if (!text) {
        // Parse, which clears the bank otherwise, is not reached on this path.
        entries_.clear();
        names_.clear();
        problem = "the file is missing";
        return false;
    }
    return Parse(*text, problem);
}

bool AudioBank::Parse(const std::string& text, std::string& problem) {
    entries_.clear();
    names_.clear();
    // A refused text becomes a discarded value, just what the parser returns for bad syntax with
    // exceptions off, so one check below serves both.
    const Json root = JsonText::Refusal(text, JsonText::AuthoredFileLimit).empty()
                          ? Json::parse(text, nullptr, false)
                          : Json(Json::value_t::discarded);
    if (root.is_discarded()) {
        problem = "it is not valid JSON";
        return false;
    }
    const auto events = root.is_object() ? root.find("events") : root.end();
    if (events == root.end() || !events->is_object()) {
        problem = "it has no \"events\" object";
        return false;
    }
    std::map<std::uint32_t, AudioBankEntry> entries;
    std::vector<std::string> names;
    for (const auto& [name, fields] : events->items()) {
        if (name.empty()) {
            problem = "an event has an empty name";
            return false;
        }
        std::optional<AudioBankEntry> entry = ReadEntry(name, fields, problem);
        if (!entry) {
            return false;
        }
        // emplace keeps the earlier entry and reports false, so two names with the same identifier
        // refuse the bank instead of one hiding the other.
        if (!entries.emplace(AudioEventReference::IdOf(name), std::move(*entry)).second) {
            problem = "event \"" + name + "\" has the identifier of an earlier event";
            return false;
        }
        names.push_back(name);
    }
    entries_ = std::move(entries);
    names_ = std::move(names);
    return true;
}

// The pointer leads into the map and is stale after the next Load or Parse.
const AudioBankEntry* AudioBank::Find(std::uint32_t id) const {
    const auto found = entries_.find(id);
    return found == entries_.end() ? nullptr : &found->second;
}

bool AudioBank::Contains(std::string_view name) const {
    const AudioBankEntry* entry = Find(AudioEventReference::IdOf(name));
    // Another name could give the same identifier, so the stored name has the last word.
    return entry != nullptr && entry->name == name;
}

}  // namespace qm
