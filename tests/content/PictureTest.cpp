/*
 * Checks that a Picture is a mere path until Resolve loads its texture, and that empty or unknown
 * paths resolve to null.
 */
#include <gtest/gtest.h>

#include "platform/Picture.h"
#include "platform/Resources.h"
#include "platform/Texture.h"

namespace qm {
namespace {

TEST(PictureTest, ResolvesThroughTheResourcesOnlyWhenAsked) {
    Resources resources({std::filesystem::path(QUILLMERE_TEST_FIXTURES) / "content"});
    const Picture dot("Art/Dot");
    EXPECT_FALSE(resources.IsLoaded("Art/Dot"));

    const std::shared_ptr<Texture> texture = dot.Resolve(resources);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    // Shared pointers compare by address, so this demands the same texture object, not an equal
    // copy.
    EXPECT_EQ(dot.Resolve(resources), texture);

    EXPECT_EQ(Picture().Resolve(resources), nullptr);
    EXPECT_EQ(Picture("Art/Missing").Resolve(resources), nullptr);
    EXPECT_EQ(Picture("Art/Dot"), dot);
    EXPECT_NE(Picture("Art/Other"), dot);
}

}  // namespace
}  // namespace qm
