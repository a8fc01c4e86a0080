#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PixelBox.h"

namespace qm::art {

// The rectangles of the first-stage content asset (hotspots, the lilies, the petals), read from
// the asset itself so the game and the painter share one table. The asset gives fractions of the
// play area with y from the bottom; here they are pixels of the room picture.
class RoomLayout {
public:
    static constexpr double Width = 1920.0;
    static constexpr double Height = 1080.0;

    explicit RoomLayout(const std::filesystem::path& definition);

    // The named rectangle; a missing one stops the painter, since the game would then use a
    // default the picture does not show.
    PixelBox Area(const std::string& field) const;
    const std::vector<PixelBox>& Petals() const { return petals_; }

private:
    std::filesystem::path source_;
    std::map<std::string, PixelBox> areas_;
    std::vector<PixelBox> petals_;
};

}  // namespace qm::art
