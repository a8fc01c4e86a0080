/*
 * Paints objects through groups of their own and keeps, for each pixel of the picture, the index
 * of the object that took it last. Paint reads the group's alpha, writes the owner indices, lays
 * the group on the canvas and records a layer; a later object overwrites the indices of what it
 * covers. Texts, NoteLight and Appearances compare owner_ with a layer's index to learn what is
 * still visible, so their answers depend on what has been painted when they are called. The index
 * is the layer's place in layers_ plus one, and 0 marks a pixel no object has taken.
 */
#include "Layers.h"

#include "Geometry.h"

#include <algorithm>
#include <cmath>

namespace qm::stageb {

void PixelBounds::Add(int x, int y) {
    // The first pixel replaces the default bounds; merging with them would stretch the box to the
    // corner at (0, 0).
    if (Empty()) {
        left = right = x;
        top = bottom = y;
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
}

void PixelBounds::Add(const PixelBounds& other) {
    // Two opposite corners are enough to take in a whole box. An empty one is skipped, as its
    // corners are not real pixels.
    if (!other.Empty()) {
        Add(other.left, other.top);
        Add(other.right, other.bottom);
    }
}

// The canvas is held by reference, so it has to outlive this object.
LayeredPicture::LayeredPicture(const ArtCanvas& canvas)
    : canvas_(canvas),
      owner_(static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height()),
             0) {}

namespace {

// The device pixels an object may touch: its box on the device, grown for shadows and turns.
PixelBounds Reach(cairo_t* cr, const Placed& placed, int width, int height) {
    // However the object is turned, it stays within the circle round its box; its shadow a
    // little beyond.
    const Px& r = placed.at;
    // Half the diagonal covers every turn, and a quarter of the longer side plus 4 leaves room for
    // the shadow: a 30 by 40 box gives 25 + 10 + 4 = 39.
    const double radius = std::hypot(r.w, r.h) * 0.5 + std::max(r.w, r.h) * 0.25 + 4;
    const Px box =
        OnDevice(cr, {r.CentreX() - radius, r.CentreY() - radius, radius * 2, radius * 2});
    const double left = box.x;
    const double top = box.y;
    const double right = box.Right();
    const double bottom = box.Bottom();
    // The far edges may clamp to -1, so an object wholly left of the picture ends with right <
    // left, and one wholly above it with bottom < top.
    return {std::clamp(static_cast<int>(std::floor(left)), 0, width - 1),
            std::clamp(static_cast<int>(std::floor(top)), 0, height - 1),
            std::clamp(static_cast<int>(std::ceil(right)), -1, width - 1),
            std::clamp(static_cast<int>(std::ceil(bottom)), -1, height - 1)};
}

// How much of the box, on the device, lies within the picture.
double InPicture(cairo_t* cr, const Px& r, int width, int height) {
    const Px box = OnDevice(cr, r);
    const auto overlap = [](double from, double to, double limit) {
        return std::max(0.0, std::min(to, limit) - std::max(from, 0.0));
    };
    const double area = box.w * box.h;
    // A box 100 pixels wide that starts at x = -25 and fits otherwise gives 0.75. A box without
    // area gives 0 and avoids the division.
    return area > 0 ? std::min(1.0, overlap(box.x, box.Right(), width) *
                                        overlap(box.y, box.Bottom(), height) / area)
                    : 0.0;
}

}  // namespace

PixelBounds LayeredPicture::Paint(const Placed& placed, const std::string& object) {
    cairo_t* cr = canvas_.Cr();
    const PixelBounds reach = Reach(cr, placed, canvas_.Width(), canvas_.Height());
    PixelBounds ink;
    // Empty() looks at the columns alone, so the rows are tested here too. An object out of reach
    // leaves no layer behind.
    if (reach.Empty() || reach.bottom < reach.top) {
        return ink;
    }
    cairo_save(cr);
    cairo_matrix_t user;
    cairo_get_matrix(cr, &user);
    // The clip is set in device pixels, with 1 added because the bounds are inclusive; the
    // caller's matrix then comes back for the painting. The clip also keeps the group's surface
    // small.
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, reach.left, reach.top, reach.right - reach.left + 1,
                    reach.bottom - reach.top + 1);
    cairo_clip(cr);
    cairo_set_matrix(cr, &user);
    // Texts noted earlier are dropped here, so those taken after the painting belong to this
    // object.
    TakeTexts();
    cairo_push_group(cr);
    PaintThing(canvas_, placed);
    cairo_pattern_t* layer = cairo_pop_group(cr);
    std::vector<WrittenText> texts = TakeTexts();
    cairo_surface_t* surface = nullptr;
    cairo_pattern_get_surface(layer, &surface);
    cairo_surface_flush(surface);
    double offsetX = 0;
    double offsetY = 0;
    // The group's surface starts at the clip's corner, and its device offset is the negative of
    // that: with a clip from x = 40 the offset is -40, and column 0 is picture column 40.
    cairo_surface_get_device_offset(surface, &offsetX, &offsetY);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int layerWidth = cairo_image_surface_get_width(surface);
    const int layerHeight = cairo_image_surface_get_height(surface);
    const auto index = static_cast<std::uint16_t>(layers_.size() + 1);
    for (int py = 0; py < layerHeight; ++py) {
        const int y = py - static_cast<int>(offsetY);
        if (y < 0 || y >= canvas_.Height()) {
            continue;
        }
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + py * stride);
        for (int px = 0; px < layerWidth; ++px) {
            const int x = px - static_cast<int>(offsetX);
            // Alpha is the top byte of the pixel, so 128 and up means at least half covered.
            // Fainter pixels stay with their former owner.
            if (x < 0 || x >= canvas_.Width() || (row[px] >> 24) < 128) {
                continue;
            }
            ink.Add(x, y);
            owner_[static_cast<std::size_t>(y) * canvas_.Width() + x] = index;
        }
    }
    cairo_set_source(cr, layer);
    cairo_paint(cr);
    cairo_pattern_destroy(layer);
    cairo_restore(cr);
    // A layer is pushed even when its ink is empty, which keeps its place in step with the index
    // used above. The light stays unset until NoteLight.
    layers_.push_back({LookOf(placed), object, FamilyOf(placed), placed.turn, placed.squash,
                       InPicture(cr, placed.at, canvas_.Width(), canvas_.Height()),
                       KeepsProportions(placed), ink, std::nullopt, std::move(texts)});
    return ink;
}

