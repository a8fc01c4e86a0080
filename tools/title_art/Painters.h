#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qm::titleart {

// The caption a storyboard painting carries in its top-left corner, for "DesignLabelBounds".
struct CaptionRecord {
    std::string texture;
    int width = 0;
    int height = 0;
    int right = 0;
    int bottom = 0;
};

// Each painter writes under the generated pack's root, at the resource paths the game loads
// (with ".png" or ".json" added).
CaptionRecord PaintTitleBackground(const std::filesystem::path& pack);
void PaintTitleLettering(const std::filesystem::path& pack);
void PaintMenuEntries(const std::filesystem::path& pack);
void PaintMothFlipBook(const std::filesystem::path& pack);
void PaintInterfacePictures(const std::filesystem::path& pack);
void WriteCaptionRecords(const std::filesystem::path& pack,
                         const std::vector<CaptionRecord>& records);

// Shared by the lettering and the menu entries.
inline constexpr const char* ChineseSerif = "Noto Serif CJK SC";
inline constexpr const char* LatinSerif = "EB Garamond 12";
// The game's title in Chinese: an ink lake and the shadow of a moth.
inline constexpr const char* ChineseTitle = "墨湖蛾影";

}  // namespace qm::titleart
