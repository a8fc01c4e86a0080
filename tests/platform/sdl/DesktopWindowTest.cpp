// The desktop window driven by real SDL key events, as a player's keyboard sends them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/render/UIRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/ScreenNotice.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

constexpr double Frame = 1.0 / 60.0;

// Queues a press and a release; the engine sees them in its next Step. SDL copies the event when
// it is pushed, so one struct can serve for both.
void PressKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

// The data directory lives as long as one test, so an engine opened later in a test finds the
// preferences that an earlier one left there, while other tests start with none.
class DesktopWindowTest : public ::testing::Test {
protected:
    // A player's window (remembered), opened at `width` x `height` unless `restore`.
    std::unique_ptr<Engine> Open(int width, int height, bool restore) {
        EngineOptions options;
        options.headless = false;
        options.dataDirectory = data_.Path();
        options.windowWidth = width;
        options.windowHeight = height;
        options.rememberWindow = true;
        options.restoreWindow = restore;
        auto engine = std::make_unique<Engine>(options);
        std::string failure;
        EXPECT_TRUE(engine->Start(failure)) << failure;
        engine->Step(Frame);
        return engine;
    }

    // Reads the file itself and not a running engine, so callers close the engine first to have
    // its values written. A missing key gives -1, which none of the expected values equals.
    float Stored(const char* key) {
        Preferences preferences(data_.Path() / "preferences.json");
        preferences.Load();
        return preferences.GetFloat(key, -1.0f);
    }

    static std::pair<int, int> Size(Engine& engine) {
        return {engine.GetScreen().Width(), engine.GetScreen().Height()};
    }

    test::TemporaryDirectory data_;
};

TEST_F(DesktopWindowTest, FullScreenTogglesAndTheWindowComesBackAsItWasLeft) {
    auto engine = Open(800, 500, true);
    EXPECT_EQ(Size(*engine), std::make_pair(800, 500));
    PressKey(SDLK_F11);
    engine->Step(Frame);
    engine->Step(Frame);
    EXPECT_NE(Size(*engine), std::make_pair(800, 500)) << "the viewport follows full screen";
    // Closing the engine stores the window's state, which the lines below read from the file.
    engine.reset();
    EXPECT_EQ(Stored(SdlWindow::FullscreenKey), 1.0f);
    EXPECT_EQ(Stored(SdlWindow::WidthKey), 800.0f) << "the window's own size, not the screen's";
    EXPECT_EQ(Stored(SdlWindow::HeightKey), 500.0f);

    // The size passed here differs from the stored one on purpose: if it were used, leaving full
    // screen would give 1280 x 720.
    engine = Open(1280, 720, true);
    PressKey(SDLK_RETURN, KMOD_LALT);
    engine->Step(Frame);
    engine->Step(Frame);
    EXPECT_EQ(Size(*engine), std::make_pair(800, 500)) << "Alt+Enter leaves full screen";
    engine.reset();
    EXPECT_EQ(Stored(SdlWindow::FullscreenKey), 0.0f);

    engine = Open(1280, 720, true);
    EXPECT_EQ(Size(*engine), std::make_pair(800, 500)) << "restored at the next start";
    engine.reset();

    engine = Open(640, 360, false);
    EXPECT_EQ(Size(*engine), std::make_pair(640, 360)) << "a chosen size overrides the memory";
}

