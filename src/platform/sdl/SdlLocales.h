#pragma once

#include <string>
#include <vector>

namespace qm {

// The languages the system asks for, most wanted first, as lowercase codes ("zh", "en", "c"
// for the C locale): on the desktop LC_ALL, LC_MESSAGES, LANGUAGE and LANG in the order gettext
// reads them, then SDL's preferred locales (the phone's settings on Android).
class SdlLocales {
public:
    static std::vector<std::string> Preferred();
};

}  // namespace qm
