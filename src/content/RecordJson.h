#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "content/InvalidDataError.h"
#include "platform/Picture.h"
#include "platform/Rect.h"
#include "platform/Vector2.h"
#include "platform/text/FontDescriptor.h"

namespace qm {

// A record lists its serialized fields once, in key order, and both directions follow the list:
//
//     template <typename Self, typename Visit>
//     static void Fields(Self& self, Visit&& visit) {
//         visit("schemaVersion", self.schemaVersion);
//         ...
//     }
template <typename T>
concept OwnFields = requires(T& record) {
    T::Fields(record, [](const char*, auto&) {});
};

// The same lists for the engine's value types the records use.
template <typename T>
struct ForeignFields {};

template <>
struct ForeignFields<Vector2> {
    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("x", self.x);
        visit("y", self.y);
    }
};

template <>
struct ForeignFields<Rect> {
    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("x", self.x);
        visit("y", self.y);
        visit("width", self.width);
        visit("height", self.height);
    }
};

template <>
struct ForeignFields<FontDescriptor> {
    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("asset", self.asset);
        visit("family", self.family);
        visit("file", self.file);
        visit("faceIndex", self.faceIndex);
        visit("pattern", self.pattern);
        visit("bold", self.bold);
        visit("scripts", self.scripts);
        visit("fallbacks", self.fallbacks);
    }
};

template <typename T>
concept JsonRecord = OwnFields<T> || requires(T& record) {
    ForeignFields<T>::Fields(record, [](const char*, auto&) {});
};

// Records as JSON: keys in declaration order, enums as integers, nested records as objects,
// points as {"x","y"}, floats as their shortest text, pictures as resource paths.
//
// Reading starts from a new record. A missing key, or one holding null, keeps its default; a
// null entry of an array of records is a missing record and is left out, one of an array of
// strings or pictures an empty one. A value of the wrong type throws InvalidDataError naming
// the key, so the caller can drop that record.
class RecordJson {
public:
    using Json = nlohmann::ordered_json;

    template <JsonRecord T>
    static Json Write(const T& record) {
        Json object = Json::object();
        VisitFields(record,
                    [&](const char* key, const auto& field) { object[key] = ToValue(field); });
        return object;
    }

    template <JsonRecord T>
    static T Read(const Json& object) {
        T record{};
        FromValue(object, record, "");
        return record;
    }

    template <JsonRecord T>
    static std::string Text(const T& record) {
        return Dump(Write(record));
    }

    // One key of an object into a field of any record type, by the rules above.
    template <typename T>
    static void ReadField(const Json& object, const char* key, T& field) {
        ReadField(object, key, field, "");
    }

    // The array under the key; nullptr when the key is missing or null.
    static const Json* FindArray(const Json& object, const char* key);
    // Unless `matches`, throws the wrong-type error for the value at `path` ("" for the whole
    // document).
    static void Require(bool matches, const std::string& path, const char* expected);

    // Parses stored text; nothing, with the parser's message in `error`, when it is not JSON.
    static std::optional<Json> Parse(const std::string& text, std::string& error);

    // A record from authored or stored text. Never throws: nothing, with the reason in `error`
    // (the parser's message, or the key whose value has the wrong type), when the text holds
    // no such record.
    template <JsonRecord T>
    static std::optional<T> ReadText(const std::string& text, std::string& error) {
        const std::optional<Json> document = Parse(text, error);
        if (!document) {
            return std::nullopt;
        }
        try {
            return Read<T>(*document);
        } catch (const InvalidDataError& invalid) {
            error = invalid.what();
            return std::nullopt;
        }
    }

    // The same for a whole file, which may also be missing or unreadable.
    template <JsonRecord T>
    static std::optional<T> ReadFile(const std::filesystem::path& file, std::string& error) {
        const std::optional<std::string> text = FileText(file, error);
        return text ? ReadText<T>(*text, error) : std::nullopt;
    }

private:
    template <typename T>
    struct IsVector : std::false_type {};
    template <typename T>
    struct IsVector<std::vector<T>> : std::true_type {};
    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <typename T, typename Visit>
    static void VisitFields(T& record, Visit&& visit) {
        using Bare = std::remove_const_t<T>;
        if constexpr (OwnFields<Bare>) {
            Bare::Fields(record, visit);
        } else {
            ForeignFields<Bare>::Fields(record, visit);
        }
    }

    template <typename T>
    static void ReadField(const Json& object, const char* key, T& field, const std::string& path) {
        const auto found = object.find(key);
        if (found != object.end() && !found->is_null()) {
            FromValue(*found, field, path.empty() ? key : path + "." + key);
        }
    }

    template <typename T>
    static Json ToValue(const T& value) {
        if constexpr (JsonRecord<T>) {
            return Write(value);
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (IsVector<T>::value) {
            Json array = Json::array();
            for (const auto& entry : value) {
                array.push_back(ToValue<typename T::value_type>(entry));
            }
            return array;
        } else if constexpr (IsOptional<T>::value) {
            return value ? ToValue(*value) : Json(nullptr);
        } else {
            return Plain(value);
        }
    }

    template <typename T>
    static void FromValue(const Json& json, T& out, const std::string& path) {
        if constexpr (JsonRecord<T>) {
            Require(json.is_object(), path, "an object");
            T record{};
            VisitFields(record,
                        [&](const char* key, auto& field) { ReadField(json, key, field, path); });
            out = std::move(record);
        } else if constexpr (std::is_enum_v<T>) {
            std::int32_t number = 0;
            ParsePlain(json, number, path);
            out = static_cast<T>(number);
        } else if constexpr (IsVector<T>::value) {
            using Entry = typename T::value_type;
            Require(json.is_array(), path, "an array");
            T entries;
            for (std::size_t index = 0; index < json.size(); ++index) {
                if (JsonRecord<Entry> && json[index].is_null()) {
                    continue;
                }
                Entry entry{};
                FromValue(json[index], entry, path + "[" + std::to_string(index) + "]");
                entries.push_back(std::move(entry));
            }
            out = std::move(entries);
        } else if constexpr (IsOptional<T>::value) {
            if (json.is_null()) {
                out.reset();
                return;
            }
            typename T::value_type present{};
            FromValue(json, present, path);
            out = std::move(present);
        } else {
            ParsePlain(json, out, path);
        }
    }

    static std::string Dump(const Json& document);
    static std::optional<std::string> FileText(const std::filesystem::path& file,
                                               std::string& error);

    static Json Plain(bool value);
    static Json Plain(std::int32_t value);
    static Json Plain(float value);
    static Json Plain(const std::string& value);
    static Json Plain(const Picture& value);

    static void ParsePlain(const Json& json, bool& out, const std::string& path);
    static void ParsePlain(const Json& json, std::int32_t& out, const std::string& path);
    static void ParsePlain(const Json& json, float& out, const std::string& path);
    static void ParsePlain(const Json& json, std::string& out, const std::string& path);
    static void ParsePlain(const Json& json, Picture& out, const std::string& path);
};

}  // namespace qm
