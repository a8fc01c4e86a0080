#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qm {

class Engine;
class Preferences;

// How the player reads: the language, how fast sentences appear, and whether the title's moth
// flies (and anything else that moves the screen by itself). The game session keeps one for
// both stages; the first stage to start reads the stored choices.
class ReadingSettings {
public:
    static constexpr const char* TextSpeedKey = "Quillmere.TextSpeed";
    static constexpr const char* ReducedMotionKey = "Quillmere.ReducedMotion";

    // In the order the settings step through them; the preference keeps the place.
    enum class TextSpeed { Default, Faster, Instant, Slower };

    // One row of the settings panel: its element names, its label and its value in the
    // player's language, and what a tap on the value does.
    struct Choice {
        const char* name;
        const char* labelName;
        std::string label;
        std::string value;
        std::function<void()> next;
    };

    void Attach(Preferences& preferences);

    TextSpeed Speed() const { return speed_; }
    bool ReducedMotion() const { return reducedMotion_; }
    // The authored reveal speed at the player's pace; 0, which shows a sentence at once, for
    // instant.
    float CharactersPerSecond(float authored) const;

    // Each stores the choice at once unless `store` is off (a stage's verification run).
    void NextTextSpeed(bool store);
    void ToggleReducedMotion(bool store);
    static void NextLanguage(Engine& engine, bool store);

    // The panel's rows: language, text speed, reduced motion. `changed` runs after a tap has
    // changed the choice.
    std::vector<Choice> Choices(Engine& engine, bool store, std::function<void()> changed);

private:
    void Store(const char* key, float value, bool store);

    Preferences* preferences_ = nullptr;
    TextSpeed speed_ = TextSpeed::Default;
    bool reducedMotion_ = false;
};

}  // namespace qm