// The same size after the turn, but the cut-out is now on the other side.
TEST_F(DesktopWindowTest, TurningTheDisplayAsksForTheSafeAreaAgain) {
    auto engine = Open(1280, 720, false);
    int turns = 0;
    // At a width of 1280 the area is 1200 wide either way; it starts at 80 for an even number of
    // turns and at 0 for an odd one.
    engine->GetScreen().SetSafeAreaQuery([&turns](int width, int height) {
        const float inset = 80.0f;
        const float left = turns % 2 == 0 ? inset : 0.0f;
        return ScreenRect{left, 0.0f, static_cast<float>(width) - inset,
                          static_cast<float>(height)};
    });
    engine->Step(Frame);
    EXPECT_EQ(engine->GetScreen().SafeArea().x, 80.0f);

    // The screen still holds the old area after this; the event below is what makes it run the
    // query again.
    ++turns;
    SDL_Event event{};
    event.type = SDL_DISPLAYEVENT;
    event.display.event = SDL_DISPLAYEVENT_ORIENTATION;
    event.display.data1 = SDL_ORIENTATION_LANDSCAPE_FLIPPED;
    SDL_PushEvent(&event);
    engine->Step(Frame);
    // The size is unchanged, so a new size cannot be what led to the new safe area.
    EXPECT_EQ(Size(*engine), (std::pair{1280, 720}));
    EXPECT_EQ(engine->GetScreen().SafeArea().x, 0.0f);
}

TEST_F(DesktopWindowTest, AStoredPlaceOffEveryDisplayOpensCentred) {
    {
        // The inner scope ends this object's life before the engine opens the same file.
        Preferences preferences(data_.Path() / "preferences.json");
        preferences.SetFloat(SdlWindow::XKey, -50000.0f);
        preferences.SetFloat(SdlWindow::YKey, -50000.0f);
        preferences.SetFloat(SdlWindow::WidthKey, 700.0f);
        preferences.SetFloat(SdlWindow::HeightKey, 400.0f);
        preferences.Flush();
    }
    auto engine = Open(1280, 720, true);
    EXPECT_EQ(Size(*engine), std::make_pair(700, 400));
    engine.reset();
    // Closing stored the window's actual place, so a value above -50000 shows that the remembered
    // one was given up.
    EXPECT_GT(Stored(SdlWindow::XKey), -50000.0f);
}

// Whatever window the preferences remember, the game starts, and its window fits the display
// (1024 x 768 for SDL's offscreen driver), kept where it was when it already fitted.
TEST_F(DesktopWindowTest, StoredWindowsComeBackFittedToTheDisplay) {
    struct Case {
        const char* name;
        float width, height;
        // When empty, no place is stored and the window is expected in the middle of the display.
        std::optional<std::pair<float, float>> place;
        SDL_Rect expected;
    };
    // Without a place, 1024 x 720 is centred at y = (768 - 720) / 2 = 24. The billion-pixel size
    // comes out 720 high, the height passed to Open, whereas 3000 x 3000 is cut to the full 1024 x
    // 768. A window of 800 x 600 at 900, 700 is pushed back to 1024 - 800 = 224 and 768 - 600 =
    // 168.
    const Case cases[] = {
        {"wider than any window", 16385, 720, std::nullopt, {0, 24, 1024, 720}},
        {"a billion pixels", 1e9f, 1e9f, std::nullopt, {0, 24, 1024, 720}},
        {"past any pixel", 1e30f, -1e30f, std::nullopt, {0, 24, 1024, 720}},
        {"larger than the display, at its corner",
         3000,
         3000,
         std::pair{0.0f, 0.0f},
         {0, 0, 1024, 768}},
        {"spilling past the right and bottom",
         800,
         600,
         std::pair{900.0f, 700.0f},
         {224, 168, 800, 600}},
        {"a place past any pixel", 800, 600, std::pair{1e30f, -1e30f}, {0, 0, 800, 600}},
        {"on the display already", 700, 400, std::pair{100.0f, 50.0f}, {100, 50, 700, 400}},
    };
    for (const Case& test : cases) {
        // The engine of the case before wrote its own window here when it closed, and its place
        // would leak into a case that stores none.
        std::filesystem::remove(data_.Path() / "preferences.json");
        {
            Preferences preferences(data_.Path() / "preferences.json");
            preferences.SetFloat(SdlWindow::WidthKey, test.width);
            preferences.SetFloat(SdlWindow::HeightKey, test.height);
            if (test.place) {
                preferences.SetFloat(SdlWindow::XKey, test.place->first);
                preferences.SetFloat(SdlWindow::YKey, test.place->second);
            }
            preferences.Flush();
        }
        auto engine = Open(1280, 720, true);
        ASSERT_FALSE(engine->Headless()) << test.name;
        // Asking SDL gives the real window's place and size, whatever the engine believes them to
        // be.
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr) << test.name;
        SDL_Rect shown{};
        SDL_GetWindowPosition(window, &shown.x, &shown.y);
        SDL_GetWindowSize(window, &shown.w, &shown.h);
        // SDL_Rect is a C struct without operator==, so its four fields are compared as tuples.
        EXPECT_EQ(std::tie(shown.x, shown.y, shown.w, shown.h),
                  std::tie(test.expected.x, test.expected.y, test.expected.w, test.expected.h))
            << test.name << ": " << shown.x << "," << shown.y << " " << shown.w << "x" << shown.h;
    }
}

