/*
 * Runs the shared menu's panels, saves and settings, calling back to the stage through Hooks.
 * Panel changes go through SetPanel, which writes the preferences when the settings are left, and
 * ShowPanel adds the redraw. Volume changes reach the audio engine at once but are only staged in
 * the preferences until WritePreferences flushes them. Attach must come before anything that uses
 * the engine or the hooks.
 */
#include "session/StageMenu.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "audio/AudioVolumeSettings.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "session/StorageNotice.h"

namespace qm {

namespace {

// A missing value means full volume, and a stored one outside 0 to 1 is clamped.
float StoredVolume(const Preferences& preferences, const char* key) {
    return std::clamp(preferences.GetFloat(key, 1.0f), 0.0f, 1.0f);
}

}  // namespace

// Does nothing if Attach was never called. Otherwise, with persistence on, the engine must still
// exist here.
StageMenu::~StageMenu() {
    WritePreferences();
}

// `redraw` and `save` are called without a check, so they must be set; `effectsVolumeChanged` may
// be empty.
void StageMenu::Attach(Engine& engine, bool persistenceEnabled, Hooks hooks) {
    engine_ = &engine;
    persistenceEnabled_ = persistenceEnabled;
    hooks_ = std::move(hooks);
    musicVolume_ = StoredVolume(engine.Prefs(), MusicVolumeKey);
    effectsVolume_ = StoredVolume(engine.Prefs(), EffectsVolumeKey);
    hotspotHint_ = engine.Prefs().GetFloat(HotspotHintKey, 1.0f) != 0.0f;
}

void StageMenu::ToggleHotspotHint() {
    hotspotHint_ = !hotspotHint_;
    StorePreference(HotspotHintKey, hotspotHint_ ? 1.0f : 0.0f);
    // Written at once, unlike the volumes, because a toggle is a single change.
    WritePreferences();
    hooks_.redraw();
}

void StageMenu::ShowPanel(MenuPanel panel) {
    SetPanel(panel);
    hooks_.redraw();
}

void StageMenu::SetPanel(MenuPanel panel) {
    // Only leaving the settings triggers the write; showing them again while they are open does
    // not.
    if (panel_ == MenuPanel::Settings && panel != MenuPanel::Settings) {
        WritePreferences();
    }
    panel_ = panel;
}

void StageMenu::ShowPanel(MenuPanel panel, MenuPanel returnTo) {
    returnPanel_ = returnTo;
    ShowPanel(panel);
}

void StageMenu::ShowReturnPanel() {
    ShowPanel(returnPanel_);
}

void StageMenu::ToggleMenu() {
    ShowPanel(MenuOpen() ? MenuPanel::None : MenuPanel::Pause);
}

void StageMenu::OpenSettings(MenuPanel returnTo) {
    ShowPanel(MenuPanel::Settings, returnTo);
}

// Reports through menuNotice_ and the result, without opening a panel. Only exceptions derived
// from std::exception are turned into a notice; others pass through to the caller.
bool StageMenu::WriteSave(const std::string& warningPrefix, const std::function<void()>& write) {
    if (!persistenceEnabled_) {
        menuNotice_ = VerifyNotice;
        return false;
    }
    try {
        write();
    } catch (const std::exception& error) {
        Log::Warning(warningPrefix + error.what());
        menuNotice_ = StorageNotice::ForSave(error);
        return false;
    }
    menuNotice_ = SavedNotice;
    return true;
}

void StageMenu::SaveFromMenu() {
    // The result is not needed: success and failure both lead to the notice panel, which goes back
    // to the pause menu.
    hooks_.save();
    ShowPanel(MenuPanel::Notice, MenuPanel::Pause);
}

// A failed save shows its notice, whose back button returns to the exit confirmation.
void StageMenu::SaveAndExit() {
    // Quits only after a successful save, so a failure leaves the game running.
    if (hooks_.save()) {
        QuitApplication();
        return;
    }
    ShowPanel(MenuPanel::Notice, MenuPanel::ConfirmExit);
}

void StageMenu::QuitApplication() {
    // Flushes before asking the engine to quit, so a volume changed just before is kept.
    WritePreferences();
    engine_->Quit();
}

void StageMenu::SetVolume(float value) {
    musicVolume_ = std::clamp(value, 0.0f, 1.0f);
    AudioVolumeSettings::SetMusic(engine_->Audio(), musicVolume_);
    StorePreference(MusicVolumeKey, musicVolume_);
}

void StageMenu::SetEffectsVolume(float value) {
    effectsVolume_ = std::clamp(value, 0.0f, 1.0f);
    AudioVolumeSettings::SetEffects(engine_->Audio(), effectsVolume_);
    // Passes on the clamped value, the same one the audio engine received.
    if (hooks_.effectsVolumeChanged) {
        hooks_.effectsVolumeChanged(effectsVolume_);
    }
    StorePreference(EffectsVolumeKey, effectsVolume_);
}

void StageMenu::PushVolumes() const {
    AudioVolumeSettings::Apply(engine_->Audio(), musicVolume_, effectsVolume_);
}

// Stages the value without flushing, which keeps a slider drag from writing the file at every
// step.
void StageMenu::StorePreference(const char* key, float value) {
    if (!persistenceEnabled_) {
        return;
    }
    engine_->Prefs().SetFloat(key, value);
}

// Preferences write only what changed, so this costs nothing when nothing moved.
void StageMenu::WritePreferences() {
    if (engine_ != nullptr && persistenceEnabled_) {
        engine_->Prefs().Flush();
    }
}

}  // namespace qm
