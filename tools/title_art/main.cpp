// Paints the title artwork, the moth flip-book and the interface pictures into the generated
// pack: title_art PACK_DIR
#include <exception>
#include <filesystem>
#include <iostream>

#include "Painters.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: title_art PACK_DIR\n";
        return 2;
    }
    try {
        const std::filesystem::path pack = argv[1];
        using namespace qm::titleart;
        const CaptionRecord background = PaintTitleBackground(pack);
        PaintTitleLettering(pack);
        PaintMenuEntries(pack);
        PaintMothFlipBook(pack);
        PaintInterfacePictures(pack);
        WriteCaptionRecords(pack, {background});
    } catch (const std::exception& error) {
        std::cerr << "title_art: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
