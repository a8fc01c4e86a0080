/*
 * Reads the content asset once, in the constructor, and keeps its rectangles already converted to
 * room pixels, so later lookups need only memory. Top-level members with the four rectangle keys
 * go into a map under their field name, while petal areas go into a list in the asset's order. An
 * unreadable file, malformed JSON or an unknown name in a lookup throws.
 */
#include "RoomLayout.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace qm::art {

namespace {

bool IsRectangle(const nlohmann::json& value) {
    return value.is_object() && value.contains("x") && value.contains("y") &&
           value.contains("width") && value.contains("height");
}

PixelBox ToPixels(const nlohmann::json& rectangle) {
    const double x = rectangle.at("x").get<double>();
    const double y = rectangle.at("y").get<double>();
    const double w = rectangle.at("width").get<double>();
    const double h = rectangle.at("height").get<double>();
    // The asset's y marks the bottom edge, so the top is found by taking off the height too: y 0.2
    // with height 0.3 gives a top of 540 pixels.
    return {x * RoomLayout::Width, (1.0 - y - h) * RoomLayout::Height, w * RoomLayout::Width,
            h * RoomLayout::Height};
}

}  // namespace

RoomLayout::RoomLayout(const std::filesystem::path& definition) : source_(definition) {
    std::ifstream file(definition);
    if (!file) {
        throw std::runtime_error("cannot read " + definition.string());
    }
    const nlohmann::json asset = nlohmann::json::parse(file);
    for (const auto& [field, value] : asset.items()) {
        if (IsRectangle(value)) {
            areas_[field] = ToPixels(value);
        }
    }
    // An asset without petals gives an empty list, but a petal without an area throws.
    for (const nlohmann::json& petal : asset.value("petals", nlohmann::json::array())) {
        petals_.push_back(ToPixels(petal.at("area")));
    }
}

PixelBox RoomLayout::Area(const std::string& field) const {
    const auto found = areas_.find(field);
    if (found == areas_.end()) {
        throw std::runtime_error(source_.string() + " gives no \"" + field + "\" rectangle");
    }
    return found->second;
}

}  // namespace qm::art
