#include "platform/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/Log.h"
#include "platform/Window.h"
#include "platform/audio/AudioEngine.h"

namespace qm {
namespace {

Engine* currentEngine = nullptr;

std::filesystem::path ExecutableDirectory() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return {};
    }
    std::filesystem::path directory(base);
    SDL_free(base);
    return directory;
}

std::filesystem::path FirstExisting(std::initializer_list<std::filesystem::path> candidates) {
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        if (!candidate.empty() && std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
    }
    return *candidates.begin();
}

bool IsBackKey(const SDL_KeyboardEvent& key) {
    return key.repeat == 0 && (key.keysym.sym == SDLK_ESCAPE || key.keysym.sym == SDLK_AC_BACK);
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    currentEngine = this;
    ResolveDirectories();
    resources_ = Resources({assetsDirectory_ / "Resources", generatedDirectory_});
    preferences_ = Preferences(dataDirectory_ / "preferences.json");
    preferences_.Load();
    audio_ = std::make_unique<AudioEngine>(resources_, assetsDirectory_ / "Audio" / "bank.json");
    urlOpener_ = [](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; };
    screen_.SetSize(options_.windowWidth, options_.windowHeight);
}

Engine::~Engine() {
    sequences_.StopEverything();
    for (const auto& root : roots_) {
        root->Destroy();
    }
    roots_.clear();
    audio_.reset();
    window_.reset();
    if (sdlStarted_) {
        SDL_Quit();
    }
    if (currentEngine == this) {
        currentEngine = nullptr;
    }
}

Engine* Engine::Current() {
    return currentEngine;
}

void Engine::ResolveDirectories() {
    const std::filesystem::path executable = ExecutableDirectory();
    assetsDirectory_ = !options_.assetsDirectory.empty()
                           ? options_.assetsDirectory
                           : FirstExisting({executable / "assets", QUILLMERE_DEFAULT_ASSETS_DIR});
    generatedDirectory_ =
        !options_.generatedDirectory.empty()
            ? options_.generatedDirectory
            : FirstExisting({executable / ".." / "generated", QUILLMERE_DEFAULT_GENERATED_DIR});

    if (!options_.dataDirectory.empty()) {
        dataDirectory_ = options_.dataDirectory;
    } else if (const char* fromEnvironment = std::getenv("QUILLMERE_DATA_DIR");
               fromEnvironment != nullptr && *fromEnvironment != '\0') {
        dataDirectory_ = fromEnvironment;
    } else if (char* preferencePath = SDL_GetPrefPath("Quillmere", "Quillmere")) {
        dataDirectory_ = preferencePath;
        SDL_free(preferencePath);
    }
    std::error_code error;
    std::filesystem::create_directories(dataDirectory_, error);
    if (error) {
        Log::Warning("Could not create the data directory " + dataDirectory_.string() + ": " +
                     error.message());
    }
}

bool Engine::Start(std::string& failure) {
    std::error_code error;
    if (!std::filesystem::is_directory(assetsDirectory_, error)) {
        failure = "Assets folder not found: " + assetsDirectory_.string();
        return false;
    }
    // A touch is a touch: it must not arrive a second time as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        failure = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    if (!options_.headless) {
        window_ = std::make_unique<Window>();
        if (!window_->Open(options_.windowWidth, options_.windowHeight, options_.fullscreen,
                           failure)) {
            window_.reset();
            return false;
        }
        RefreshScreenSize();
    }
    audio_->Start();
    lastFrameTicks_ = SDL_GetPerformanceCounter();
    return true;
}

int Engine::Run() {
    long long frames = 0;
    while (!quitRequested_ && (!options_.frameLimit || frames < *options_.frameLimit)) {
        double delta = 0.0;
        if (options_.fixedStep) {
            delta = *options_.fixedStep;
            if (!Headless()) {
                WaitForFrameLimit();
            }
        } else {
            WaitForFrameLimit();
            const std::uint64_t now = SDL_GetPerformanceCounter();
            delta = static_cast<double>(now - lastFrameTicks_) /
                    static_cast<double>(SDL_GetPerformanceFrequency());
            lastFrameTicks_ = now;
        }
        ++frames;
        const bool last = options_.frameLimit && frames == *options_.frameLimit;
        if (last && !options_.screenshotPath.empty()) {
            RequestScreenshot(options_.screenshotPath);
        }
        Step(delta);
    }
    return 0;
}

