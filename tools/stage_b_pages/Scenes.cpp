// The rooms behind the objects: papered walls over a walnut wainscot, and a floor of boards
// running away from the viewer. Everything is laid in the room's own pixels, so a close-up
// magnifies the very wall and floor of its overview.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Materials.h"
#include "PageKit.h"

namespace qm::pages {

namespace {

namespace S = stageb;
using S::Hex;

struct Paper {
    Rgb ground;
    Rgb motif;
};

Paper PaperOf(Scene scene) {
    switch (scene) {
        case Scene::LivingRoom:
            return {Hex("#7f8a66"), Hex("#9aa47c")};
        case Scene::Study:
            return {Hex("#8a3a30"), Hex("#a85a46")};
        default:
            return {Hex("#c4ad8c"), Hex("#d8c4a2")};
    }
}

// One damask motif: a pointed oval with a leaf on either side.
void Motif(cairo_t* cr, double x, double y, double size) {
    cairo_move_to(cr, x, y - size);
    cairo_curve_to(cr, x + size * 0.45, y - size * 0.4, x + size * 0.45, y + size * 0.4, x,
                   y + size);
    cairo_curve_to(cr, x - size * 0.45, y + size * 0.4, x - size * 0.45, y - size * 0.4, x,
                   y - size);
    cairo_close_path(cr);
    for (const double side : {-1.0, 1.0}) {
        S::Ellipse(cr, x + side * size * 0.6, y + size * 0.15, size * 0.22, size * 0.4);
    }
}

void Wall(cairo_t* cr, const Px& v, double floor, const Paper& paper, S::Random& random) {
    const double rail = floor - 175;
    cairo_rectangle(cr, v.x, v.y, v.w, rail - v.y);
    S::FillLinear(cr, 0, std::min(v.y, 0.0), 0, rail,
                  {{0.0, paper.ground.Scaled(0.9)}, {1.0, paper.ground}});
    // Damask in rows, a stripe between the columns.
    constexpr double StepX = 96;
    constexpr double StepY = 110;
    for (double x = std::floor(v.x / StepX) * StepX; x < v.Right() + StepX; x += StepX) {
        cairo_rectangle(cr, x + StepX * 0.5 - 1.5, v.y, 3, rail - v.y);
        S::Fill(cr, paper.motif.WithAlpha(0.18));
        for (double y = std::floor(v.y / StepY) * StepY; y < rail; y += StepY) {
            const double shift =
                static_cast<int>(std::lround(y / StepY)) % 2 == 0 ? 0 : StepX * 0.5;
            Motif(cr, x + shift, y + StepY * 0.5, 17);
            S::Fill(cr, paper.motif.WithAlpha(0.32));
        }
    }
    // The paper's age: faint blotches of damp and sun, and a little grime low down. Each blotch
    // belongs to its place on the wall, so every view of the wall has the same ones.
    constexpr double Cell = 240;
    for (double x = std::floor(v.x / Cell) * Cell; x < v.Right() + Cell; x += Cell) {
        for (double y = std::floor(v.y / Cell) * Cell; y < rail + Cell; y += Cell) {
            S::Random spot(static_cast<std::uint32_t>(std::lround(x * 7.0 + y * 131.0 + 7)));
            const double radius = spot.Range(60, 200);
            cairo_save(cr);
            cairo_rectangle(cr, v.x, v.y, v.w, rail - v.y);
            cairo_clip(cr);
            S::Ellipse(cr, x + spot.Range(0, Cell), y + spot.Range(0, Cell), radius, radius * 0.8);
            S::FillRadial(cr, x + Cell * 0.5, y + Cell * 0.5, radius * 1.6,
                          {{0.0, Hex(spot.Next() < 0.5 ? "#000000" : "#fff4e0", 0.05)},
                           {1.0, Hex("#000000", 0.0)}});
            cairo_restore(cr);
        }
    }
    cairo_rectangle(cr, v.x, v.y, v.w, rail - v.y);
    S::FillLinear(cr, 0, rail - 260, 0, rail,
                  {{0.0, Hex("#000000", 0.0)}, {1.0, Hex("#2a1a0a", 0.18)}});
    // The wainscot: a chair rail, panels of walnut, the skirting.
    const Rgb walnut = S::palette::Walnut;
    cairo_rectangle(cr, v.x, rail, v.w, floor - rail);
    S::Fill(cr, walnut.Scaled(0.62));
    constexpr double PanelStep = 240;
    for (double x = std::floor(v.x / PanelStep) * PanelStep; x < v.Right(); x += PanelStep) {
        S::Panel(cr, {x + 22, rail + 28, PanelStep - 44, floor - rail - 70}, walnut.Scaled(0.72),
                 random, 5);
    }
    S::Wood(cr, {v.x - 10, rail - 12, v.w + 20, 16}, walnut.Scaled(1.15), random);
    S::Bevel(cr, {v.x - 10, rail - 12, v.w + 20, 16}, 3);
    S::Wood(cr, {v.x - 10, floor - 34, v.w + 20, 34}, walnut.Scaled(0.75), random);
    S::Bevel(cr, {v.x - 10, floor - 34, v.w + 20, 34}, 3);
}

void Floor(cairo_t* cr, const Px& v, double floor, S::Random& random) {
    if (v.Bottom() <= floor) {
        return;
    }
    const double bottom = v.Bottom() + 10;
    // Boards run towards a vanishing point high above the middle of the room.
    const double vx = 960;
    const double vy = floor - 900;
    const auto edge = [&](double k, double y) {
        const double nearX = k * 120.0;
        return vx + (nearX - vx) * (y - vy) / (1080 + 200 - vy);
    };
    // The boards whose strip crosses the visible part of the floor.
    const auto boardAt = [&](double x, double y) {
        return (vx + (x - vx) * (1080 + 200 - vy) / (y - vy)) / 120.0;
    };
    const int first =
        static_cast<int>(std::floor(std::min(boardAt(v.x, floor), boardAt(v.x, bottom)))) - 1;
    const int last = static_cast<int>(std::ceil(
                         std::max(boardAt(v.Right(), floor), boardAt(v.Right(), bottom)))) +
                     1;
    for (int k = first; k <= last; ++k) {
        const double x0 = edge(k, floor);
        const double x1 = edge(k + 1, floor);
        S::Random board(static_cast<std::uint32_t>(k * 7919 + 17));
        const Rgb tone =
            S::Mix(S::palette::FloorFar, S::palette::FloorNear, 0.35 + 0.3 * board.Next())
                .Scaled(0.9 + 0.2 * board.Next());
        cairo_move_to(cr, x0, floor);
        cairo_line_to(cr, x1, floor);
        cairo_line_to(cr, edge(k + 1, bottom), bottom);
        cairo_line_to(cr, edge(k, bottom), bottom);
        cairo_close_path(cr);
        S::FillLinear(cr, 0, floor, 0, bottom, {{0.0, tone.Scaled(0.7)}, {1.0, tone}});
        // Grain along the board and the seams where one board ends and the next begins.
        for (int streak = 0; streak < 5; ++streak) {
            const double t = 0.15 + 0.7 * board.Next();
            cairo_move_to(cr, x0 + (x1 - x0) * t, floor);
            cairo_line_to(cr, edge(k, bottom) + (edge(k + 1, bottom) - edge(k, bottom)) * t,
                          bottom);
            S::Stroke(cr, Hex("#1a0f08", 0.18), 0.8);
        }
        for (double depth = floor + 40 + board.Next() * 120; depth < bottom;
             depth += 150 + board.Next() * 160) {
            cairo_move_to(cr, edge(k, depth), depth);
            cairo_line_to(cr, edge(k + 1, depth), depth);
            S::Stroke(cr, Hex("#120a05", 0.55), 1.4);
        }
        cairo_move_to(cr, x0, floor);
        cairo_line_to(cr, edge(k, bottom), bottom);
        S::Stroke(cr, Hex("#0d0704", 0.8), 1.6);
    }
    (void)random;
    // The floor darkens under the wall.
    cairo_rectangle(cr, v.x, floor, v.w, 60);
    S::FillLinear(cr, 0, floor, 0, floor + 60,
                  {{0.0, Hex("#000000", 0.45)}, {1.0, Hex("#000000", 0.0)}});
}

void DresserTop(cairo_t* cr, const Px& v, S::Random& random) {
    S::Wood(cr, {v.x - 20, v.y - 20, v.w + 40, v.h + 40}, S::palette::Walnut.Scaled(1.1), random);
}

void Dawn(cairo_t* cr, const Px& v, S::Random& random) {
    cairo_rectangle(cr, v.x, v.y, v.w, 700 - v.y);
    S::FillLinear(cr, 0, 0, 0, 700, {{0.0, Hex("#1c2c4c")}, {1.0, Hex("#c99a72")}});
    cairo_rectangle(cr, v.x, 700, v.w, v.Bottom() - 700);
    S::FillLinear(cr, 0, 700, 0, 1080, {{0.0, Hex("#2b2430")}, {1.0, Hex("#0e0b10")}});
    for (int hill = 0; hill < 3; ++hill) {
        cairo_move_to(cr, v.x, v.Bottom());
        for (double x = v.x; x <= v.Right(); x += 40) {
            cairo_line_to(cr, x, 690 + hill * 60 + 40 * std::sin(x / (260 + hill * 90) + hill));
        }
        cairo_line_to(cr, v.Right(), v.Bottom());
        cairo_close_path(cr);
        S::Fill(cr, Hex("#140f18", 0.55 + hill * 0.15));
    }
    for (int star = 0; star < 40; ++star) {
        S::Ellipse(cr, random.Range(0, 1920), random.Range(0, 320), 1.6, 1.6);
        S::Fill(cr, Hex("#f4ead8", random.Range(0.2, 0.7)));
    }
}

}  // namespace

void PaintScene(const stageb::ArtCanvas& canvas, const Room& room, const Px& visible,
                stageb::Random& random) {
    cairo_t* cr = canvas.Cr();
    switch (room.scene) {
        case Scene::DresserTop:
            DresserTop(cr, visible, random);
            return;
        case Scene::Dawn:
            Dawn(cr, visible, random);
            return;
        default:
            Wall(cr, visible, room.floor, PaperOf(room.scene), random);
            Floor(cr, visible, room.floor, random);
    }
}

}  // namespace qm::pages
