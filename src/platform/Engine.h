#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/EngineOptions.h"
#include "platform/EngineSystem.h"
#include "platform/FrameClock.h"
#include "platform/FrameStats.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/SequenceScheduler.h"
#include "platform/Translations.h"

namespace qm {

class AudioEngine;
class SdlSession;
class SdlWindow;

// Owns the window (or none), the clock, input, scenes, sequences, resources and preferences;
// the audio engine and the renderer are composed into it by whoever starts the game.
// One frame: input → updates → sequences → late updates → draw → end-of-frame waits →
// deferred destruction → a requested scene load.
class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, for code that has no object at hand; null when there is none.
    static Engine* Current();

    // Starts SDL; Start does it too when it has not been done. SDL must start before any worker
    // thread does: it may fork (D-Bus starting a session bus), and a child forked while another
    // thread holds a lock can hang, and the game waiting for it.
    bool StartSession(std::string& failure);
    // Opens the window unless headless. False with one English line when the game cannot run.
    bool Start(std::string& failure);
    // Start failed because there is no display to open a window on.
    bool NoDisplay() const { return noDisplay_; }
    // Runs frames until quit is requested or the frame limit is reached: 0, or 1 when the
    // screenshot of the options could not be written or the game could not go on (Fail).
    int Run();
    // Exactly one frame with this unscaled delta.
    void Step(double unscaledDelta);
    // With the paced option in a window, waits until the next frame is due; else returns at once.
    void PaceFrame();
    // The clock's real time at which the next frame has work: now after a presented frame, for
    // a redraw, a screenshot or a scene load, else the earliest that a behaviour, a sequence or
    // a system asks for (infinity: none but input and workers). A free-running window sleeps
    // until then; input and finished workers wake it.
    double NextWorkDue() const;

    bool Headless() const { return window_ == nullptr; }
    const EngineOptions& Options() const { return options_; }
    static bool CurrentHasFixedStep() {
        const Engine* engine = Current();
        return engine != nullptr && engine->options_.fixedStep.has_value();
    }
    // A fixed step says nothing about how long work takes, so frames then wait for the
    // workers (pictures, glyphs, the film) and runs repeat; a paced window does not, as a
    // player's window does not.
    static bool CurrentFramesWaitForWorkers() {
        const Engine* engine = Current();
        return CurrentHasFixedStep() && !(engine->options_.paced && !engine->Headless());
    }

    template <typename T = GameObject, typename... Args>
    T& CreateObject(std::string name, Args&&... args) {
        static_assert(std::is_base_of_v<GameObject, T>);
        auto object = std::make_unique<T>(*this, std::move(name), std::forward<Args>(args)...);
        T& result = *object;
        AdoptRoot(std::move(object));
        return result;
    }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // First active-or-not object with this name among the roots and their descendants.
    GameObject* FindObject(std::string_view name) const;

    // Services.
    const FrameClock& Clock() const { return clock_; }
    double UnscaledDeltaTime() const { return clock_.UnscaledDeltaTime(); }
    double RealtimeSinceStartup() const { return clock_.RealtimeSinceStartup(); }
    std::uint64_t FrameCount() const { return clock_.FrameCount(); }
    Input& GetInput() { return input_; }
    Screen& GetScreen() { return screen_; }
    SceneManager& Scenes() { return scenes_; }
    SequenceScheduler& Sequences() { return sequences_; }
    Resources& GetResources() { return resources_; }
    Preferences& Prefs() { return preferences_; }
    // The player's language and its texts.
    Translations& Texts() { return translations_; }
    // The settings' choice: used at once and, unless `store` is off, kept in the preferences.
    void SetLanguage(const std::string& language, bool store = true);
    // The event audio engine composed with UseAudio (AudioEngine::AddTo); its device opens in
    // Start(), silent when none can. Asking an engine that has none stops the program with an
    // error, since a sound played into nothing would hide the missing composition.
    AudioEngine& Audio();
    void UseAudio(AudioEngine& audio) { audio_ = &audio; }
    // Where the player's files live; empty when there is no usable folder, and saving is off.
    const std::filesystem::path& DataDirectory() const { return dataDirectory_; }
    const std::filesystem::path& AssetsDirectory() const { return assetsDirectory_; }
    const std::filesystem::path& GeneratedDirectory() const { return generatedDirectory_; }
    // The translators' PO files, one per language: "Locales" of the authored assets.
    std::filesystem::path LocalesDirectory() const { return assetsDirectory_ / "Locales"; }
    const std::vector<std::string>& CommandLineArguments() const { return options_.arguments; }
    bool HasArgument(std::string_view argument) const;

