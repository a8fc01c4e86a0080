#pragma once

#include <filesystem>
#include <string>

#include "ArtCanvas.h"

namespace qm::art {

class RoomLayout;

// Each painter writes its pictures under the output folder, at the paths the content asset
// names (without the ".png").
void PaintNumberLock(const std::filesystem::path& out);
void PaintBookcaseTiles(const std::filesystem::path& out);
void PaintRug(const std::filesystem::path& out);
void PaintBedside(const std::filesystem::path& out);
void PaintLilies(const std::filesystem::path& out);
void PaintRoomViews(const std::filesystem::path& out);
void PaintFrontView(const std::filesystem::path& out, const RoomLayout& layout);

// The close-up pictures, drawn onto a canvas of their own size, so the room shows the very same
// objects as their close-ups.
inline constexpr int TilePaintingSize = 512;
inline constexpr int ScrollWidth = 308;
inline constexpr int ScrollHeight = 626;
inline constexpr int LilyBaseWidth = 846;
inline constexpr int LilyBaseHeight = 1000;
inline constexpr int RugBoardWidth = 941;
inline constexpr int RugBoardHeight = 680;
inline constexpr int LetterWidth = 544;
inline constexpr int LetterHeight = 512;

void DrawTilePainting(const ArtCanvas& canvas, int tile);  // lamp, window, vase
void DrawScroll(const ArtCanvas& canvas, bool mirrored);
void DrawLilies(const ArtCanvas& canvas);  // vase, stems and grey petals
void DrawColouredPetals(const ArtCanvas& canvas);
void DrawRugField(const ArtCanvas& canvas);
void DrawLetter(const ArtCanvas& canvas, const std::string& letter);

}  // namespace qm::art
