// Paints the first stage's placeholder pictures: stage_a_art OUTPUT_DIR
#include <iostream>

#include "Pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: stage_a_art OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    qm::art::PaintNumberLock(out / "NumberLock");
    qm::art::PaintBookcaseTiles(out / "Bookcase");
    qm::art::PaintRug(out / "Rug");
    qm::art::PaintBedside(out / "Bedside");
    qm::art::PaintLilies(out / "Lilies");
    qm::art::PaintRoomViews(out / "Views");
    return 0;
}
