/*
 * Drives the game frame by frame and owns what the frames work on. The constructor settles
 * directories, resources, preferences and language; Start brings up the session, tells the systems
 * and opens the window; Run then alternates waiting and Step until a quit or the frame limit.
 * Unregister only empties a behaviour's slot, and FreeDestroyed later removes empty slots and
 * destroyed objects, so the passes that walk the list by index stay valid while behaviours come
 * and go. Whether a frame was presented is kept in lastFramePresented_, which decides how long the
 * next wait may be.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/DataDirectoryLock.h"
#include "platform/Log.h"
#include "platform/QuitSignals.h"
#include "platform/sdl/SdlEventPump.h"
#include "platform/sdl/SdlLocales.h"
#include "platform/sdl/SdlPaths.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SdlWindow.h"

namespace qm {
namespace {

// Set by the constructor and again by each Step, so with several engines it names the one built or
// stepped last. A destructor clears it only if it still names that engine.
Engine* currentEngine = nullptr;

#ifdef __ANDROID__
// Inside the APK: "assets/..." and "generated/..." are asset paths, which FileReader opens
// through SDL from the APK's assets (android/app/build.gradle puts them there).
std::filesystem::path PackagedData() {
    // With an empty base, the joined folders become the relative paths "assets" and "generated".
    return {};
}

// An APK's asset folders cannot be listed through SDL; a file missing there is warned about
// when it is asked for.
bool HasAssetsFolder(const std::filesystem::path& /*assets*/) {
    return true;
}
#else
// Installed and build trees share one layout, bin/ beside share/quillmere/, so a moved
// installation still finds its data.
std::filesystem::path PackagedData() {
    return (SdlPaths::ExecutableDirectory() / ".." / "share" / "quillmere").lexically_normal();
}

bool HasAssetsFolder(const std::filesystem::path& assets) {
    // With an error code to fill, is_directory answers false for an unreadable path instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_directory(assets, error);
}
#endif

}  // namespace

// The order matters: the directories must be known before the resource roots and the preferences
// path are built, and the preferences are loaded before the language is chosen with them.
Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    currentEngine = this;
    ResolveDirectories();
    std::vector<std::filesystem::path> roots;
    if (!options_.resourcesOverlay.empty()) {
        roots.push_back(options_.resourcesOverlay);
    }
    roots.push_back(assetsDirectory_ / "Resources");
    roots.push_back(generatedDirectory_);
    resources_ = Resources(std::move(roots));
    // Without a data directory the path stays empty; joining would give a relative
    // "preferences.json".
    preferences_ = Preferences(dataDirectory_.empty() ? std::filesystem::path()
                                                      : dataDirectory_ / "preferences.json");
    preferences_.Load();
    translations_.Choose(options_.language, preferences_, SdlLocales::Preferred(),
                         LocalesDirectory());
    PicturesInLanguage();
    urlOpener_ = &SdlUrlOpener::Open;
    screen_.SetSize(options_.windowWidth, options_.windowHeight);
    if (!options_.headless) {
        // A first choice from the requested size; RefreshScreenSize chooses again from the real
        // drawable size once there is a window.
        resources_.SetPictureLevel(
            Resources::PictureLevelFor(options_.windowWidth, options_.windowHeight));
    }
}

// Objects are destroyed while the systems they may call still exist. The plain pointers in
// systems_ go before adopted_ frees the systems behind some of them, and the window and session
// outlive both.
Engine::~Engine() {
    sequences_.StopEverything();
    for (const auto& root : roots_) {
        root->Destroy();
    }
    roots_.clear();
    systems_.clear();
    adopted_.clear();
    audio_ = nullptr;
    window_.reset();
    session_.reset();
    if (currentEngine == this) {
        currentEngine = nullptr;
    }
}

Engine* Engine::Current() {
    return currentEngine;
}

void Engine::ResolveDirectories() {
    const std::filesystem::path data = PackagedData();
    assetsDirectory_ =
        !options_.assetsDirectory.empty() ? options_.assetsDirectory : data / "assets";
    generatedDirectory_ =
        !options_.generatedDirectory.empty() ? options_.generatedDirectory : data / "generated";

    dataDirectory_ = ChosenDataDirectory();
    // The copy that starts first owns the directory. Another copy that holds it now is told
    // when this one writes: its saves and preferences wait until that copy quits.
    if (!dataDirectory_.empty()) {
        DataDirectoryLock::Hold(dataDirectory_);
    }
}

