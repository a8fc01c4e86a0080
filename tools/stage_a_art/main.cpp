// Paints the first stage's pictures: stage_a_art OUTPUT_DIR DEFINITION_JSON
#include <exception>
#include <iostream>

#include "Pictures.h"
#include "RoomLayout.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: stage_a_art OUTPUT_DIR DEFINITION_JSON\n";
        return 2;
    }
    // Exit code 2 means a wrong argument count, and 1 means a standard exception raised while
    // loading or painting. Nothing is rolled back, so folders finished before a failure keep their
    // pictures.
    try {
        const std::filesystem::path out = argv[1];
        // Built before the first painter runs, so an exception from it ends the program before any
        // picture is painted.
        const qm::art::RoomLayout layout(argv[2]);
        qm::art::PaintNumberLock(out / "NumberLock");
        qm::art::PaintBookcaseTiles(out / "Bookcase");
        qm::art::PaintRug(out / "Rug");
        qm::art::PaintBedside(out / "Bedside");
        qm::art::PaintLilies(out / "Lilies");
        qm::art::PaintRoomViews(out / "Views");
        qm::art::PaintFrontView(out / "Views", layout);
    } catch (const std::exception& error) {
        std::cerr << "stage_a_art: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
