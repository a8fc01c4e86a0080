// The whole game by its play script, in process, watching the ending film on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/PlayScript.h"
#include "app/PlayScriptRunner.h"
#include "audio/PuzzleBgmPlayer.h"
#include "platform/Engine.h"
#include "platform/LogCapture.h"
#include "platform/audio/AudioEngine.h"
#include "platform/Texture.h"
#include "platform/video/VideoPlayer.h"
#include "stage_b/EndingVideoPlayer.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

const std::string Script = std::string(QUILLMERE_TEST_FIXTURES) + "/../e2e/whole-game.play";
// Where the script hands over to the film; the rest waits for the title.
constexpr const char* FilmMark = "# The ending film plays";
constexpr double ClipSeconds = 7.0;
// Warnings a healthy headless run may give; anything else fails the run.
constexpr std::array<const char*, 1> ExpectedWarnings{"Audio is off, the game runs silent: "};

PlayScript ScriptPart(const std::string& text, bool beforeTheFilm) {
    const std::size_t mark = text.find(FilmMark);
    std::string error;
    std::optional<PlayScript> script =
        PlayScript::Parse(beforeTheFilm ? text.substr(0, mark) : text.substr(mark), error);
    EXPECT_TRUE(script.has_value()) << error;
    return script.value_or(PlayScript{});
}

const EndingVideoPlayer* FindFilm(const GameObject& object) {
    if (const auto* film = object.GetBehaviour<EndingVideoPlayer>()) {
        return film;
    }
    for (const auto& child : object.Children()) {
        if (const EndingVideoPlayer* film = FindFilm(*child)) {
            return film;
        }
    }
    return nullptr;
}

const EndingVideoPlayer* FindFilm(const Engine& engine) {
    for (const auto& root : engine.Roots()) {
        if (const EndingVideoPlayer* film = FindFilm(*root)) {
            return film;
        }
    }
    return nullptr;
}

// What the film put on its surface, frame by frame.
struct FilmRecord {
    std::vector<std::uint64_t> frames;  // a hash of each frame's pixels while it played
    int brightestSample = 0;
    double lastTime = 0.0;
};

// Every few hundredth byte: enough to tell pictures of a film apart, and quick.
std::uint64_t HashOf(const std::vector<std::uint8_t>& pixels) {
    constexpr std::size_t Stride = 331;
    std::uint64_t hash = 1469598103934665603ULL;
    for (std::size_t index = 0; index < pixels.size(); index += Stride) {
        hash = (hash ^ pixels[index]) * 1099511628211ULL;
    }
    return hash;
}

void Record(const EndingVideoPlayer& film, FilmRecord& record) {
    const VideoPlayer* player = film.Player();
    if (!film.Frame() || player == nullptr || player->Time() <= record.lastTime) {
        return;
    }
    const Texture& frame = *film.Frame();
    // Inside the window the film shows near its centre.
    const std::size_t sample = (static_cast<std::size_t>(frame.Height() / 4) * frame.Width() +
                                static_cast<std::size_t>(frame.Width() * 9 / 20)) *
                               4U;
    const auto& pixels = frame.Pixels();
    record.brightestSample =
        std::max(record.brightestSample, pixels[sample] + pixels[sample + 1] + pixels[sample + 2]);
    record.frames.push_back(HashOf(pixels));
    record.lastTime = player->Time();
}

// From the title through both stages and the film back to the title, as the game runs with a
// play script: headless, on a fixed step.
FilmRecord PlayTheWholeGame(LogCapture& log) {
    test::TemporaryDirectory data;
    EngineOptions options;
    options.dataDirectory = data.Path();
    options.fixedStep = PlayScriptRunner::FrameSeconds;
    Engine engine(options);
    AudioEngine::AddTo(engine);
    std::string failure;
    EXPECT_TRUE(engine.Start(failure)) << failure;
    PuzzleBgmPlayer::ResetForPlaySession();
    GameScenes::Register(engine);
    EXPECT_TRUE(engine.Scenes().LoadNow(GameScenes::FirstScene));

    const std::string text = test::ReadFileText(Script);
    std::ostringstream report;
    PlayScriptRunner runner(engine, report);
    EXPECT_TRUE(runner.Run(ScriptPart(text, true))) << report.str();
    FilmRecord record;
    const double longest = 3.0 * ClipSeconds;
    for (double waited = 0.0; waited < longest; waited += PlayScriptRunner::FrameSeconds) {
        engine.Step(PlayScriptRunner::FrameSeconds);
        if (const EndingVideoPlayer* film = FindFilm(engine)) {
            Record(*film, record);
        } else if (!record.frames.empty()) {
            break;
        }
    }
    EXPECT_TRUE(runner.Run(ScriptPart(text, false))) << report.str();
    EXPECT_EQ(log.Count(LogLevel::Error), 0U);
    return record;
}

bool Expected(const LogEntry& entry) {
    return entry.level == LogLevel::Warning &&
           std::any_of(ExpectedWarnings.begin(), ExpectedWarnings.end(),
                       [&](const char* prefix) { return entry.message.starts_with(prefix); });
}

TEST(WholeGameFilmTest, TheFilmPlaysToItsEndTheSameEveryRunAndNothingGoesWrong) {
    std::vector<FilmRecord> runs;
    for (int run = 0; run < 2; ++run) {
        LogCapture log;
        runs.push_back(PlayTheWholeGame(log));
        for (const LogEntry& entry : log.Entries()) {
            EXPECT_TRUE(Expected(entry)) << entry.message;
        }
    }
    const FilmRecord& film = runs.front();
    EXPECT_GE(film.lastTime, ClipSeconds - PlayScriptRunner::FrameSeconds);
    EXPECT_GT(film.brightestSample, 150) << "the film's window never reached its surface";
    EXPECT_GE(film.frames.size(), static_cast<std::size_t>(ClipSeconds * 60.0 * 0.9));
    EXPECT_EQ(runs[0].frames, runs[1].frames);
}

}  // namespace
}  // namespace qm