// Empty, with a warning, when there is nowhere to keep the player's files: saves and preferences
// are then off rather than written to the current folder.
std::filesystem::path Engine::ChosenDataDirectory() const {
    std::filesystem::path chosen = options_.dataDirectory;
    std::string failure;
    if (chosen.empty()) {
        const char* fromEnvironment = std::getenv("QUILLMERE_DATA_DIR");
        // The option wins, then the environment variable, then the platform's preference folder. A
        // variable that is set but empty counts as unset.
        chosen = fromEnvironment != nullptr && *fromEnvironment != '\0'
                     ? std::filesystem::path(fromEnvironment)
                     : SdlPaths::PreferenceDirectory(failure);
    }
    std::error_code error;
    if (!chosen.empty()) {
        chosen = std::filesystem::absolute(chosen, error);
        std::filesystem::create_directories(chosen, error);
        // When no call reports an error but the path is still not a directory, not_a_directory
        // supplies the text of the warning.
        if (error || !std::filesystem::is_directory(chosen, error)) {
            failure = "Could not create the data directory " + chosen.string() + ": " +
                      (error ? error : std::make_error_code(std::errc::not_a_directory)).message();
            chosen.clear();
        }
    }
    if (chosen.empty()) {
        Log::Warning(failure + "; saving and preferences are off");
    }
    return chosen;
}

// May be called again: a running session is kept, and a failed start leaves session_ empty so that
// a later call can try afresh.
bool Engine::StartSession(std::string& failure) {
    if (session_) {
        return true;
    }
    if (!HasAssetsFolder(assetsDirectory_)) {
        failure = "Assets folder not found: " + assetsDirectory_.string();
        return false;
    }
    QuitSignals::Catch();
    session_ = std::make_unique<SdlSession>();
    if (!session_->Start(failure)) {
        session_.reset();
        return false;
    }
    return true;
}

bool Engine::Start(std::string& failure) {
    // Checked before anything is started here, so this failure leaves the systems untold.
    if (!options_.headless && SdlWindow::DisplayMissing()) {
        noDisplay_ = true;
        failure = SdlWindow::NoDisplayMessage;
        return false;
    }
    if (!StartSession(failure)) {
        return false;
    }
    // Before the window, so that what the systems start (sounds decoding) runs while it opens.
    for (std::size_t index = 0; index < systems_.size(); ++index) {
        // The size is read again on each turn, so a system added from within EngineStarted is told
        // as well.
        systems_[index]->EngineStarted();
    }
    if (!options_.headless) {
        window_ = std::make_unique<SdlWindow>();
        if (!window_->Open(options_, preferences_, failure)) {
            // Read before the reset, since the answer lives in the window.
            noDisplay_ = window_->NoDisplay();
            window_.reset();
            return false;
        }
        RefreshScreenSize();
        stats_.Milestone("window");
    }
    // The first frame's delta counts from here, so the time spent opening the window does not
    // appear as one long frame.
    lastFrameTime_ = std::chrono::steady_clock::now();
    return true;
}

int Engine::Run() {
    long long frames = 0;
    while (!quitRequested_ && (!options_.frameLimit || frames < *options_.frameLimit)) {
        double delta = 0.0;
        if (options_.fixedStep) {
            // The delta is the option's value whatever the real time was. In a window the wait
            // only paces the frames; headless ones run back to back.
            delta = *options_.fixedStep;
            if (!Headless()) {
                WaitForFrameLimit();
                lastFrameTime_ = std::chrono::steady_clock::now();
            }
        } else {
            WaitForNextFrame();
            // Read after the wait, so that a sleep counts in the delta: a frame woken half a
            // second after the previous one gets 0.5.
            const auto now = std::chrono::steady_clock::now();
            delta = std::chrono::duration<double>(now - lastFrameTime_).count();
            lastFrameTime_ = now;
        }
        // Counted before the step, so that with a limit of 3 the third frame is known to be the
        // last in time to request its screenshot before it is drawn.
        ++frames;
        const bool last = options_.frameLimit && frames == *options_.frameLimit;
        if (last && !options_.screenshotPath.empty()) {
            RequestScreenshot(options_.screenshotPath);
        }
        Step(delta);
    }
    const bool screenshotWritten =
        options_.screenshotPath.empty() || ScreenshotOfOptionsWritten(frames);
    return screenshotWritten && !failed_ ? 0 : 1;
}

