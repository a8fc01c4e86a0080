// The moth from the specimen case is the title's moth: wings spread flat, or drawn in close.
#include "Items.h"
#include "Moth.h"

namespace qm::items {

void PaintMoths(const std::filesystem::path& out) {
    for (const auto& [name, openness] : {std::pair{"飞蛾-展开.png", 1.0}, {"飞蛾-闭.png", 0.3}}) {
        const titleart::Sheet sheet(512, 512);
        titleart::DrawMoth(sheet, {256, 280, 0, 230, openness, 0});
        sheet.Save(out / name);
    }
}

}  // namespace qm::items
