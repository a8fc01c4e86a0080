#pragma once

// What the painters leave beside their pictures for the tests: where each object's look shows
// on every picture (and which pixels of it), and where every text was written.
#include <filesystem>
#include <string>
#include <vector>

#include "Layers.h"
#include "PictureText.h"

namespace qm::stageb {

struct PictureRecord {
    // The picture's resource path, as the game loads it ("BStage/Pages/93").
    std::string picture;
    std::vector<Appearance> looks;
    std::vector<WrittenText> texts;
    // A dark room's picture, where nothing is there to be read.
    bool dark = false;
};

// Writes `Looks-<tool>.json` into the folder, and each look's mask as a PNG beside it.
void WriteArtRecord(const std::filesystem::path& folder, const std::string& tool,
                    const std::vector<PictureRecord>& pictures);

}  // namespace qm::stageb