bool Engine::ScreenshotOfOptionsWritten(long long framesRun) {
    // Without a limit the comparison is with 0 and cannot be true, so the limit read in the
    // message is there. With a limit of 5, a quit after 2 frames ends up here.
    if (framesRun < options_.frameLimit.value_or(0)) {
        Log::Error("No screenshot written to " + options_.screenshotPath.string() +
                   ": the game ended after " + std::to_string(framesRun) + " of " +
                   std::to_string(*options_.frameLimit) + " frames");
        return false;
    }
    // A failed write said why.
    return screenshotWritten_;
}

void Engine::PaceFrame() {
    if (options_.paced && !Headless()) {
        WaitForFrameLimit();
        // Moves the start of the next period, as Run does for its own frames, for a caller that
        // drives Step itself.
        lastFrameTime_ = std::chrono::steady_clock::now();
    }
}

// A still screen (nothing presented, nothing due within a frame) sleeps until the next due work,
// woken early by input or a worker's result; other frames keep the frame limit. A run of a set
// number of frames is a set time, so its frames keep coming at the frame rate.
void Engine::WaitForNextFrame() {
    if (!window_ || options_.frameLimit) {
        WaitForFrameLimit();
        return;
    }
    const double wait = NextWorkDue() - clock_.RealtimeSinceStartup();
    // At 60 frames a second this is about 0.017 s: work due in 0.01 s keeps the frame limit, work
    // due in 2 s lets the loop sleep. The lower bound of 1 keeps a rate of zero or less from
    // giving a division by zero or a negative period.
    const double frame = 1.0 / std::max(1, screen_.TargetFrameRate());
    if (wait <= frame) {
        WaitForFrameLimit();
    } else if (std::isinf(wait)) {
        // Infinity needs its own branch, because it cannot be converted to the clock's whole
        // ticks.
        SdlEventPump::WaitForEvent(std::chrono::steady_clock::time_point::max());
    } else {
        WaitUntil(lastFrameTime_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(wait)));
    }
}

double Engine::NextWorkDue() const {
    const double now = clock_.RealtimeSinceStartup();
    // A presented frame always asks for another one at once. Only after a frame that found nothing
    // new to show do the due times below count, so the loop falls asleep one frame after the
    // picture settles.
    if (lastFramePresented_ || RedrawForced() || scenes_.PendingLoad() || quitRequested_) {
        return now;
    }
    double due = sequences_.NextDue();
    for (const Behaviour* behaviour : behaviours_) {
        // Empty slots belong to behaviours unregistered since the list was last compacted.
        if (behaviour != nullptr) {
            due = std::min(due, behaviour->NextFrameDue());
        }
    }
    for (const EngineSystem* system : systems_) {
        due = std::min(due, system->NextFrameDue());
    }
    // Overdue work is due now: 4.0 asked for at time 5.0 gives 5.0.
    return std::max(due, now);
}

// Vsync paces the frames that were presented; one that was not waits here instead of
// spinning, woken early by input so that a tap is answered at once.
void Engine::WaitForFrameLimit() {
    if (window_ && window_->HasVsync() && lastFramePresented_) {
        return;
    }
    const int rate = std::max(1, screen_.TargetFrameRate());
    // Counted from the last frame's time rather than from now, so the work already done is part of
    // the period: at 50 frames a second, 12 ms of work leaves 8 ms to wait.
    WaitUntil(lastFrameTime_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(1.0 / rate)));
}

