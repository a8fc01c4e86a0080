// The whole game, played in process, opens every asset file through FileReader: the kernel's
// own record of opens (inotify) in a private copy of the asset trees never shows an open that
// the reader did not make.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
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
#include "audio/PuzzleBgmPlayer.h"
#include "platform/Engine.h"
#include "platform/FileReader.h"
#include "platform/LogCapture.h"
#include "platform/audio/AudioEngine.h"
#include "support/TestSupport.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

using OpenCounts = std::map<fs::path, int>;

const fs::path Script = fs::path(QUILLMERE_TEST_FIXTURES) / ".." / "e2e" / "whole-game.play";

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

void PlayTheWholeGame(const fs::path& assets, const fs::path& pack) {
    test::TemporaryDirectory data;
    EngineOptions options;
    options.dataDirectory = data.Path();
    options.assetsDirectory = assets;
    options.generatedDirectory = pack;
    options.fixedStep = PlayScriptRunner::FrameSeconds;
    Engine engine(options);
    AudioEngine::AddTo(engine);
    std::string failure;
    ASSERT_TRUE(engine.Start(failure)) << failure;
    PuzzleBgmPlayer::ResetForPlaySession();
    GameScenes::Register(engine);
    ASSERT_TRUE(engine.Scenes().LoadNow(GameScenes::FirstScene));
    std::string error;
    const std::optional<PlayScript> script = PlayScript::Parse(test::ReadFileText(Script), error);
    ASSERT_TRUE(script.has_value()) << error;
    std::ostringstream report;
    EXPECT_TRUE(PlayScriptRunner(engine, report).Run(*script)) << report.str();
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

TEST(AssetReadsTest, EveryAssetTheGameOpensWhilePlayingIsOpenedThroughTheReader) {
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
    PlayTheWholeGame(assets, pack);
    const OpenCounts seen = kernel.Finish();
    const OpenCounts read = reader.Opens();

    ASSERT_FALSE(kernel.Overflowed()) << "the kernel dropped events; the record is incomplete";
    EXPECT_EQ(log.Count(LogLevel::Error), 0U);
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

}  // namespace
}  // namespace qm