void Engine::WaitForFrameLimit() {
    if (window_ && window_->HasVsync()) {
        return;
    }
    const int rate = std::max(1, screen_.TargetFrameRate());
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto frameTicks = static_cast<std::uint64_t>(frequency / rate);
    const std::uint64_t target = lastFrameTicks_ + frameTicks;
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (now < target) {
        const double seconds = static_cast<double>(target - now) / frequency;
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    if (options_.fixedStep) {
        lastFrameTicks_ = SDL_GetPerformanceCounter();
    }
}

void Engine::Step(double unscaledDelta) {
    currentEngine = this;
    clock_.BeginFrame(unscaledDelta);
    audio_->Advance(unscaledDelta);
    PollPlatformEvents();
    input_.BeginFrame();
    for (std::size_t index = 0; index < systems_.size(); ++index) {
        systems_[index]->ProcessInput();
    }
    UpdateBehaviours();
    sequences_.ResumeFrameWaits();
    LateUpdateBehaviours();
    Render();
    sequences_.ResumeEndOfFrameWaits();
    FreeDestroyed();
    scenes_.ApplyPendingLoad();
}

void Engine::PollPlatformEvents() {
    if (!sdlStarted_) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                quitRequested_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetApplicationPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetApplicationPaused(false);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    SetApplicationPaused(true);
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    SetApplicationPaused(false);
                } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    RefreshScreenSize();
                }
                break;
            case SDL_KEYDOWN:
                if (IsBackKey(event.key)) {
                    input_.InjectKeyDown(Key::Escape);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                if (event.button.which == SDL_TOUCH_MOUSEID || !window_) {
                    break;
                }
                if (event.type != SDL_MOUSEMOTION && event.button.button != SDL_BUTTON_LEFT) {
                    break;
                }
                int windowWidth = 1;
                int windowHeight = 1;
                window_->WindowSize(windowWidth, windowHeight);
                const float scaleX = static_cast<float>(screen_.Width()) / std::max(1, windowWidth);
                const float scaleY =
                    static_cast<float>(screen_.Height()) / std::max(1, windowHeight);
                const int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
                const int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
                const PointerPhase phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down
                                           : event.type == SDL_MOUSEBUTTONUP ? PointerPhase::Up
                                                                             : PointerPhase::Move;
                input_.InjectPointer(
                    {Input::MousePointerId, phase, static_cast<float>(x) * scaleX,
                     static_cast<float>(screen_.Height()) - static_cast<float>(y) * scaleY});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                           : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                        : PointerPhase::Move;
                input_.InjectPointer(
                    {static_cast<std::int64_t>(event.tfinger.fingerId), phase,
                     event.tfinger.x * static_cast<float>(screen_.Width()),
                     (1.0f - event.tfinger.y) * static_cast<float>(screen_.Height())});
                break;
            }
            default:
                break;
        }
    }
}

void Engine::RefreshScreenSize() {
    if (!window_) {
        return;
    }
    int width = 0;
    int height = 0;
    window_->DrawableSize(width, height);
    screen_.SetSize(width, height);
}

void Engine::UpdateBehaviours() {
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
        if (behaviours_[index] == behaviour && behaviour->IsActiveAndEnabled()) {
            behaviour->Update();
        }
    }
}

void Engine::LateUpdateBehaviours() {
    const std::size_t count = behaviours_.size();
    for (std::size_t index = 0; index < count; ++index) {
        Behaviour* behaviour = behaviours_[index];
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
        return;
    }
    RefreshScreenSize();
    if (drawOnlyScreenshots_ && screenshotRequest_.empty()) {
        return;
    }
    for (EngineSystem* system : systems_) {
        system->Render();
    }
    if (!screenshotRequest_.empty()) {
        window_->SaveScreenshot(screenshotRequest_);
        screenshotRequest_.clear();
    }
    window_->Present();
}

void Engine::RequestScreenshot(std::filesystem::path file) {
    screenshotRequest_ = std::move(file);
}

void Engine::Register(Behaviour& behaviour) {
    behaviours_.push_back(&behaviour);
}

void Engine::Unregister(Behaviour& behaviour) {
    std::replace(behaviours_.begin(), behaviours_.end(), &behaviour,
                 static_cast<Behaviour*>(nullptr));
}

void Engine::ScheduleFree(GameObject& /*object*/) {
    freeScheduled_ = true;
}

void Engine::FreeDestroyed() {
    if (!freeScheduled_) {
        return;
    }
    freeScheduled_ = false;
    std::function<void(GameObject&)> freeInside = [&](GameObject& node) {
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
    std::erase(behaviours_, nullptr);
}

void Engine::AdoptRoot(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Engine::ReleaseRoot(GameObject& object) {
    auto found = std::find_if(roots_.begin(), roots_.end(),
                              [&](const auto& root) { return root.get() == &object; });
    if (found == roots_.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> released = std::move(*found);
    roots_.erase(found);
    return released;
}

void Engine::MoveRootLast(GameObject& object) {
    auto found = std::find_if(roots_.begin(), roots_.end(),
                              [&](const auto& root) { return root.get() == &object; });
    if (found != roots_.end()) {
        std::rotate(found, found + 1, roots_.end());
    }
}

void Engine::DestroySceneObjects() {
    for (const auto& root : roots_) {
        if (!root->SurvivesSceneLoads()) {
            root->Destroy();
        }
    }
    FreeDestroyed();
}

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

bool Engine::HasArgument(std::string_view argument) const {
    return std::find(options_.arguments.begin(), options_.arguments.end(), argument) !=
           options_.arguments.end();
}

bool Engine::OpenURL(const std::string& address) {
    return urlOpener_ && urlOpener_(address);
}

void Engine::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    urlOpener_ = std::move(opener);
}

void Engine::SetApplicationPaused(bool paused) {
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
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) {
        systems_.push_back(&system);
    }
}

void Engine::RemoveSystem(EngineSystem& system) {
    std::erase(systems_, &system);
}

}  // namespace qm
