/*
 * Checks how the reading settings turn a text speed into characters per second and how they pass
 * through the stored preferences. Attach links the settings to a Preferences object and takes over
 * what it holds; the setters take a flag that decides whether the new choice is stored too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Preferences.h"
#include "session/ReadingSettings.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

TEST(ReadingSettingsTest, EachSpeedScalesTheAuthoredRevealAndTheStepsGoRound) {
    test::TemporaryDirectory directory;
    Preferences preferences(directory.Path() / "preferences.json");
    ReadingSettings settings;
    settings.Attach(preferences);
    // The four steps give 1, 2, 0 and 0.5 times the authored 40. The loop steps once more after
    // the fifth check, so the stored number ends at 1, one past the default.
    const std::vector<float> speeds = {40.0f, 80.0f, 0.0f, 20.0f, 40.0f};
    for (const float expected : speeds) {
        EXPECT_EQ(settings.CharactersPerSecond(40.0f), expected);
        settings.NextTextSpeed(true);
    }
    EXPECT_EQ(preferences.GetFloat(ReadingSettings::TextSpeedKey, -1.0f), 1.0f);
}

TEST(ReadingSettingsTest, StoredChoicesAreReadOnceAndOddValuesKeepTheDefaults) {
    test::TemporaryDirectory directory;
    Preferences preferences(directory.Path() / "preferences.json");
    preferences.SetFloat(ReadingSettings::TextSpeedKey, 3.0f);
    preferences.SetFloat(ReadingSettings::ReducedMotionKey, 1.0f);
    ReadingSettings settings;
    settings.Attach(preferences);
    EXPECT_EQ(settings.Speed(), ReadingSettings::TextSpeed::Slower);
    EXPECT_TRUE(settings.ReducedMotion());
    settings.ToggleReducedMotion(false);
    settings.Attach(preferences);
    EXPECT_FALSE(settings.ReducedMotion()) << "a second stage's start keeps what is held";
    EXPECT_EQ(preferences.GetFloat(ReadingSettings::ReducedMotionKey, 0.0f), 1.0f) << "not stored";

    // Both numbers lie outside the stored steps 0 to 3.
    for (const float odd : {-1.0f, 9.0f}) {
        Preferences strange(directory.Path() / "strange.json");
        strange.SetFloat(ReadingSettings::TextSpeedKey, odd);
        ReadingSettings fresh;
        fresh.Attach(strange);
        EXPECT_EQ(fresh.Speed(), ReadingSettings::TextSpeed::Default) << odd;
    }
}

}  // namespace
}  // namespace qm
