// The moth's flight over the title: it drops in from the dark above, circles the candle once
// and settles on the wall beside it, wings spread. The last frame stays on screen after the
// intro, so it is a finished picture of its own.
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Moth.h"
#include "Painters.h"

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

void PaintFrame(int frame, const std::filesystem::path& file) {
    Sheet sheet(FrameWidth, FrameHeight);
    const MothPose pose = PoseAt(frame);
    const double resting = std::clamp((frame - SettleFrame) / 3.0, 0.0, 1.0);
    if (resting > 0.0) {
        DrawShadow(sheet, pose, resting);
    } else if (frame > 0) {
        DrawMoth(sheet, PoseAt(frame - 1), 0.16);
    }
    DrawMoth(sheet, pose);
    sheet.Save(file);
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
    for (int frame = 0; frame < FrameCount; ++frame) {
        PaintFrame(frame, pack / (FrameName(frame) + ".png"));
        settings << "    \"" << FrameName(frame) << "\"" << (frame + 1 < FrameCount ? ",\n" : "\n");
    }
    settings << "  ],\n  \"framesPerSecond\": " << FramesPerSecond << "\n}\n";
    if (!settings) {
        throw std::runtime_error("cannot write TitleMothAnimation.json");
    }
}

}  // namespace qm::titleart
