#include "platform/JsonText.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace qm {
namespace {

struct TooDeep : std::runtime_error {
    TooDeep()
        : std::runtime_error("it is nested deeper than " + std::to_string(JsonText::MaxDepth) +
                             " levels") {}
};

std::string Mebibytes(std::size_t bytes) {
    return std::to_string(bytes >> 20U) + " MiB";
}

}  // namespace

double JsonText::FloatValue(float value) {
    if (!std::isfinite(value)) {
        return 0.0;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double widened = 0.0;
    std::from_chars(buffer, result.ptr, widened);
    return widened;
}

std::string JsonText::Dump(const nlohmann::ordered_json& document, int indent) {
    return document.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> JsonText::Parse(std::string_view text, std::size_t limit,
                                                      std::string& failure) {
    if (text.size() > limit) {
        failure = "it is larger than " + Mebibytes(limit);
        return std::nullopt;
    }
    // The depth is that of the container being opened: 0 for the root.
    const nlohmann::ordered_json::parser_callback_t limitDepth =
        [](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json&) {
            using Event = nlohmann::ordered_json::parse_event_t;
            if ((event == Event::object_start || event == Event::array_start) &&
                depth >= MaxDepth) {
                throw TooDeep();
            }
            return true;
        };
    try {
        return nlohmann::ordered_json::parse(text, limitDepth);
    } catch (const nlohmann::ordered_json::exception& error) {
        failure = error.what();
    } catch (const TooDeep& error) {
        failure = error.what();
    }
    return std::nullopt;
}

}  // namespace qm
