/*
 * Does the type-specific work of reading and writing records as JSON: the header's templates walk
 * a record's fields and end here at each bool, integer, float, string or picture. A value of the
 * wrong type makes Require throw, while text that does not parse or a file that cannot be read
 * gives an empty result and a message.
 */
#include "content/RecordJson.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/JsonText.h"
#include "platform/Resources.h"

namespace qm {

const RecordJson::Json* RecordJson::FindArray(const Json& object, const char* key) {
    // A value that is not an object has no keys to find, so it also gives nullptr. The returned
    // pointer goes into `object` and must not outlive it.
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return nullptr;
    }
    Require(found->is_array(), key, "an array");
    return &*found;
}

std::optional<RecordJson::Json> RecordJson::Parse(const std::string& text, std::string& error) {
    return JsonText::Parse(text, JsonText::AuthoredFileLimit, error);
}

void RecordJson::Require(bool matches, const std::string& path, const char* expected) {
    if (matches) {
        return;
    }
    if (path.empty()) {
        throw InvalidDataError(std::string("Expected ") + expected + ".");
    }
    // The path grows as nested values are read, so a field inside an array entry is named like
    // lines[1].fontSize.
    throw InvalidDataError("Invalid value for \"" + path + "\": expected " + expected + ".");
}

std::string RecordJson::Dump(const Json& document) {
    return JsonText::Dump(document);
}

std::optional<std::string> RecordJson::FileText(const std::filesystem::path& file,
                                                std::string& error) {
    std::string failure;
    std::optional<std::string> text = Resources::ReadFile(file, failure);
    if (!text) {
        error = "the file cannot be read: " + failure + ".";
    }
    return text;
}

RecordJson::Json RecordJson::Plain(bool value) {
    return value;
}

RecordJson::Json RecordJson::Plain(std::int32_t value) {
    return value;
}

RecordJson::Json RecordJson::Plain(float value) {
    return JsonText::FloatValue(value);
}

RecordJson::Json RecordJson::Plain(const std::string& value) {
    return value;
}

RecordJson::Json RecordJson::Plain(const Picture& value) {
    return value.Path();
}

void RecordJson::ParsePlain(const Json& json, bool& out, const std::string& path) {
    // The check must come before get, whose own type error is not an InvalidDataError and would
    // pass through ReadText's catch.
    Require(json.is_boolean(), path, "true or false");
    out = json.get<bool>();
}

void RecordJson::ParsePlain(const Json& json, std::int32_t& out, const std::string& path) {
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    bool fits = false;
    // Unsigned values are tested first because they count as integers too: 18446744073709551615
    // read as a signed 64-bit number would become -1 and pass. A number written as 5.0 is a float
    // and is refused.
    if (json.is_number_unsigned()) {
        fits = json.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest);
    } else if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        fits = value >= lowest && value <= highest;
    }
    Require(fits, path, "a 32-bit integer");
    out = static_cast<std::int32_t>(json.get<std::int64_t>());
}

void RecordJson::ParsePlain(const Json& json, float& out, const std::string& path) {
    // The range is checked as a double, since narrowing a value beyond float's range is undefined;
    // 1e39 is refused. Whole numbers are accepted.
    Require(json.is_number() && std::fabs(json.get<double>()) <= FLT_MAX, path, "a float");
    out = static_cast<float>(json.get<double>());
}

// A null string or picture inside an array is an empty one, so the slots keep their places.
void RecordJson::ParsePlain(const Json& json, std::string& out, const std::string& path) {
    Require(json.is_string() || json.is_null(), path, "a string");
    out = json.is_null() ? std::string() : json.get<std::string>();
}

void RecordJson::ParsePlain(const Json& json, Picture& out, const std::string& path) {
    std::string resourcePath;
    ParsePlain(json, resourcePath, path);
    out = Picture(std::move(resourcePath));
}

}  // namespace qm
