// The real game started on an installation with one file missing or damaged: where it cannot go
// on it says so on screen, with the file and the reason, in one log line, and fails its run;
// where it can, it goes on with one warning naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace qm {
namespace {

// A copy of the installed game whose files a case may break: the executable linked in (so it
// finds this tree beside it), the authored assets copied, the generated pack as links to the
// build's own files.
class GameTree {
public:
    // Lays out "bin" and "share/quillmere" under one temporary folder. The executable is copied
    // when a hard link fails, as it does across file systems.
    GameTree() {
        std::filesystem::create_directories(root_.Path() / "bin");
        std::filesystem::create_directories(Data());
        std::error_code error;
        std::filesystem::create_hard_link(QUILLMERE_BINARY, Executable(), error);
        if (error) {
            std::filesystem::copy_file(QUILLMERE_BINARY, Executable());
        }
        // Real copies, because some cases write over these files in place; through a link that
        // would change the source assets.
        std::filesystem::copy(QUILLMERE_DEFAULT_ASSETS_DIR, Assets(),
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path pack = QUILLMERE_DEFAULT_GENERATED_DIR;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(pack)) {
            const std::filesystem::path mirror = Pack() / entry.path().lexically_relative(pack);
            if (entry.is_directory()) {
                std::filesystem::create_directories(mirror);
            } else {
                // The target is made canonical because a relative one would be resolved from the
                // link's own folder, not from the working directory.
                std::filesystem::create_symlink(std::filesystem::canonical(entry.path()), mirror);
            }
        }
    }

    std::filesystem::path Executable() const { return root_.Path() / "bin" / "quillmere"; }
    std::filesystem::path Data() const { return root_.Path() / "share" / "quillmere"; }
    std::filesystem::path Assets() const { return Data() / "assets"; }
    std::filesystem::path Pack() const { return Data() / "generated"; }
    std::filesystem::path Scratch() const { return root_.Path(); }

    // The first part of the file (a link is replaced by the part of what it names).
    static void CutShort(const std::filesystem::path& file, std::size_t keep) {
        // The text is read before the file is removed, and the file is removed before the part is
        // written: writing through a link would cut the build's own file. A file shorter than
        // `keep` stays whole.
        const std::string whole = test::ReadFileText(file);
        std::filesystem::remove(file);
        test::WriteFileText(file, whole.substr(0, keep));
    }

    // The data folder lies inside the tree, so each case starts with no saves but those it wrote
    // there itself. Returns the command's status and fills `output` with what it printed.
    int Run(const std::string& arguments, std::string& output) const {
        return test::RunCommand(Executable().string() + " --headless --data-dir " +
                                    (root_.Path() / "data").string() + " " + arguments,
                                &output);
    }

private:
    test::TemporaryDirectory root_;
};

// Keeps the lines that carry the log's prefix, whatever their level, and so leaves out the lines
// of the UI dump.
std::vector<std::string> LogLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) {
        if (line.starts_with("quillmere ")) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The text of a line of --dump-ui's tree, or empty.
std::string DumpedText(const std::string& output, const std::string& element) {
    const std::size_t line = output.find(element + " (");
    if (line == std::string::npos) {
        return {};
    }
    const std::size_t open = output.find('"', line);
    const std::size_t end = output.find('\n', line);
    // The quote must come before the line's end, or the text would be taken from a later element.
    // The 2 accounts for the opening quote and the closing one at the end of the line: with quotes
    // at 10 and 14 and the line break at 15, 3 characters are returned.
    return open < end ? output.substr(open + 1, end - open - 2) : std::string();
}

// A second-stage memory, loaded from the title, so the escape's scene is read.
constexpr const char* IntoTheEscape = R"(wait-for SaveList
wait 8
click SaveList
wait-for LoadSave0
click LoadSave0
frames 30
)";

// Writes a save marked as second stage into the data folder that Run passes to the game, and
// beside it the script that loads that save from the title.
void EscapeMemory(const GameTree& tree) {
    test::WriteFileText(tree.Scratch() / "data" / "a-stage-manual-saves.json",
                        R"({"schemaVersion": 2, "saves": [{"id": "escape", "savedAt": "2026-12-01 )"
                        R"(20:00:00", "progress": {"schemaVersion": 1, "quoteSeen": true, "beat": )"
                        R"(6, "narrationFinished": true}, "bProgress": {"schemaVersion": 5}, )"
                        R"("isBStage": true}]})");
    test::WriteFileText(tree.Scratch() / "escape.play", IntoTheEscape);
}

// One way to break the tree and what the game must then do.
struct Damage {
    const char* name;
    // Breaks the tree; returns the file the game must name.
    std::function<std::filesystem::path(const GameTree&)> breakIt;
    // What the one log line or the reason on screen holds.
    const char* says;
    // True expects status 0, a warning and no problem screen; false expects a failing status, an
    // error and the problem screen.
    bool goesOn;
    // Plays the escape script in place of 60 frames on the title; breakIt must then have called
    // EscapeMemory.
    bool inTheEscape = false;
};

