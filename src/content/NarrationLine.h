#pragma once

#include <cstdint>
#include <string>

#include "platform/Rect.h"

namespace qm {

// One narration line as the designer wrote it; it may hold several sentences.
struct NarrationLine {
    std::string text;
    Rect area{0.48f, 0.4f, 0.43f, 0.37f};
    std::int32_t fontSize = 34;
    float curve = 0.0f;  // height of the sine bend of its letters
    bool retainLayoutBreaks = false;

    // The text as shown: sentences on lines of their own, author's breaks kept only on request.
    std::string DisplayText() const;

    template <typename Self, typename Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("text", self.text);
        visit("area", self.area);
        visit("fontSize", self.fontSize);
        visit("curve", self.curve);
        visit("retainLayoutBreaks", self.retainLayoutBreaks);
    }
};

}  // namespace qm
