#pragma once

#include <functional>
#include <string>

#include "content/StoryVocabulary.h"

namespace qm {

class Engine;

// The menu side both stages share: the open panel and the one its back button returns to, the
// notice a save leaves, the two volumes with their preferences, and the ways out of the app.
// The stage says how to redraw after a panel change and how to write its save slot.
class StageMenu {
public:
    static constexpr const char* MusicVolumeKey = "Quillmere.Volume";
    static constexpr const char* EffectsVolumeKey = "Quillmere.EffectsVolume";
    static constexpr const char* HotspotHintKey = "Quillmere.HotspotHint";
    static constexpr const char* SavedNotice = "进度已保存，可在主页的回放存档中读取";
    static constexpr const char* VerifyNotice = "验证模式不会写入玩家存档";

    struct Hooks {
        // Draws the panel after every change.
        std::function<void()> redraw;
        // The stage's own save; true when a slot was written.
        std::function<bool()> save;
        // Called with each new effects volume, for players outside the audio engine.
        std::function<void(float)> effectsVolumeChanged;
    };

    StageMenu() = default;
    // Writes volumes the player left unwritten.
    ~StageMenu();
    StageMenu(const StageMenu&) = delete;
    StageMenu& operator=(const StageMenu&) = delete;

    // Reads the stored volumes; without persistence nothing is written back.
    void Attach(Engine& engine, bool persistenceEnabled, Hooks hooks);

    MenuPanel Panel() const { return panel_; }
    bool MenuOpen() const { return panel_ != MenuPanel::None; }
    const std::string& MenuNotice() const { return menuNotice_; }
    float MusicVolume() const { return musicVolume_; }
    float EffectsVolume() const { return effectsVolume_; }
    bool PersistenceEnabled() const { return persistenceEnabled_; }
    // The hotspot hint's setting; the hint itself never shows over a menu.
    bool HotspotHintSetting() const { return hotspotHint_; }
    bool HotspotHintAllowed() const { return hotspotHint_ && !MenuOpen(); }
    // Flips the setting, stores it and redraws the panel.
    void ToggleHotspotHint();

    void ShowPanel(MenuPanel panel);
    // Shows a confirmation or notice whose back button returns to `returnTo`.
    void ShowPanel(MenuPanel panel, MenuPanel returnTo);
    // The panel changes without a redraw: the caller rebuilds the whole screen.
    void SetPanel(MenuPanel panel);
    void ShowReturnPanel();
    void ToggleMenu();
    void OpenSettings(MenuPanel returnTo);
    void SetNotice(std::string notice) { menuNotice_ = std::move(notice); }

    // Runs `write` as a save: the verify notice without persistence, else the saved notice, or,
    // when it throws, a warning that starts with `warningPrefix` and the notice that says what
    // stopped the save (StorageNotice).
    bool WriteSave(const std::string& warningPrefix, const std::function<void()>& write);
    void SaveFromMenu();
    void SaveAndExit();
    void QuitApplication();

    // A slider drag sets a volume many times; the preferences file is written once, when the
    // settings close, the app goes to the background or quits, or the stage ends.
    void SetVolume(float value);
    void SetEffectsVolume(float value);
    void WritePreferences();
    // Both volumes into the audio engine, as a stage does before its first frame.
    void PushVolumes() const;

private:
    void StorePreference(const char* key, float value);

    Engine* engine_ = nullptr;
    Hooks hooks_;
    bool persistenceEnabled_ = true;
    MenuPanel panel_ = MenuPanel::None;
    MenuPanel returnPanel_ = MenuPanel::None;
    std::string menuNotice_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool hotspotHint_ = true;
};

}  // namespace qm
