#pragma once

namespace qm {

struct StoryCards {
    static constexpr const char* OpeningChinese = "我们从哪里来，就回哪里去。";
    static constexpr const char* OpeningEnglish = "Where we came from, there we shall return.";
    // The opening quote shown before the room.
    static constexpr const char* OpeningQuote =
        "我们从哪里来，就回哪里去。\nWhere we came from, there we shall return.";
};

}  // namespace qm
