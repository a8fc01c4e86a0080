#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/LogCapture.h"

namespace qm::test {

// A damaged authored file and the part of the reader's warning that says what is wrong.
struct BadJsonCase {
    std::string name;
    std::string text;
    std::string reason;
};

inline std::string DeeplyNested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Files no reader of an object can use: not JSON at all, or JSON whose root is not an object.
inline std::vector<BadJsonCase> UnusableJsonFiles(const std::string& valid) {
    std::mt19937 generator(16);
    std::string random(512, '\0');
    for (char& byte : random) {
        byte = static_cast<char>(generator());
    }
    const std::string parseError = "[json.exception.parse_error";
    return {
        {"empty", "", parseError},
        {"truncated", valid.substr(0, valid.size() / 2), parseError},
        {"random bytes", random, parseError},
        {"array root", "[1, 2]", "Expected an object."},
        {"null root", "null", "Expected an object."},
        // Refused for its depth or for not being an object; either way it must not crash.
        {"deeply nested root", DeeplyNested(20000), ""},
    };
}

// The valid object with each top-level key in turn given a value of another type (and once a
// nested one, shallow enough to be parsed); the warning names the key. Keys holding null are
// left alone.
inline std::vector<BadJsonCase> WronglyTypedKeys(const std::string& valid) {
    const auto document = nlohmann::ordered_json::parse(valid);
    std::vector<BadJsonCase> cases;
    for (const auto& [key, value] : document.items()) {
        if (value.is_null()) {
            continue;  // any value may stand for a missing one
        }
        nlohmann::ordered_json wrong = nlohmann::ordered_json::object({{"not", "this"}});
        if (value.is_object()) {
            wrong = 7;
        } else if (value.is_string()) {
            wrong = nlohmann::ordered_json::array({true});
        }
        for (auto replacement : {wrong, nlohmann::ordered_json::parse(DeeplyNested(32))}) {
            nlohmann::ordered_json changed = document;
            changed[key] = std::move(replacement);
            cases.push_back({key + " = " + changed[key].dump().substr(0, 12), changed.dump(),
                             "Invalid value for \"" + key});
        }
    }
    return cases;
}

// The one warning a reader gave for a bad file: it starts with `prefix` (which names the file)
// and holds the reason.
inline void ExpectOneWarning(const LogCapture& log, const std::string& prefix,
                             const BadJsonCase& test) {
    ASSERT_EQ(log.Count(LogLevel::Warning), 1U) << test.name;
    const std::string& message = log.Entries().front().message;
    EXPECT_EQ(message.rfind(prefix, 0), 0U) << test.name << ": " << message;
    EXPECT_NE(message.find(test.reason), std::string::npos) << test.name << ": " << message;
}

}  // namespace qm::test
