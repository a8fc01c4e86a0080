#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace qm {

// JSON text rules shared by every record: keys in declaration order, floats written as their
// shortest float text (0.23, not 0.23000000417232513), so equal states give equal texts.
class JsonText {
public:
    // The double whose shortest text is the float's shortest text.
    static double FloatValue(float value);
    static std::string Dump(const nlohmann::ordered_json& document, int indent = -1);
};

}  // namespace qm
