// The pack keeps opaque pictures as JPEG. Set against the same pages painted without loss, a
// sample of them must keep at least 40 dB PSNR, as the game decodes them: whole, and at the
// levels a smaller window draws them (where the JPEG is reduced in its decoder, the lossless
// page by sampling it as a GPU would).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Resources.h"
#include "platform/Texture.h"

namespace qm {
namespace {

// Over the colour channels; the alpha of an opaque picture is 255 in both.
double PeakSignalToNoise(const Texture& picture, const Texture& reference) {
    const auto& a = picture.Pixels();
    const auto& b = reference.Pixels();
    double squares = 0.0;
    for (std::size_t index = 0; index < a.size(); ++index) {
        if (index % 4 != 3) {
            const double difference = static_cast<double>(a[index]) - static_cast<double>(b[index]);
            squares += difference * difference;
        }
    }
    const double mean = squares / (static_cast<double>(a.size()) * 0.75);
    return mean == 0.0 ? INFINITY : 10.0 * std::log10(255.0 * 255.0 / mean);
}

TEST(PackFidelityTest, OpaquePagesStayWithinFortyDecibelsOfTheirLosslessForm) {
    const Resources pack({QUILLMERE_DEFAULT_GENERATED_DIR});
    const Resources lossless({std::filesystem::path(QUILLMERE_LOSSLESS_PAGES).parent_path()});
    // Rooms, close-ups, the darkened living room and the noisiest storyboard drawings.
    for (const std::string page : {"38", "47", "64", "87", "101", "115", "140", "149", "154",
                                   "Living2CandleLit", "MatchesFloorBase"}) {
        const auto packed = pack.Resolve("BStage/Pages/" + page, ResourceKind::Texture);
        const auto original = lossless.Resolve("lossless-pages/" + page, ResourceKind::Texture);
        ASSERT_TRUE(packed && original) << page;
        EXPECT_EQ(packed->extension(), ".jpg") << page;
        EXPECT_EQ(original->extension(), ".png") << page;
        // 1920x1080, 1280x720, 960x540, 640x360 and 480x270 windows.
        for (const float level : {1.0f, 2.0f / 3.0f, 0.5f, 1.0f / 3.0f, 0.25f}) {
            SCOPED_TRACE(page + " at " + std::to_string(level));
            const std::shared_ptr<Texture> decoded = Resources::DecodeImage(*packed, page, level);
            const std::shared_ptr<Texture> reference =
                Resources::DecodeImage(*original, page, level);
            ASSERT_TRUE(decoded && reference);
            ASSERT_EQ(decoded->Width(), reference->Width());
            ASSERT_EQ(decoded->Height(), reference->Height());
            EXPECT_GE(PeakSignalToNoise(*decoded, *reference), 40.0);
        }
    }
}

}  // namespace
}  // namespace qm
