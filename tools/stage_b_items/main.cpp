// Paints the second stage's item pictures: stage_b_items OUTPUT_DIR
#include <iostream>

#include "Items.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: stage_b_items OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    qm::items::PaintHardware(out);
    qm::items::PaintGlassware(out);
    qm::items::PaintLights(out);
    qm::items::PaintMoths(out);
    return 0;
}
