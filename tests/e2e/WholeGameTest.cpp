// The whole game by its play script, in process, once: on a private copy of the asset trees,
// where the kernel's own record of opens (inotify) must never show an open that FileReader did
// not make, watching the ending film to its end. It is the one test that plays the real film;
// the others that reach the ending play a one-second clip in its place.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameScenes.h"
#include "app/PlayScript.h"
#include "app/PlayScriptRunner.h"
#include "platform/Engine.h"
#include "platform/FileReader.h"
#include "platform/LogCapture.h"
#include "platform/Texture.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/StreamingAudioSource.h"
#include "platform/video/VideoPlayer.h"
#include "session/GameSession.h"
#include "stage_b/EndingVideoPlayer.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

using OpenCounts = std::map<fs::path, int>;

const fs::path Script = fs::path(QUILLMERE_TEST_FIXTURES) / ".." / "e2e" / "whole-game.play";
// Where the script hands over to the film; the rest waits for the title.
constexpr const char* FilmMark = "# The ending film plays";
// The ending film's length (tests/sound/check_ending_film.py holds it to this too).
constexpr double ClipSeconds = 80.0;
// Warnings a healthy headless run may give; anything else fails the run.
constexpr std::array<const char*, 1> ExpectedWarnings{"Audio is off, the game runs silent: "};

// A hard link where the file system allows one, a copy where it does not: either way a file
// that only this process opens by that path.
void Place(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    std::error_code error;
    fs::create_hard_link(from, to, error);
    if (error) {
        fs::copy_file(from, to);
    }
}

void PlaceTree(const fs::path& from, const fs::path& to) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        if (entry.is_regular_file()) {
            Place(entry.path(), to / fs::relative(entry.path(), from));
        }
    }
}

// The font files a baked asset was made from, packed under "Fonts/Faces/" as an APK has them.
void PlaceFaces(const fs::path& pack) {
    std::set<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(pack / "Fonts")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        const auto asset = nlohmann::json::parse(test::ReadFileText(entry.path()));
        for (const auto& face : asset.at("faces")) {
            files.insert(face.at("regular").at("path").get<std::string>());
            files.insert(face.at("bold").at("path").get<std::string>());
        }
    }
    for (const fs::path& file : files) {
        Place(file, pack / "Fonts" / "Faces" / file.filename());
    }
}

