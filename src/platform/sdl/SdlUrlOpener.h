#pragma once

#include <string>

namespace qm {

// Opens addresses in the system's browser.
class SdlUrlOpener {
public:
    // False when the system would not open it.
    static bool Open(const std::string& address);
};

}  // namespace qm
