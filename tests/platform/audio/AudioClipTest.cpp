#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <string>

#include "support/AudioTestEngine.h"
#include "support/ClipFolder.h"

namespace qm {
namespace {

struct SoundFile {
    const char* name;
    bool decodes;
};

class AudioClipTest : public ::testing::TestWithParam<SoundFile> {
protected:
    test::AudioTestEngine engine_;  // clips are in the open device's format
    test::ClipFolder clips_{"one-second"};
};

// A one-second tone lasts one second at the device's rate and channels, however it was
// stored; a file that only starts like Ogg is refused with a reason.
TEST_P(AudioClipTest, DecodesToTheDeviceFormatOrSaysWhyNot) {
    std::string problem;
    const auto clip = AudioClip::Load(clips_.Path(GetParam().name), problem);
    if (!GetParam().decodes) {
        EXPECT_EQ(clip, nullptr);
        EXPECT_FALSE(problem.empty());
        return;
    }
    ASSERT_NE(clip, nullptr) << problem;
    EXPECT_NEAR(clip->Seconds(), 1.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Files, AudioClipTest,
                         ::testing::Values(SoundFile{"tone-mono-22050.ogg", true},
                                           SoundFile{"tone.wav", true},
                                           SoundFile{"corrupt.ogg", false},
                                           SoundFile{"corrupt.mp4", false},
                                           SoundFile{"missing.ogg", false}));

}  // namespace
}  // namespace qm
