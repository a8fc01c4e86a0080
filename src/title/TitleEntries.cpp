/*
 * Keeps the title's entries in one table and derives from it the two menu orders and the spacing
 * of their rows.
 */
#include "title/TitleEntries.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qm {

namespace {

// Shared by the table and IsContinue, so the entry that gets dropped or moved is found by the same
// name.
constexpr const char* Continue = "ContinueGame";

constexpr std::array<TitleEntry, 5> All{
    {{"NewGame", "start", "开始游戏", "NEW GAME", &TitleMenuActions::start},
     {Continue, "continue-source", "继续游戏", "CONTINUE", &TitleMenuActions::resume},
     {"SaveList", "notes", "回放存档", "MEMORIES", &TitleMenuActions::memories},
     {"Settings", "settings", "设置", "SETTINGS", &TitleMenuActions::settings},
     {"ExitGame", "exit", "退出游戏", "EXIT", &TitleMenuActions::exit}}};

bool IsContinue(const TitleEntry& entry) {
    return std::string_view(entry.name) == Continue;
}

}  // namespace

std::vector<TitleEntry> TitleEntries::Drawn(bool canContinue) {
    std::vector<TitleEntry> entries(All.begin(), All.end());
    if (!canContinue) {
        std::erase_if(entries, IsContinue);
    }
    return entries;
}

std::vector<TitleEntry> TitleEntries::InArtwork(bool canContinue) {
    std::vector<TitleEntry> entries = Drawn(canContinue);
    const auto found = std::find_if(entries.begin(), entries.end(), IsContinue);
    if (found != entries.end()) {
        // Swaps continue with the entry after it: new, continue, memories becomes new, memories,
        // continue. Continue must therefore never be last in the table.
        std::rotate(found, found + 1, found + 2);
    }
    return entries;
}

float TitleEntries::Row(std::size_t index, std::size_t count, float first, float last) {
    // A single entry sits at the first row, which also avoids dividing by zero.
    const float t = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
    return first + (last - first) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace qm
