#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// JSON text rules shared by every record: keys in declaration order, floats written as their
// shortest float text (0.23, not 0.23000000417232513), so equal states give equal texts.
// Reading is bounded, for files that may be damaged or hostile.
class JsonText {
public:
    // Deeper nesting than any file of ours needs; far less than overflows a phone's stack.
    static constexpr int MaxDepth = 64;
    static constexpr std::size_t SaveFileLimit = std::size_t{16} << 20U;
    static constexpr std::size_t AuthoredFileLimit = std::size_t{32} << 20U;

    // The double whose shortest text is the float's shortest text.
    static double FloatValue(float value);
    static std::string Dump(const nlohmann::ordered_json& document, int indent = -1);

    // Why the text is refused before it is parsed (nesting deeper than MaxDepth, more than
    // `limit` bytes), or empty. Malformed text is left to the parser.
    static std::string Refusal(std::string_view text, std::size_t limit);
    // The document, or nothing with the reason in `failure`: malformed text, a number no
    // double holds, nesting deeper than MaxDepth, or more than `limit` bytes. Never throws.
    static std::optional<nlohmann::ordered_json> Parse(std::string_view text, std::size_t limit,
                                                       std::string& failure);
};

}  // namespace qm
