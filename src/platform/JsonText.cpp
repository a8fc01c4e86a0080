#include "platform/JsonText.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace qm {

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

}  // namespace qm
