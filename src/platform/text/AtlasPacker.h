#pragma once

#include <memory>
#include <span>
#include <vector>

namespace qm {

struct AtlasSize {
    int width = 0;
    int height = 0;
};

struct AtlasSpot {
    int page = -1;  // -1: larger than a page
    int x = 0;
    int y = 0;
};

// Places glyph rectangles on atlas pages with stb_rect_pack, opening a new page when the current
// one is full. Packing goes on where the last call stopped, so run-time glyphs fill the same
// pages over many frames.
class AtlasPacker {
public:
    AtlasPacker(AtlasSize pageSize, int padding);
    ~AtlasPacker();
    AtlasPacker(const AtlasPacker&) = delete;
    AtlasPacker& operator=(const AtlasPacker&) = delete;

    // One spot per size, in the same order; pages count from 0 in this packer.
    void Pack(std::span<const AtlasSize> sizes, std::vector<AtlasSpot>& spots);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The lowest row any rectangle reaches on a page, so the last page can be cut short.
    int UsedHeight(int page) const;

private:
    struct Page;
    Page& OpenPage();
    // Packs the sizes whose spot is still at page -1 on the last page; returns how many it placed.
    int PackOnLastPage(std::span<const AtlasSize> sizes, std::vector<AtlasSpot>& spots);

    AtlasSize pageSize_;
    int padding_;
    std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace qm
