/*
 * Sorts rectangles onto fixed-size pages and records for each the page and corner it got. Pack
 * first marks what can never fit, then alternates between filling the last page and opening
 * another until nothing is left to place. The pages and their stb state outlive the call, so a
 * later Pack goes on in the free space of the last page; earlier pages are not revisited.
 */
#include "platform/text/AtlasPacker.h"

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>

#include <algorithm>

namespace qm {

// The stb context keeps pointers into nodes and into itself, so a Page must stay at one address.
// That is why pages are held by unique_ptr and may not be copied or moved once initialised.
struct AtlasPacker::Page {
    stbrp_context context{};
    std::vector<stbrp_node> nodes;
    int usedHeight = 0;
};

AtlasPacker::AtlasPacker(AtlasSize pageSize, int padding)
    : pageSize_(pageSize), padding_(padding) {}

AtlasPacker::~AtlasPacker() = default;

AtlasPacker::Page& AtlasPacker::OpenPage() {
    auto page = std::make_unique<Page>();
    // stb_rect_pack wants at least as many nodes as the page is wide; with fewer it rounds widths
    // up or may run out of nodes.
    page->nodes.resize(static_cast<std::size_t>(pageSize_.width));
    stbrp_init_target(&page->context, pageSize_.width, pageSize_.height, page->nodes.data(),
                      static_cast<int>(page->nodes.size()));
    pages_.push_back(std::move(page));
    return *pages_.back();
}

int AtlasPacker::PackOnLastPage(std::span<const AtlasSize> sizes, std::vector<AtlasSpot>& spots) {
    Page& page = *pages_.back();
    std::vector<stbrp_rect> rects;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // Only spots at -1 are still waiting. Those placed earlier have a page from 0 up, and
        // those too large hold -2 until Pack ends.
        if (spots[i].page < 0) {
            rects.push_back({static_cast<int>(i), sizes[i].width + padding_,
                             sizes[i].height + padding_, 0, 0, 0});
        }
    }
    stbrp_pack_rects(&page.context, rects.data(), static_cast<int>(rects.size()));
    int placed = 0;
    const int pageIndex = PageCount() - 1;
    for (const stbrp_rect& rect : rects) {
        if (rect.was_packed != 0) {
            spots[static_cast<std::size_t>(rect.id)] = {pageIndex, rect.x, rect.y};
            page.usedHeight = std::max(page.usedHeight, rect.y + rect.h);
            ++placed;
        }
    }
    return placed;
}

void AtlasPacker::Pack(std::span<const AtlasSize> sizes, std::vector<AtlasSpot>& spots) {
    constexpr int TooLarge = -2;  // kept out of packing, reported as page -1
    spots.assign(sizes.size(), AtlasSpot{});
    std::size_t left = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const bool fits = sizes[i].width + padding_ <= pageSize_.width &&
                          sizes[i].height + padding_ <= pageSize_.height;
        spots[i].page = fits ? -1 : TooLarge;
        left += fits ? 1U : 0U;
    }
    // Whatever fits a page on its own also fits a fresh page, so no page stays empty.
    bool fresh = pages_.empty();
    if (fresh && left > 0) {
        OpenPage();
    }
    while (left > 0) {
        const auto placed = static_cast<std::size_t>(PackOnLastPage(sizes, spots));
        left -= placed;
        // A fresh page that takes nothing would be followed by others that take nothing either, so
        // this stops an endless loop.
        if (left == 0 || (placed == 0 && fresh)) {
            break;
        }
        OpenPage();
        fresh = true;
    }
    for (AtlasSpot& spot : spots) {
        spot.page = std::max(spot.page, -1);
    }
}

int AtlasPacker::UsedHeight(int page) const {
    return pages_[static_cast<std::size_t>(page)]->usedHeight;
}

}  // namespace qm
