/*
 * Keeps the reading choices in memory, steps through them and writes them to the preferences when
 * asked. Attach loads the stored values; after that, each change updates the field first and then
 * goes through Store. Choices wraps the same stepping methods as callbacks for the settings panel.
 * The language is kept by the engine rather than here.
 */
#include "session/ReadingSettings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "platform/Translations.h"

namespace qm {
namespace {

constexpr int SpeedCount = 4;

struct SpeedLook {
    ReadingSettings::TextSpeed speed;
    float factor;  // of the authored speed; 0 for at once
    const char* name;
};

// The rows must follow the order of TextSpeed, because LookOf uses the enum's number as the index.
constexpr std::array<SpeedLook, SpeedCount> Speeds{{
    {ReadingSettings::TextSpeed::Default, 1.0f, "默认"},
    {ReadingSettings::TextSpeed::Faster, 2.0f, "较快"},
    {ReadingSettings::TextSpeed::Instant, 0.0f, "即时"},
    {ReadingSettings::TextSpeed::Slower, 0.5f, "较慢"},
}};

const SpeedLook& LookOf(ReadingSettings::TextSpeed speed) {
    return Speeds[static_cast<std::size_t>(speed)];
}

// Each language's name in itself.
const char* LanguageName(const std::string& language) {
    return language == Translations::English ? "English" : "中文";
}

}  // namespace

void ReadingSettings::Attach(Preferences& preferences) {
    // Only the first call loads, so a later stage does not overwrite choices made since.
    if (preferences_ != nullptr) {
        return;
    }
    preferences_ = &preferences;
    // The speed is stored as a float, so it is rounded to a whole number and range-checked before
    // the cast.
    const long stored = std::lround(preferences.GetFloat(TextSpeedKey, 0.0f));
    speed_ =
        stored >= 0 && stored < SpeedCount ? static_cast<TextSpeed>(stored) : TextSpeed::Default;
    reducedMotion_ = preferences.GetFloat(ReducedMotionKey, 0.0f) != 0.0f;
}

// An authored 30 gives 60 for Faster, 15 for Slower and 0 for Instant.
float ReadingSettings::CharactersPerSecond(float authored) const {
    return authored * LookOf(speed_).factor;
}

void ReadingSettings::NextTextSpeed(bool store) {
    // Wraps after the last entry: Slower is 3, and (3 + 1) % 4 = 0 is Default.
    speed_ = static_cast<TextSpeed>((static_cast<int>(speed_) + 1) % SpeedCount);
    Store(TextSpeedKey, static_cast<float>(speed_), store);
}

void ReadingSettings::ToggleReducedMotion(bool store) {
    reducedMotion_ = !reducedMotion_;
    Store(ReducedMotionKey, reducedMotion_ ? 1.0f : 0.0f, store);
}

void ReadingSettings::NextLanguage(Engine& engine, bool store) {
    const std::vector<std::string>& languages = Translations::Languages();
    const auto current = std::find(languages.begin(), languages.end(), engine.Texts().Language());
    // A current language missing from the list starts again at the first; the last one wraps round
    // to it.
    const std::size_t next =
        current == languages.end() ? 0 : (current - languages.begin() + 1) % languages.size();
    engine.SetLanguage(languages[next], store);
}

void ReadingSettings::Store(const char* key, float value, bool store) {
    // Before Attach there is nowhere to write, so the choice lives only in memory.
    if (store && preferences_ != nullptr) {
        preferences_->SetFloat(key, value);
        preferences_->Flush();
    }
}

// The labels and values are fixed when the rows are built, so a caller must ask again after a
// change. The callbacks hold this object and the engine by reference, so both must outlive them.
std::vector<ReadingSettings::Choice> ReadingSettings::Choices(Engine& engine, bool store,
                                                              std::function<void()> changed) {
    Translations& texts = engine.Texts();
    // Runs the change before `changed`, so a redraw from there sees the new value.
    const auto then = [changed](std::function<void()> change) {
        return [change = std::move(change), changed] {
            change();
            changed();
        };
    };
    return {
        {"Language", "Language Label", texts.Translate("语言 / Language"),
         LanguageName(texts.Language()), then([&engine, store] { NextLanguage(engine, store); })},
        {"TextSpeed", "Text Speed Label", texts.Translate("文字速度"),
         texts.Translate(LookOf(speed_).name), then([this, store] { NextTextSpeed(store); })},
        {"ReducedMotion", "Reduced Motion Label", texts.Translate("减少动态"),
         texts.Translate(reducedMotion_ ? "开" : "关"),
         then([this, store] { ToggleReducedMotion(store); })},
    };
}

}  // namespace qm
