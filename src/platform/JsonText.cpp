/*
 * Writes and reads JSON text under fixed rules, so that equal values give equal text and bad input
 * comes back as a reason instead of an exception. Parse first runs Refusal, which checks size and
 * then nesting without building anything, and only then the real parser.
 */
#include "platform/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace qm {
namespace {

// Whole mebibytes, the remainder dropped: 16777216 bytes give "16 MiB".
std::string Mebibytes(std::size_t bytes) {
    return std::to_string(bytes >> 20U) + " MiB";
}

// The deepest nesting of arrays and objects, counted up to one past the limit.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char character : text) {
        // The character after a backslash is skipped, so an escaped quote does not end the string,
        // and brackets inside strings do not count.
        if (escaped) {
            escaped = false;
        } else if (inString) {
            escaped = character == '\\';
            inString = character != '"';
        } else if (character == '"') {
            inString = true;
        } else if (character == '[' || character == '{') {
            deepest = std::max(deepest, ++depth);
            // One level too many settles the answer, so the scan stops at 65.
            if (deepest > JsonText::MaxDepth) {
                break;
            }
        } else if (character == ']' || character == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

double JsonText::FloatValue(float value) {
    if (!std::isfinite(value)) {
        return 0.0;
    }
    // Shortest text that reads back as the same float, then parsed as a double: 0.23f gives "0.23"
    // and so 0.23.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double widened = 0.0;
    std::from_chars(buffer, result.ptr, widened);
    return widened;
}

std::string JsonText::Dump(const nlohmann::ordered_json& document, int indent) {
    // Invalid UTF-8 becomes the replacement character; the default handler would throw.
    return document.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string JsonText::Refusal(std::string_view text, std::size_t limit) {
    if (text.size() > limit) {
        return "it is larger than " + Mebibytes(limit);
    }
    if (NestingDepth(text) > MaxDepth) {
        return "it is nested deeper than " + std::to_string(MaxDepth) + " levels";
    }
    return {};
}

std::optional<nlohmann::ordered_json> JsonText::Parse(std::string_view text, std::size_t limit,
                                                      std::string& failure) {
    failure = Refusal(text, limit);
    if (!failure.empty()) {
        return std::nullopt;
    }
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& error) {
        failure = error.what();
    }
    return std::nullopt;
}

}  // namespace qm