void Engine::WaitUntil(std::chrono::steady_clock::time_point due) {
    // Input would cut an event wait short, so a fixed step uses a plain sleep and its frames keep
    // an even spacing. Without a window the sleep is plain too.
    if (!window_ || options_.fixedStep) {
        std::this_thread::sleep_until(due);
        return;
    }
    SdlEventPump::WaitForEvent(due);
}

void Engine::Step(double unscaledDelta) {
    currentEngine = this;
    stats_.BeginFrame();
    clock_.BeginFrame(unscaledDelta);
    {
        const FrameStats::Scope scope("systems");
        for (std::size_t index = 0; index < systems_.size(); ++index) {
            systems_[index]->BeginFrame(unscaledDelta);
        }
    }
    {
        const FrameStats::Scope scope("events");
        // Taken before the events, so the behaviours hear of the pause before this frame's input
        // and updates.
        if (const int signal = QuitSignals::Take(); signal != 0) {
            EndForSignal(signal);
        }
        if (session_) {
            SdlEventPump::Poll(*this, window_.get(), session_->Gamepads());
        }
        // Comes after the poll has delivered the frame's events and before ProcessInput and the
        // updates.
        input_.BeginFrame();
    }
    {
        const FrameStats::Scope scope("pictures");
        // Accepted before the updates and the drawing, so both work with the same set of pictures
        // in this frame.
        resources_.AcceptFinishedPictures();
    }
    {
        const FrameStats::Scope scope("input");
        for (std::size_t index = 0; index < systems_.size(); ++index) {
            systems_[index]->ProcessInput();
        }
    }
    {
        const FrameStats::Scope scope("update");
        UpdateBehaviours();
        // Sequences resume between the two passes, so LateUpdate sees the results of both Update
        // and the sequence steps.
        sequences_.ResumeFrameWaits();
        LateUpdateBehaviours();
    }
    Render();
    {
        const FrameStats::Scope scope("end of frame");
        sequences_.ResumeEndOfFrameWaits();
        // Waits until the updates, the sequences and the drawing are over, so a method that
        // destroys its own object during them can still return into valid memory.
        FreeDestroyed();
    }
    {
        const FrameStats::Scope scope("scene load");
        // Last, so that no update or drawing of this frame meets a scene that is half replaced.
        scenes_.ApplyPendingLoad();
    }
    stats_.EndFrame();
}

void Engine::SetLanguage(const std::string& language, bool store) {
    const auto& languages = Translations::Languages();
    const auto found = std::find(languages.begin(), languages.end(), language);
    // A language that is not in the list changes nothing, neither the texts nor the stored choice.
    if (found == languages.end()) {
        return;
    }
    translations_.Use(language, LocalesDirectory());
    PicturesInLanguage();
    if (!store) {
        return;
    }
    // Stored as the position in Languages(): the third entry is kept as 2. The order of that list
    // is therefore part of the saved format.
    preferences_.SetFloat(Translations::PreferenceKey,
                          static_cast<float>(found - languages.begin()));
    preferences_.Flush();
}

// Pictures with words in them come in a variant per language.
void Engine::PicturesInLanguage() {
    resources_.SetLanguageVariant(translations_.InChinese() ? "" : translations_.Language());
}

// Render calls this in each windowed frame, so a resize reaches the screen size and the picture
// level before the systems draw.
void Engine::RefreshScreenSize() {
    if (!window_) {
        return;
    }
    int width = 0;
    int height = 0;
    window_->DrawableSize(width, height);
    screen_.SetSize(width, height);
    resources_.SetPictureLevel(Resources::PictureLevelFor(width, height));
}

void Engine::UpdateBehaviours() {
    // Fixed before the pass, so a behaviour registered during it waits for the next frame. Indexes
    // are used because such a registration may move the vector's storage, which would break
    // iterators.
    const std::size_t count = behaviours_.size();
    for (std::size_t index = 0; index < count; ++index) {
        Behaviour* behaviour = behaviours_[index];
        if (behaviour == nullptr || !behaviour->IsActiveAndEnabled()) {
            continue;
        }
        if (!behaviour->started_) {
            behaviour->started_ = true;
            behaviour->Start();
        }
        // Start may have destroyed or disabled the behaviour, or its object. Unregister empties
        // the slot, so the comparison notices a removal before the pointer is used again.
        if (behaviours_[index] == behaviour && behaviour->IsActiveAndEnabled()) {
            behaviour->Update();
        }
    }
}