// Every open of a file in a tree's folders, as the kernel reports it, read on a thread of
// its own so the queue never fills. Closes are watched too, only so that two opens of one
// file in a row do not merge into one event.
class OpenWatch {
public:
    explicit OpenWatch(const fs::path& root) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        Watch(root);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_directory()) {
                Watch(entry.path());
            }
        }
        thread_ = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    }
    ~OpenWatch() { ::close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // Ends the watch once every event so far is read.
    OpenCounts Finish() {
        thread_.request_stop();
        thread_.join();
        Drain();
        return opens_;
    }
    bool Overflowed() const { return overflowed_; }

private:
    void Watch(const fs::path& folder) {
        const int watch = inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE);
        ASSERT_GE(watch, 0) << folder << ": " << std::strerror(errno);
        folders_[watch] = folder;
    }

    void Run(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 20) > 0) {
                Drain();
            }
        }
    }

    void Drain() {
        alignas(inotify_event) std::array<char, 64 * 1024> buffer{};
        for (;;) {
            const ssize_t length = ::read(fd_, buffer.data(), buffer.size());
            if (length <= 0) {
                return;
            }
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                overflowed_ = overflowed_ || (event->mask & IN_Q_OVERFLOW) != 0;
                if ((event->mask & IN_OPEN) != 0 && (event->mask & IN_ISDIR) == 0) {
                    ++opens_[folders_[event->wd] / event->name];
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    int fd_;
    std::map<int, fs::path> folders_;
    OpenCounts opens_;
    bool overflowed_ = false;
    std::jthread thread_;
};

// What FileReader opened, from any thread.
class ReaderRecord {
public:
    ReaderRecord() {
        FileReader::SetOpenObserver([this](const fs::path& file) {
            const std::lock_guard lock(mutex_);
            ++opens_[fs::weakly_canonical(file)];
        });
    }
    ~ReaderRecord() { FileReader::SetOpenObserver(nullptr); }
    ReaderRecord(const ReaderRecord&) = delete;
    ReaderRecord& operator=(const ReaderRecord&) = delete;

    OpenCounts Opens() {
        const std::lock_guard lock(mutex_);
        return opens_;
    }

private:
    std::mutex mutex_;
    OpenCounts opens_;
};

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
    int width = 0;
    int height = 0;
    double soundSeconds = 0.0;  // what the film had given its sound when last seen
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
    record.width = frame.Width();
    record.height = frame.Height();
    if (const auto& sound = film.AudioSource()) {
        record.soundSeconds = static_cast<double>(sound->PlayedFrames() + sound->QueuedFrames()) /
                              VideoPlayer::SoundRate;
    }
}

// From the title through both stages and the film back to the title, as the game runs with a
// play script: headless, on a fixed step.
FilmRecord PlayTheWholeGame(const fs::path& assets, const fs::path& pack) {
    test::TemporaryDirectory data;
    EngineOptions options;
    options.dataDirectory = data.Path();
    options.assetsDirectory = assets;
    options.generatedDirectory = pack;
    options.fixedStep = PlayScriptRunner::FrameSeconds;
    GameSession session;
    Engine engine(options);
    AudioEngine::AddTo(engine);
    std::string failure;
    EXPECT_TRUE(engine.Start(failure)) << failure;
    GameScenes::Register(engine, session);
    EXPECT_TRUE(engine.Scenes().LoadNow(GameScenes::FirstScene));

    const std::string text = test::ReadFileText(Script);
    std::ostringstream report;
    PlayScriptRunner runner(engine, report);
    EXPECT_TRUE(runner.Run(ScriptPart(text, true))) << report.str();
    FilmRecord record;
    const double longest = 1.5 * ClipSeconds;
    for (double waited = 0.0; waited < longest; waited += PlayScriptRunner::FrameSeconds) {
        engine.Step(PlayScriptRunner::FrameSeconds);
        if (const EndingVideoPlayer* film = FindFilm(engine)) {
            Record(*film, record);
        } else if (!record.frames.empty()) {
            break;
        }
    }
    EXPECT_TRUE(runner.Run(ScriptPart(text, false))) << report.str();
    return record;
}

bool Expected(const LogEntry& entry) {
    return entry.level == LogLevel::Warning &&
           std::any_of(ExpectedWarnings.begin(), ExpectedWarnings.end(),
                       [&](const char* prefix) { return entry.message.starts_with(prefix); });
}

// Fails on every log line of the play that a healthy run does not give.
void ExpectNothingWentWrong(const LogCapture& log, const char* play) {
    EXPECT_EQ(log.Count(LogLevel::Error), 0U) << play;
    for (const LogEntry& entry : log.Entries()) {
        EXPECT_TRUE(Expected(entry)) << play << ": " << entry.message;
    }
}

int OpensEndingIn(const OpenCounts& opens, const std::vector<std::string>& extensions) {
    int count = 0;
    for (const auto& [file, times] : opens) {
        for (const std::string& extension : extensions) {
            count += file.extension() == extension ? times : 0;
        }
    }
    return count;
}

void ExpectEveryOpenWasTheReaders(const OpenCounts& seen, const OpenCounts& read) {
    for (const auto& [file, times] : seen) {
        const auto byReader = read.find(file);
        EXPECT_LE(times, byReader == read.end() ? 0 : byReader->second)
            << file << " was opened around the reader";
    }
    const std::map<std::string, std::vector<std::string>> kinds{{"pictures", {".png", ".jpg"}},
                                                                {"fonts", {".ttc", ".otf", ".ttf"}},
                                                                {"sounds", {".wav", ".ogg"}},
                                                                {"the film", {".mp4"}},
                                                                {"JSON", {".json"}}};
    for (const auto& [kind, extensions] : kinds) {
        EXPECT_GT(OpensEndingIn(read, extensions), 0) << "the reader opened no " << kind;
        EXPECT_GT(OpensEndingIn(seen, extensions), 0) << "the kernel saw no " << kind;
    }
}

TEST(WholeGameTest, EveryAssetOpensThroughTheReaderAndTheFilmPlaysToItsEnd) {
    test::TemporaryDirectory root;
    const fs::path trees = fs::canonical(root.Path());
    const fs::path assets = trees / "assets";
    const fs::path pack = trees / "generated";
    PlaceTree(QUILLMERE_DEFAULT_ASSETS_DIR, assets);
    PlaceTree(QUILLMERE_DEFAULT_GENERATED_DIR, pack);
    PlaceFaces(pack);

    OpenWatch kernel(trees);
    ReaderRecord reader;
    LogCapture log;
    const FilmRecord film = PlayTheWholeGame(assets, pack);
    const OpenCounts seen = kernel.Finish();
    ASSERT_FALSE(kernel.Overflowed()) << "the kernel dropped events; the record is incomplete";
    ExpectEveryOpenWasTheReaders(seen, reader.Opens());
    ExpectNothingWentWrong(log, "the watched play");
    EXPECT_GE(film.lastTime, ClipSeconds - PlayScriptRunner::FrameSeconds);
    EXPECT_GT(film.brightestSample, 150) << "the film's window never reached its surface";
    EXPECT_GE(film.frames.size(), static_cast<std::size_t>(ClipSeconds * 60.0 * 0.9));
    EXPECT_EQ(film.width, 1280);
    EXPECT_EQ(film.height, 720);
    // The film's own length, as the tool that made it wrote it down, all of it with sound.
    std::ifstream facts(fs::path(QUILLMERE_DEFAULT_GENERATED_DIR) / "BStage/EndingCredits.json");
    const double seconds = nlohmann::json::parse(facts).at("filmSeconds").get<double>();
    EXPECT_NEAR(film.soundSeconds, seconds, seconds * 0.01);
}

}  // namespace
}  // namespace qm
