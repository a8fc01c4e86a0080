// The moth's flight over the title: it drops in from the dark above, circles the candle once
// and settles on the wall beside it, wings spread. The last frame stays on screen after the
// intro, so it is a finished picture of its own.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Moth.h"
#include "Painters.h"
#include "PictureSurface.h"

namespace qm::titleart {
namespace {

constexpr int FrameCount = 30;
constexpr double FramesPerSecond = 20.0;
// Frames cover the whole screen at half the painting's resolution.
constexpr int FrameWidth = 960;
constexpr int FrameHeight = 540;
constexpr double Scale = 0.5;
constexpr double FlameX = 1120.0;
constexpr double FlameY = 548.0;
constexpr int SettleFrame = 25;
constexpr double RestHeading = -0.32;

struct Key {
    double frame;
    double x;
    double y;
};

// The flight through the painting's 1920 × 1080 pixels.
constexpr std::array<Key, 9> Flight{{{0, 850, -80},
                                     {5, 920, 220},
                                     {9, 1040, 390},
                                     {13, 1250, 460},
                                     {16, 1250, 620},
                                     {19, 1080, 660},
                                     {22, 950, 570},
                                     {25, 992, 462},
                                     {29, 1000, 452}}};

double CatmullRom(double p0, double p1, double p2, double p3, double t) {
    return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                  (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t);
}

std::pair<double, double> PositionAt(double frame) {
    std::size_t segment = 0;
    while (segment + 2 < Flight.size() && Flight[segment + 1].frame <= frame) {
        ++segment;
    }
    const Key& a = Flight[segment == 0 ? 0 : segment - 1];
    const Key& b = Flight[segment];
    const Key& c = Flight[segment + 1];
    const Key& d = Flight[std::min(segment + 2, Flight.size() - 1)];
    const double t = std::clamp((frame - b.frame) / (c.frame - b.frame), 0.0, 1.0);
    return {CatmullRom(a.x, b.x, c.x, d.x, t), CatmullRom(a.y, b.y, c.y, d.y, t)};
}

MothPose PoseAt(int frame) {
    const auto [x, y] = PositionAt(frame);
    const auto [nextX, nextY] = PositionAt(frame + 0.5);
    const double flightHeading = std::atan2(nextX - x, -(nextY - y));
    const double settle = std::clamp((frame - SettleFrame + 2.0) / 4.0, 0.0, 1.0);
    const double flap = 0.5 + 0.5 * std::cos(2.0 * M_PI * frame / 3.0);
    const double nearFlame = std::hypot(x - FlameX, y - FlameY);
    // Passing in front of the candle the moth comes nearer, so it looks a little larger.
    const double depth = std::exp(-std::pow((frame - 16.0) / 4.0, 2.0));
    MothPose pose;
    pose.x = x * Scale;
    pose.y = y * Scale;
    pose.heading = flightHeading + (RestHeading - flightHeading) * settle;
    pose.halfSpan = (60.0 + 16.0 * depth) * Scale;
    pose.openness = std::min(1.0, 0.18 + 0.82 * flap + settle);
    pose.warmth = 0.5 * std::clamp(1.0 - nearFlame / 650.0, 0.0, 1.0);
    return pose;
}

// The moth's soft shadow on the wall, for the frames where it is close to resting.
void DrawShadow(const Sheet& sheet, const MothPose& pose, double strength) {
    Sheet shape(sheet.Width(), sheet.Height());
    DrawMoth(shape, pose);
    shape.Blur(3);
    cairo_t* cr = sheet.Cr();
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.45 * strength);
    cairo_mask_surface(cr, shape.Surface(), 5, 7);
}

struct Crop {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
};

// The inked part of the frame with a clear margin, so the renderer's filtering at its edges
// reads the same clear pixels it read in the whole frame.
Crop InkedArea(const art::PictureSurface& frame) {
    constexpr int Margin = 2;
    cairo_surface_flush(frame.Surface());
    const unsigned char* data = cairo_image_surface_get_data(frame.Surface());
    const int stride = cairo_image_surface_get_stride(frame.Surface());
    int left = frame.Width();
    int top = frame.Height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < frame.Height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < frame.Width(); ++x) {
            if ((row[x] >> 24U) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    Crop crop;
    crop.x = std::max(0, left - Margin);
    crop.y = std::max(0, top - Margin);
    crop.width = std::min(frame.Width(), right + 1 + Margin) - crop.x;
    crop.height = std::min(frame.Height(), bottom + 1 + Margin) - crop.y;
    return crop;
}

// Paints the frame over the whole screen, then keeps only the moth and where it sits.
Crop PaintFrame(int frame, const std::filesystem::path& file) {
    Sheet sheet(FrameWidth, FrameHeight);
    const MothPose pose = PoseAt(frame);
    const double resting = std::clamp((frame - SettleFrame) / 3.0, 0.0, 1.0);
    if (resting > 0.0) {
        DrawShadow(sheet, pose, resting);
    } else if (frame > 0) {
        DrawMoth(sheet, PoseAt(frame - 1), 0.16);
    }
    DrawMoth(sheet, pose);
    const Crop crop = InkedArea(sheet);
    art::PictureSurface cut(crop.width, crop.height);
    cairo_set_source_surface(cut.Cr(), sheet.Surface(), -crop.x, -crop.y);
    cairo_set_operator(cut.Cr(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cut.Cr());
    cut.Save(file);
    return crop;
}

std::string FrameName(int frame) {
    std::string number = std::to_string(frame);
    return "TitleMenu/Moth/" + std::string(2 - std::min<std::size_t>(2, number.size()), '0') +
           number;
}

}  // namespace

void PaintMothFlipBook(const std::filesystem::path& pack) {
    std::ofstream settings(pack / "TitleMothAnimation.json");
    settings << "{\n  \"frames\": [\n";
    std::vector<Crop> crops;
    for (int frame = 0; frame < FrameCount; ++frame) {
        crops.push_back(PaintFrame(frame, pack / (FrameName(frame) + ".png")));
        settings << "    \"" << FrameName(frame) << "\"" << (frame + 1 < FrameCount ? ",\n" : "\n");
    }
    settings << "  ],\n  \"frameWidth\": " << FrameWidth << ",\n  \"frameHeight\": " << FrameHeight
             << ",\n  \"placements\": [\n";
    for (std::size_t frame = 0; frame < crops.size(); ++frame) {
        const Crop& crop = crops[frame];
        settings << "    {\"x\": " << crop.x << ", \"y\": " << crop.y
                 << ", \"width\": " << crop.width << ", \"height\": " << crop.height << "}"
                 << (frame + 1 < crops.size() ? ",\n" : "\n");
    }
    settings << "  ],\n  \"framesPerSecond\": " << FramesPerSecond << "\n}\n";
    if (!settings) {
        throw std::runtime_error("cannot write TitleMothAnimation.json");
    }
}

}  // namespace qm::titleart