void Engine::LateUpdateBehaviours() {
    const std::size_t count = behaviours_.size();
    for (std::size_t index = 0; index < count; ++index) {
        Behaviour* behaviour = behaviours_[index];
        // A behaviour created or activated during the update pass, after its turn had gone by, has
        // not had Start yet; started_ keeps LateUpdate from coming first.
        if (behaviour != nullptr && behaviour->started_ && behaviour->IsActiveAndEnabled()) {
            behaviour->LateUpdate();
        }
    }
}

void Engine::Render() {
    if (!window_) {
        for (EngineSystem* system : systems_) {
            system->Render();
        }
        stats_.FrameShown();
        redrawForced_ = false;
        return;
    }
    RefreshScreenSize();
    // Cleared before the early return below, so a skipped frame does not count as presented in the
    // next wait.
    lastFramePresented_ = false;
    if (drawOnlyScreenshots_ && screenshotRequest_.empty()) {
        return;
    }
    // Systems raise this through MarkPictureChanged while they render. If none does and no redraw
    // is forced, the frame ends without presenting, and the next wait may be a long one.
    pictureChanged_ = false;
    for (EngineSystem* system : systems_) {
        system->Render();
    }
    if (pictureChanged_ || RedrawForced()) {
        Present();
    }
}

void Engine::Present() {
    if (!screenshotRequest_.empty()) {
        screenshotWritten_ = window_->SaveScreenshot(screenshotRequest_);
        // Cleared whether or not the write succeeded: a request left standing would keep
        // RedrawForced true and the loop awake. The outcome stays in screenshotWritten_.
        screenshotRequest_.clear();
    }
    {
        const FrameStats::Scope scope("present", FrameStats::Work::Graphics);
        window_->Present();
    }
    redrawForced_ = false;
    lastFramePresented_ = true;
    stats_.FramePresented();
}

void Engine::RequestScreenshot(std::filesystem::path file) {
    // One request is held at a time; a second one before the next present replaces the first.
    // RedrawForced counts it, so even a still picture is presented for it.
    screenshotRequest_ = std::move(file);
}

int Engine::TakeScreenshotsSaved() {
    return window_ ? window_->TakeCapturesSaved() : 0;
}

void Engine::Register(Behaviour& behaviour) {
    behaviours_.push_back(&behaviour);
}

// Empties the slot instead of erasing it. If B were erased from A, B, C during its own Update, C
// would move into B's place and the pass would skip it. The cast gives std::replace two values of
// the same type.
void Engine::Unregister(Behaviour& behaviour) {
    std::replace(behaviours_.begin(), behaviours_.end(), &behaviour,
                 static_cast<Behaviour*>(nullptr));
}

void Engine::ScheduleFree(GameObject& /*object*/) {
    // The object itself is not noted: FreeDestroyed walks the whole tree and finds what is marked
    // as destroyed.
    freeScheduled_ = true;
}

void Engine::FreeDestroyed() {
    if (!freeScheduled_) {
        return;
    }
    // Cleared before the sweep, so that a destruction scheduled by a destructor running inside it
    // is kept for the next sweep.
    freeScheduled_ = false;
    std::function<void(GameObject&)> freeInside = [&](GameObject& node) {
        // Destroyed children and behaviours go first, so the recursion visits only the survivors.
        std::erase_if(node.children_, [](const auto& child) { return child->IsDestroyed(); });
        std::erase_if(node.behaviours_,
                      [](const auto& behaviour) { return behaviour->IsDestroyed(); });
        for (const auto& child : node.children_) {
            freeInside(*child);
        }
    };
    std::erase_if(roots_, [](const auto& root) { return root->IsDestroyed(); });
    for (const auto& root : roots_) {
        freeInside(*root);
    }
    // Compacting shifts the indexes, which Step allows here because its passes over the list are
    // over.
    std::erase(behaviours_, nullptr);
}

