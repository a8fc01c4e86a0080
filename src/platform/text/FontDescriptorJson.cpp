/*
 * Converts a font descriptor to ordered JSON and back, recursing through its fallbacks so that
 * nested ones survive the round trip. Both directions must use the same keys: a field added to one
 * side alone is lost.
 */
#include "platform/text/FontDescriptorJson.h"

#include <nlohmann/json.hpp>

namespace qm {

nlohmann::ordered_json FontDescriptorJson::Write(const FontDescriptor& descriptor) {
    nlohmann::ordered_json json{
        {"asset", descriptor.asset},     {"family", descriptor.family},
        {"file", descriptor.file},       {"faceIndex", descriptor.faceIndex},
        {"pattern", descriptor.pattern}, {"bold", descriptor.bold},
        {"scripts", descriptor.scripts}};
    // Created before the loop, so a descriptor without fallbacks still writes an empty array.
    json["fallbacks"] = nlohmann::ordered_json::array();
    for (const FontDescriptor& fallback : descriptor.fallbacks) {
        json["fallbacks"].push_back(Write(fallback));
    }
    return json;
}

FontDescriptor FontDescriptorJson::Read(const nlohmann::ordered_json& json) {
    FontDescriptor descriptor;
    // The defaults are the fresh descriptor's own members, so they are defined in FontDescriptor
    // alone. value() also throws type_error when json is not an object.
    descriptor.asset = json.value("asset", descriptor.asset);
    descriptor.family = json.value("family", descriptor.family);
    descriptor.file = json.value("file", descriptor.file);
    descriptor.faceIndex = json.value("faceIndex", descriptor.faceIndex);
    descriptor.pattern = json.value("pattern", descriptor.pattern);
    descriptor.bold = json.value("bold", descriptor.bold);
    descriptor.scripts = json.value("scripts", descriptor.scripts);
    for (const nlohmann::ordered_json& fallback :
         json.value("fallbacks", nlohmann::ordered_json::array())) {
        descriptor.fallbacks.push_back(Read(fallback));
    }
    return descriptor;
}

}  // namespace qm
