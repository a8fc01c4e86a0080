#pragma once

#include <stdexcept>
#include <string>

namespace qm {

// A stored record that cannot be repaired; readers catch it and skip that record.
class InvalidDataError : public std::runtime_error {
public:
    explicit InvalidDataError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace qm
