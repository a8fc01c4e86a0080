#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <string>

#include "support/AudioTestEngine.h"
#include "support/ClipFolder.h"
#include "support/TestSupport.h"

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
    EXPECT_EQ(problem, "") << "a whole file is not damaged";
}

// A file cut short plays as far as it goes, and says it is damaged.
TEST_F(AudioClipTest, AnOggFileCutShortPlaysWhatItHasAndSaysSo) {
    const std::string whole = test::ReadFileText(clips_.Path("tone-mono-22050.ogg"));
    const test::TemporaryDirectory folder;
    const auto cut = folder.Path() / "cut.ogg";
    test::WriteFileText(cut, whole.substr(0, whole.size() - 200));
    std::string problem;
    const auto clip = AudioClip::Load(cut, problem);
    ASSERT_NE(clip, nullptr) << problem;
    EXPECT_LT(clip->Seconds(), 1.0);
    EXPECT_EQ(problem, "it ends before its last page, cut short");
}

INSTANTIATE_TEST_SUITE_P(Files, AudioClipTest,
                         ::testing::Values(SoundFile{"tone-mono-22050.ogg", true},
                                           SoundFile{"tone.wav", true},
                                           SoundFile{"corrupt.ogg", false},
                                           SoundFile{"corrupt.mp4", false},
                                           SoundFile{"missing.ogg", false}));

}  // namespace
}  // namespace qm
