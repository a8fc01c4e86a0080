#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/text/FontDescriptor.h"

namespace qm {

// Font descriptors as the content asset, the baker's list and the baked metrics write them.
class FontDescriptorJson {
public:
    static nlohmann::ordered_json Write(const FontDescriptor& descriptor);
    // Missing keys keep their defaults; a key of the wrong type throws nlohmann's type_error.
    static FontDescriptor Read(const nlohmann::ordered_json& json);
};

}  // namespace qm