    // The player's own quit (a menu's exit, the window closed).
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Whether the game ends because the player asked, not because the system sent a signal:
    // only then is the game in progress forgotten.
    bool QuitByPlayer() const { return quitRequested_ && endingSignal_ == 0; }
    // The game cannot go on (ProblemScreen): the run ends with a failing status.
    void Fail() { failed_ = true; }
    bool Failed() const { return failed_; }
    // A signal from outside (QuitSignals): the app goes to the background first, as before the
    // system ends a paused app, so the game in progress is kept; then the game ends.
    void EndForSignal(int signal);

    // Opens the address in the system browser; tests may replace the opener.
    bool OpenURL(const std::string& address);
    void SetUrlOpener(std::function<bool(const std::string&)> opener);

    // The application going to the background (true) and back (false).
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return applicationPaused_; }

    void AddSystem(EngineSystem& system);
    void TellSystemsSceneUnloaded();
    void RemoveSystem(EngineSystem& system);
    // Adds a system the engine keeps until every object is gone (the audio engine, the renderer),
    // so behaviours may use it while they are destroyed; it goes before the window.
    EngineSystem& Adopt(std::unique_ptr<EngineSystem> system);

    // Reads the window's drawable size into the screen (windowed only).
    void RefreshScreenSize();

    // Written after the current frame has been drawn (windowed only).
    void RequestScreenshot(std::filesystem::path file);
    // How many of the player's screenshots (F12) were written since the last call.
    int TakeScreenshotsSaved();
    // Windowed: frames without a screenshot request are neither drawn nor presented, for tests
    // that look at a few frames of a long run.
    void DrawOnlyScreenshots(bool only) { drawOnlyScreenshots_ = only; }

    // A frame whose picture equals the one on screen is neither drawn nor presented. The
    // renderer says when its picture changed; an uncovered or resized window, a screenshot and
    // the first frame are drawn whatever the renderer finds.
    void ForceRedraw() { redrawForced_ = true; }
    bool RedrawForced() const { return redrawForced_ || ScreenshotRequested(); }
    bool ScreenshotRequested() const { return !screenshotRequest_.empty(); }
    void MarkPictureChanged() { pictureChanged_ = true; }

    FrameStats& Stats() { return stats_; }

private:
    friend class Behaviour;
    friend class GameObject;
    friend class SceneManager;

    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void ScheduleFree(GameObject& object);
    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject& object);
    void MoveRootLast(GameObject& object);
    void DestroySceneObjects();

    void UpdateBehaviours();
    void LateUpdateBehaviours();
    void Render();
    void FreeDestroyed();
    void ResolveDirectories();
    void PicturesInLanguage();
    std::filesystem::path ChosenDataDirectory() const;
    void WaitForNextFrame();
    void WaitForFrameLimit();
    void WaitUntil(std::chrono::steady_clock::time_point due);
    void Present();
    bool ScreenshotOfOptionsWritten(long long framesRun);

    EngineOptions options_;
    FrameClock clock_;
    FrameStats stats_;
    Input input_;
    Screen screen_;
    Resources resources_;
    Preferences preferences_;
    Translations translations_;
    SceneManager scenes_{*this};
    SequenceScheduler sequences_{clock_};
    std::unique_ptr<SdlSession> session_;
    std::unique_ptr<SdlWindow> window_;
    std::vector<std::unique_ptr<EngineSystem>> adopted_;
    AudioEngine* audio_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<EngineSystem*> systems_;
    bool freeScheduled_ = false;
    std::filesystem::path dataDirectory_;
    std::filesystem::path assetsDirectory_;
    std::filesystem::path generatedDirectory_;
    std::function<bool(const std::string&)> urlOpener_;
    std::filesystem::path screenshotRequest_;
    bool screenshotWritten_ = false;  // the last request's
    bool noDisplay_ = false;
    bool drawOnlyScreenshots_ = false;
    bool redrawForced_ = true;
    bool pictureChanged_ = false;
    bool lastFramePresented_ = false;
    bool quitRequested_ = false;
    int endingSignal_ = 0;
    bool failed_ = false;
    bool applicationPaused_ = false;
    std::chrono::steady_clock::time_point lastFrameTime_;
};

}  // namespace qm