void Engine::AdoptRoot(std::unique_ptr<GameObject> object) {
    // An object that had a parent before must not keep pointing to it once the engine owns it.
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

// Hands ownership to the caller, who must keep the result or the object is deleted. An object that
// is not a root gives null and changes nothing.
std::unique_ptr<GameObject> Engine::ReleaseRoot(GameObject& object) {
    auto found = std::find_if(roots_.begin(), roots_.end(),
                              [&](const auto& root) { return root.get() == &object; });
    if (found == roots_.end()) {
        return nullptr;
    }
    // Moved out before the erase, which would otherwise delete the object with its slot.
    std::unique_ptr<GameObject> released = std::move(*found);
    roots_.erase(found);
    return released;
}

void Engine::MoveRootLast(GameObject& object) {
    auto found = std::find_if(roots_.begin(), roots_.end(),
                              [&](const auto& root) { return root.get() == &object; });
    if (found != roots_.end()) {
        // Turns A, B, C, D into A, C, D, B when B is moved; the others keep their order.
        std::rotate(found, found + 1, roots_.end());
    }
}

void Engine::DestroySceneObjects() {
    for (const auto& root : roots_) {
        if (!root->SurvivesSceneLoads()) {
            root->Destroy();
        }
    }
    // A scene load in Step comes after that frame's own sweep, so the old scene is freed here
    // rather than a frame later.
    FreeDestroyed();
}

// Searches one root's whole tree before the next root, in the order of roots_. Destroyed roots are
// skipped, since they stay in the list until the next sweep.
GameObject* Engine::FindObject(std::string_view name) const {
    for (const auto& root : roots_) {
        if (root->IsDestroyed()) {
            continue;
        }
        if (root->Name() == name) {
            return root.get();
        }
        if (GameObject* found = root->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

AudioEngine& Engine::Audio() {
    if (audio_ == nullptr) {
        Log::Error("The engine has no audio engine: compose one with AudioEngine::AddTo");
        std::abort();
    }
    return *audio_;
}

bool Engine::HasArgument(std::string_view argument) const {
    return std::find(options_.arguments.begin(), options_.arguments.end(), argument) !=
           options_.arguments.end();
}

bool Engine::OpenURL(const std::string& address) {
    // An empty opener gives false; calling it would throw.
    return urlOpener_ && urlOpener_(address);
}

void Engine::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    urlOpener_ = std::move(opener);
}

void Engine::EndForSignal(int signal) {
    Log::Warning("Ending on signal " + std::to_string(signal) +
                 ": the game in progress is kept for the next start");
    // Does nothing if the application is already paused, so behaviours are not told twice.
    SetApplicationPaused(true);
    endingSignal_ = signal;
    // The current Step still runs to its end; Run looks at this before the next frame.
    quitRequested_ = true;
}

void Engine::SetApplicationPaused(bool paused) {
    // Only a change is passed on. A behaviour that is inactive at that moment is not told later.
    if (paused == applicationPaused_) {
        return;
    }
    applicationPaused_ = paused;
    const std::size_t count = behaviours_.size();
    for (std::size_t index = 0; index < count; ++index) {
        if (Behaviour* behaviour = behaviours_[index];
            behaviour != nullptr && behaviour->IsActiveAndEnabled()) {
            behaviour->OnApplicationPause(paused);
        }
    }
}

void Engine::AddSystem(EngineSystem& system) {
    // Adding a system twice has no effect, so it gets each call once. The order of adding is the
    // order in which the systems are called.
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) {
        systems_.push_back(&system);
    }
}

void Engine::TellSystemsSceneUnloaded() {
    for (EngineSystem* system : systems_) {
        system->SceneUnloaded();
    }
}

void Engine::RemoveSystem(EngineSystem& system) {
    // Only ends the calls to the system; one that was adopted stays owned by adopted_ until the
    // engine is destroyed.
    std::erase(systems_, &system);
}

EngineSystem& Engine::Adopt(std::unique_ptr<EngineSystem> system) {
    // adopted_ owns the system and systems_ only points to it. The reference stays valid when the
    // vector grows, because the pointers move and the system does not.
    EngineSystem& adopted = *adopted_.emplace_back(std::move(system));
    AddSystem(adopted);
    return adopted;
}

}  // namespace qm