// The writer works in real time while the test steps the game clock by hand.
bool StepUntilNoticed(Engine& engine, const ScreenNotice& notice, std::chrono::milliseconds limit) {
    // The limit counts real time, whereas each turn of the loop moves the game clock by 1/60 s
    // after a sleep of about 10 ms.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!notice.Showing() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        engine.Step(Frame);
    }
    // Asked once more after the loop, so a notice that appears in the last step still counts;
    // false means the time ran out.
    return notice.Showing();
}

TEST_F(DesktopWindowTest, F12WritesTheFrameAndShowsANoticeOnceItIsSavedForTwoSeconds) {
    auto engine = Open(640, 360, false);
    UIRenderer::AddTo(*engine);
    const ScreenNotice& notice = ScreenNotice::AddTo(*engine);
    PressKey(SDLK_F12);
    engine->Step(Frame);
    EXPECT_FALSE(notice.Showing()) << "the captured frame has no notice in it";
    ASSERT_TRUE(StepUntilNoticed(*engine, notice, std::chrono::seconds(10)));
    const std::filesystem::path artifacts =
        std::filesystem::path(QUILLMERE_BINARY).parent_path().parent_path() / "test-artifacts";
    std::filesystem::create_directories(artifacts);
    // Written outside the data directory, so it does not add to the screenshots counted at the
    // end.
    engine->RequestScreenshot(artifacts / "screenshot-notice.png");
    engine->Step(Frame);
    // With the step above this makes 126 steps, or 2.1 s of game time, just past the notice's two
    // seconds.
    for (int frame = 0; frame < 125; ++frame) {
        engine->Step(Frame);
    }
    EXPECT_FALSE(notice.Showing());
    // Closed before the folder is listed, so that no running engine can still add to it.
    engine.reset();

    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(data_.Path() / "Screenshots")) {
        shots.push_back(entry.path());
    }
    // One key press must give exactly one file.
    ASSERT_EQ(shots.size(), 1U);
    EXPECT_EQ(shots[0].extension(), ".png");
    const std::shared_ptr<Texture> picture = Resources::DecodeImage(shots[0], "shot");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 640);
    EXPECT_EQ(picture->Height(), 360);
}

// A file where the folder should be: the write fails, and no notice claims it was saved.
TEST_F(DesktopWindowTest, AScreenshotThatCannotBeWrittenShowsNoNotice) {
    // A regular file with this name keeps a directory of the same name from being created.
    test::WriteFileText(data_.Path() / "Screenshots", "in the way");
    auto engine = Open(640, 360, false);
    UIRenderer::AddTo(*engine);
    const ScreenNotice& notice = ScreenNotice::AddTo(*engine);
    // The key is handled in the first step of the loop below, which here runs for its whole limit
    // when the test passes.
    PressKey(SDLK_F12);
    // A small picture is written in milliseconds; a notice would show well within this.
    EXPECT_FALSE(StepUntilNoticed(*engine, notice, std::chrono::milliseconds(1500)));
}

}  // namespace
}  // namespace qm
