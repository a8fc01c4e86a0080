// "DesignLabelBounds": where the storyboard paintings of the pack carry their captions.
#include <fstream>
#include <stdexcept>

#include "Painters.h"

namespace qm::titleart {

void WriteCaptionRecords(const std::filesystem::path& pack,
                         const std::vector<CaptionRecord>& records) {
    // Opening creates the file but not its folder, so the pack directory must already exist.
    std::ofstream file(pack / "DesignLabelBounds.json");
    file << "{\n  \"labels\": [\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const CaptionRecord& r = records[i];
        // A comma follows each record but the last, and an empty list still closes as a valid
        // array.
        file << "    {\"texture\": \"" << r.texture << "\", \"width\": " << r.width
             << ", \"height\": " << r.height << ", \"right\": " << r.right
             << ", \"bottom\": " << r.bottom << "}" << (i + 1 < records.size() ? ",\n" : "\n");
    }
    file << "  ]\n}\n";
    // Stream failures stick, so this also catches a failed open.
    if (!file) {
        throw std::runtime_error("cannot write DesignLabelBounds.json");
    }
}

}  // namespace qm::titleart
