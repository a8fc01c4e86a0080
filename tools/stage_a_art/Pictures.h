#pragma once

#include <filesystem>

namespace qm::art {

// Each painter writes its pictures under the output folder, at the paths the content asset
// names (without the ".png").
void PaintNumberLock(const std::filesystem::path& out);
void PaintBookcaseTiles(const std::filesystem::path& out);
void PaintRug(const std::filesystem::path& out);
void PaintBedside(const std::filesystem::path& out);
void PaintLilies(const std::filesystem::path& out);
void PaintRoomViews(const std::filesystem::path& out);

}  // namespace qm::art