// The cases run against a fresh tree each. The shared `definition` helper is captured by value,
// since the functions outlive this call.
std::vector<Damage> Damages() {
    const auto definition = [](const GameTree& tree) {
        return tree.Assets() / "Content" / "AStageDefinition.json";
    };
    return {
        {"DefinitionMissing",
         [definition](const GameTree& tree) {
             std::filesystem::remove(definition(tree));
             return definition(tree);
         },
         "the file cannot be read: No such file or directory", false},
        {"DefinitionTruncated",
         [definition](const GameTree& tree) {
             // 300 characters leave the JSON unfinished, so the file can be read but not parsed.
             GameTree::CutShort(definition(tree), 300);
             return definition(tree);
         },
         "parse error", false},
        {"DefinitionWronglyTyped",
         [definition](const GameTree& tree) {
             std::string text = test::ReadFileText(definition(tree));
             // Replaces what stands between the key's colon and the next comma or brace: `: 0.5,`
             // would become `: "slow",`. The file stays valid JSON, so the fault is the value's
             // type and not a parse error.
             const std::size_t key = text.find("\"sentenceFadeSeconds\"");
             const std::size_t value = text.find(':', key) + 1;
             text.replace(value, text.find_first_of(",}", value) - value, " \"slow\"");
             test::WriteFileText(definition(tree), text);
             return definition(tree);
         },
         "Invalid value for \"sentenceFadeSeconds\"", false},
        {"SceneMissing",
         [](const GameTree& tree) {
             std::filesystem::remove(tree.Assets() / "Scenes" / "AStage.json");
             return tree.Assets() / "Scenes" / "AStage.json";
         },
         "the file cannot be read: No such file or directory", false},
        {"SceneLeavingTheAssets",
         [](const GameTree& tree) {
             // The scene is well formed but its definition path climbs out with "..". The file to
             // be named is the scene that holds the path, not the definition it points to.
             test::WriteFileText(tree.Assets() / "Scenes" / "AStage.json",
                                 R"({"definition": "../Content/AStageDefinition"})");
             return tree.Assets() / "Scenes" / "AStage.json";
         },
         "is not a path inside the assets folder", false},
        {"EscapeSceneTruncated",
         [](const GameTree& tree) {
             // The second stage's scene is read only once a save from that stage is loaded, so the
             // save has to be in place.
             EscapeMemory(tree);
             GameTree::CutShort(tree.Assets() / "Scenes" / "BStage.json", 200);
             return tree.Assets() / "Scenes" / "BStage.json";
         },
         "parse error", false, true},
        {"PackMissing",
         [](const GameTree& tree) {
             // With the whole pack gone, the folder itself is what the game must name.
             std::filesystem::remove_all(tree.Pack());
             return tree.Pack();
         },
         "the generated pack is missing", false},
        {"TitleBackgroundMissing",
         [](const GameTree& tree) {
             // Removes the link, not the build's picture. The warning is matched by the resource
             // name without folder root or extension, which is how the game asks for it.
             std::filesystem::remove(tree.Pack() / "TitleMenu" / "background.jpg");
             return std::filesystem::path("TitleMenu/background");
         },
         "No picture", true},
        {"TitleMothMissing",
         [](const GameTree& tree) {
             std::filesystem::remove(tree.Pack() / "TitleMothAnimation.json");
             return std::filesystem::path("TitleMothAnimation");
         },
         "No file", true},
        {"TitleMusicCutShort",
         [](const GameTree& tree) {
             const auto music = tree.Pack() / "Audio" / "Music" / "Title.ogg";
             // Keeps the first 20000 bytes, so the stream begins properly and its end is what is
             // missing.
             GameTree::CutShort(music, 20000);
             return music;
         },
         "is damaged: it ends before its last page", true},
    };
}

class DamagedFileTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFileTest, TheGameSaysWhichFileAndWhyOnce) {
    const Damage& damage = GetParam();
    const GameTree tree;
    // The damage is done on disk before the game starts, and the path returned is what the checks
    // below look for.
    const std::filesystem::path file = damage.breakIt(tree);
    std::string output;
    const int status =
        tree.Run((damage.inTheEscape ? "--play-script " + (tree.Scratch() / "escape.play").string()
                                     : std::string("--frames 60 --fixed-step 0.0166")) +
                     " --dump-ui",
                 output);
    const std::vector<std::string> lines = LogLines(output);
    // Exactly one line, neither silence nor a repeat; the checks below index lines[0], so the test
    // stops here otherwise.
    ASSERT_EQ(lines.size(), 1U) << output;
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(damage.says), std::string::npos) << lines[0];
    if (damage.goesOn) {
        EXPECT_EQ(status, 0) << output;
        // A search from the right limited to position 0 matches only at the start of the line.
        EXPECT_EQ(lines[0].rfind("quillmere warning: ", 0), 0U) << lines[0];
        EXPECT_EQ(output.find("Problem Screen"), std::string::npos);
        return;
    }
    EXPECT_NE(status, 0) << "the run succeeded\n" << output;
    EXPECT_EQ(lines[0].rfind("quillmere error: Cannot go on: ", 0), 0U) << lines[0];
    EXPECT_EQ(DumpedText(output, "Problem Heading"), "游戏文件损坏，无法继续") << output;
    // The screen must show the path exactly, while the reason need only contain the expected
    // words.
    EXPECT_EQ(DumpedText(output, "Problem File"), file.string()) << output;
    EXPECT_NE(DumpedText(output, "Problem Reason").find(damage.says), std::string::npos) << output;
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, testing::ValuesIn(Damages()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace qm