std::vector<WrittenText> LayeredPicture::Texts() const {
    std::vector<WrittenText> shown;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const auto index = static_cast<std::uint16_t>(i + 1);
        for (const WrittenText& text : layers_[i].texts) {
            const Px& box = text.box;
            // Beyond leaving out cut-off texts, this keeps the loops below within owner_.
            if (box.x < 0 || box.y < 0 || box.Right() > canvas_.Width() ||
                box.Bottom() > canvas_.Height()) {
                continue;
            }
            int owned = 0;
            int all = 0;
            for (int y = static_cast<int>(box.y); y < static_cast<int>(box.Bottom()); ++y) {
                for (int x = static_cast<int>(box.x); x < static_cast<int>(box.Right()); ++x) {
                    owned += owner_[static_cast<std::size_t>(y) * canvas_.Width() + x] == index;
                    ++all;
                }
            }
            // Four fifths of the box must still belong to the object: 160 pixels of a 10 by 20
            // box. A box too thin to hold a pixel is left out.
            if (all > 0 && owned >= all * 0.8) {
                shown.push_back(text);
            }
        }
    }
    return shown;
}

void LayeredPicture::NoteLight(const std::function<Rgb(int, int)>& lightAt) {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        Layer& layer = layers_[i];
        // Layers already lit are passed over, so a second call reaches just the objects painted
        // since the first.
        if (layer.light || layer.ink.Empty()) {
            continue;
        }
        const auto index = static_cast<std::uint16_t>(i + 1);
        Rgb sum{0, 0, 0, 0};
        int count = 0;
        // Every second row and column is enough for a mean, at a quarter of the work.
        for (int y = layer.ink.top; y <= layer.ink.bottom; y += 2) {
            for (int x = layer.ink.left; x <= layer.ink.right; x += 2) {
                if (owner_[static_cast<std::size_t>(y) * canvas_.Width() + x] == index) {
                    const Rgb light = lightAt(x, y);
                    sum = {sum.r + light.r, sum.g + light.g, sum.b + light.b, 0};
                    ++count;
                }
            }
        }
        layer.light = count == 0 ? Rgb{1, 1, 1} : Rgb{sum.r / count, sum.g / count, sum.b / count};
    }
}

std::vector<Appearance> LayeredPicture::Appearances() const {
    std::vector<Appearance> appearances;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const Layer& layer = layers_[i];
        if (layer.look.empty() || layer.ink.Empty()) {
            continue;
        }
        const auto index = static_cast<std::uint16_t>(i + 1);
        Appearance appearance{layer.look,
                              layer.object,
                              layer.family,
                              {},
                              {},
                              layer.turn,
                              layer.squash,
                              layer.inPicture,
                              layer.proportioned,
                              layer.light.value_or(Rgb{1, 1, 1})};
        // The ink box dates from when the object was painted; this finds the tighter box of what
        // is left. An object wholly covered since is dropped.
        for (int y = layer.ink.top; y <= layer.ink.bottom; ++y) {
            for (int x = layer.ink.left; x <= layer.ink.right; ++x) {
                if (owner_[static_cast<std::size_t>(y) * canvas_.Width() + x] == index) {
                    appearance.box.Add(x, y);
                }
            }
        }
        if (appearance.box.Empty()) {
            continue;
        }
        const PixelBounds& box = appearance.box;
        // The mask runs row by row over the tight box, so the pixel (x, y) is at (y - top) *
        // (right - left + 1) + x - left.
        for (int y = box.top; y <= box.bottom; ++y) {
            for (int x = box.left; x <= box.right; ++x) {
                const bool shows =
                    owner_[static_cast<std::size_t>(y) * canvas_.Width() + x] == index;
                appearance.mask.push_back(shows ? 255 : 0);
            }
        }
        appearances.push_back(std::move(appearance));
    }
    return appearances;
}

}  // namespace qm::stageb
