// Paints the second stage's item pictures: stage_b_items OUTPUT_DIR [RECORD_DIR]
// Each is the object's own painter, the one every page uses, on a transparent square; beside
// the pictures, in RECORD_DIR when given, goes the record of where each look and text lies in them.
#include <iostream>
#include <string>
#include <vector>

#include "ArtRecord.h"
#include "Layers.h"
#include "Materials.h"

namespace {

using qm::stageb::Placed;
using qm::stageb::Thing;

struct Item {
    const char* name;
    // The object it is, named as the pages name it.
    const char* id;
    int size;
    Placed placed;
};

// Long things lie along the square's diagonal, from lower left to upper right.
constexpr double Diagonal = -0.785398163;

const std::vector<Item>& Items() {
    namespace S = qm::stageb;
    static const std::vector<Item> items{
        {"螺丝刀",
         "screwdriver",
         512,
         {Thing::Screwdriver, {16, 219, 480, 73}, S::Plain, S::Closed, {}, {}, Diagonal}},
        {"钥匙-卧室",
         "bedroomKey",
         512,
         {Thing::Key, {36, 138, 440, 236}, S::BedroomKey, S::Closed, {}, {}, Diagonal}},
        {"钥匙-书房",
         "studyKey",
         512,
         {Thing::Key, {36, 138, 440, 236}, S::StudyKey, S::Closed, {}, {}, Diagonal}},
        {"扳手",
         "wrench",
         512,
         {Thing::Wrench, {21, 193, 470, 125}, S::Plain, S::Closed, {}, {}, Diagonal}},
        {"接水壶-空", "pitcher", 512, {Thing::Pitcher, {56, 62, 400, 387}, S::Plain, S::Empty}},
        {"接水壶-半满",
         "pitcher",
         512,
         {Thing::Pitcher, {56, 62, 400, 387}, S::Plain, S::HalfFull}},
        {"接水壶-全满", "pitcher", 512, {Thing::Pitcher, {56, 62, 400, 387}, S::Plain, S::Full}},
        {"PitcherShowcase",
         "pitcher",
         1024,
         {Thing::Pitcher, {170, 160, 684, 662}, S::Plain, S::Empty}},
        {"针管-空",
         "syringe",
         512,
         {Thing::Syringe, {16, 214, 480, 84}, S::Plain, S::Empty, {}, {}, Diagonal}},
        {"针管-有水",
         "syringe",
         512,
         {Thing::Syringe, {16, 214, 480, 84}, S::Plain, S::Full, {}, {}, Diagonal}},
        {"蜡烛", "candle", 512, {Thing::Candle, {211, 31, 90, 450}}},
        {"火柴", "matches", 512, {Thing::Matchbox, {36, 101, 440, 310}}},
        {"飞蛾-展开", "moth", 512, {Thing::Moth, {16, 82, 480, 360}, S::Plain, S::WingsSpread}},
        {"飞蛾-闭", "moth", 512, {Thing::Moth, {16, 82, 480, 360}, S::Plain, S::WingsClosed}},
    };
    return items;
}

// The showcase lays the jug on a folded cloth.
void Cloth(cairo_t* cr) {
    namespace S = qm::stageb;
    cairo_move_to(cr, 80, 800);
    cairo_curve_to(cr, 360, 760, 660, 760, 940, 804);
    cairo_line_to(cr, 1000, 940);
    cairo_curve_to(cr, 660, 912, 360, 912, 24, 940);
    cairo_close_path(cr);
    S::FillLinear(cr, 0, 760, 0, 940,
                  {{0.0, S::Hex("#5e2f25")}, {0.5, S::Hex("#b9664f")}, {1.0, S::Hex("#4a221a")}},
                  true);
    S::Stroke(cr, S::palette::Outline, 6);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: stage_b_items OUTPUT_DIR [RECORD_DIR]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::vector<qm::stageb::PictureRecord> records;
    for (const Item& item : Items()) {
        const qm::art::ArtCanvas canvas(item.size, item.size);
        if (std::string(item.name) == "PitcherShowcase") {
            Cloth(canvas.Cr());
        }
        qm::stageb::LayeredPicture picture(canvas);
        picture.Paint(item.placed, item.id);
        canvas.Save(out / (std::string(item.name) + ".png"));
        records.push_back(
            {std::string("BStage/Items/") + item.name, picture.Appearances(), picture.Texts()});
    }
    if (argc == 3) {
        qm::stageb::WriteArtRecord(argv[2], "Items", records);
    }
    return 0;
}
