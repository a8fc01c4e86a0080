// Paints and encodes the ending film, both of its endings, from the story of docs/content.md:
//   endingclip OUTPUT_DIR SOUND_TRACK THIRD_PARTY_JSON
// writes OUTPUT_DIR/Ending.mp4 (the lilies), OUTPUT_DIR/EndingWings.mp4 (the wings) and
// OUTPUT_DIR/EndingCredits.json (when the credits roll starts). Frames are painted on several
// threads and fed in order to one encoder per ending; a frame both endings share is painted
// once.
//   endingclip --frames OUTPUT_DIR THIRD_PARTY_JSON SECONDS...
// writes the frames at those times as PNG (both endings), for review.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FilmEncoder.h"
#include "FilmPaint.h"
#include "FilmShots.h"

namespace {

using qm::film::Ending;
using qm::film::FilmStory;

// Every field is required: a file that cannot be read or parsed, or a missing key, throws, and
// main reports it. Credits keep the order of the list.
FilmStory ReadStory(const std::filesystem::path& list) {
    std::ifstream in(list);
    const nlohmann::json json = nlohmann::json::parse(in);
    FilmStory story;
    story.game = json.at("game").at("name");
    story.gameInChinese = json.at("game").at("chineseName");
    story.gameCopyright = json.at("game").at("copyright");
    story.gameLicense = json.at("game").at("licenseText");
    for (const nlohmann::json& component : json.at("components")) {
        // Filled by position, so these four must stay in the order of the credit's own fields.
        story.credits.push_back({component.at("name"), component.at("role"),
                                 component.at("license"), component.at("copyright")});
    }
    return story;
}

using Pixels = std::vector<unsigned char>;

// Paints one frame on a sheet of its own, so calls on different threads share only the story,
// which they read.
Pixels Paint(double time, const FilmStory& story, Ending ending) {
    const qm::titleart::Sheet sheet(qm::film::Width, qm::film::Height);
    qm::film::PaintFrame(sheet, time, story, ending);
    const unsigned char* data = cairo_image_surface_get_data(sheet.Surface());
    // The pixels are copied because the sheet and its surface end with this call. The size assumes
    // four bytes a pixel and rows with no padding.
    return Pixels(data, data + static_cast<std::size_t>(qm::film::Width) * qm::film::Height * 4);
}

struct FramePair {
    Pixels lilies;
    Pixels wings;  // empty when the frame is the same in both endings
};

// Keeps a queue of frames being painted in parallel and takes them only from the front, so both
// encoders receive them in film order whichever finishes first.
int Encode(const std::filesystem::path& outDir, const std::filesystem::path& soundTrack,
           const FilmStory& story) {
    std::filesystem::create_directories(outDir);
    qm::film::FilmEncoder lilies(outDir / "Ending.mp4", soundTrack);
    qm::film::FilmEncoder wings(outDir / "EndingWings.mp4", soundTrack);
    const int frames = static_cast<int>(qm::film::FilmSeconds() * qm::film::FramesPerSecond);
    // The hardware count may be reported as 0, which the clamp raises to 1. With the upper limit
    // of 8, at most 16 frames wait in the queue, which bounds the memory held.
    const unsigned painters = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::deque<std::future<FramePair>> ahead;
    int next = 0;
    for (int written = 0; written < frames; ++written) {
        // Refilling before each take means the queue is never empty at front(): if it had run dry,
        // next would equal written, which is still below frames.
        while (next < frames && ahead.size() < painters * 2) {
            // Computed from the frame number rather than added up, so rounding errors do not build
            // over the film.
            const double time = next / static_cast<double>(qm::film::FramesPerSecond);
            // Time is copied because it ends with this pass of the loop. The story may be a
            // reference: the futures wait for their tasks when destroyed, and the caller's story
            // outlives this function.
            ahead.push_back(std::async(std::launch::async, [time, &story] {
                FramePair pair{Paint(time, story, Ending::Lilies), {}};
                if (qm::film::FrameDiffersByEnding(time)) {
                    pair.wings = Paint(time, story, Ending::Wings);
                }
                return pair;
            }));
            ++next;
        }
        // Waits for the oldest frame and rethrows here anything its painting thread threw.
        const FramePair pair = ahead.front().get();
        ahead.pop_front();
        lilies.Write(pair.lilies.data());
        wings.Write(pair.wings.empty() ? pair.lilies.data() : pair.wings.data());
    }
    // Both results are taken before either is tested, so a failure of the first encoder does not
    // skip finishing the second.
    const bool liliesDone = lilies.Finish();
    const bool wingsDone = wings.Finish();
    if (!liliesDone || !wingsDone) {
        std::cerr << "endingclip: ffmpeg failed to encode the film\n";
        return 1;
    }
    std::ofstream credits(outDir / "EndingCredits.json");
    credits << nlohmann::json{{"creditsStartSeconds", qm::film::CreditsStart()},
                              {"filmSeconds", qm::film::FilmSeconds()}}
                   .dump(2)
            << "\n";
    // A failed open or write leaves the stream in a failed state, which becomes exit code 1.
    return credits ? 0 : 1;
}

int WriteFrames(const std::filesystem::path& outDir, const FilmStory& story,
                const std::vector<double>& times) {
    std::filesystem::create_directories(outDir);
    for (const double time : times) {
        for (const Ending ending : {Ending::Lilies, Ending::Wings}) {
            const qm::titleart::Sheet sheet(qm::film::Width, qm::film::Height);
            qm::film::PaintFrame(sheet, time, story, ending);
            char name[64];
            // Zero padding makes the names sort by time: 7.5 gives 007.50-lilies.png and
            // 007.50-wings.png. Times that round to the same hundredth share a name.
            std::snprintf(name, sizeof name, "%06.2f-%s.png", time,
                          ending == Ending::Wings ? "wings" : "lilies");
            sheet.Save(outDir / name);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        // Tested before the plain form, which also takes three arguments. With no times given, it
        // only makes the directory and succeeds.
        if (args.size() >= 3 && args[0] == "--frames") {
            std::vector<double> times;
            for (std::size_t i = 3; i < args.size(); ++i) {
                // Text that is not a number throws, and the handler below turns that into exit
                // code 1.
                times.push_back(std::stod(args[i]));
            }
            return WriteFrames(args[1], ReadStory(args[2]), times);
        }
        if (args.size() != 3) {
            std::cerr << "usage: endingclip OUTPUT_DIR SOUND_TRACK THIRD_PARTY_JSON\n";
            return 2;
        }
        return Encode(args[0], args[1], ReadStory(args[2]));
    } catch (const std::exception& error) {
        std::cerr << "endingclip: " << error.what() << "\n";
        return 1;
    }
}
