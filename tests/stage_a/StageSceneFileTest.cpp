/*
 * Checks how a stage's scene file is read into a definition, a set of events and, on failure, a
 * problem that names the file and the fault. Each test gets a temporary assets folder holding the
 * shipped definition, writes the scene file it wants there and then reads it back. A shared helper
 * puts both stages through the same set of broken files. The remaining tests keep the scene file
 * well formed and vary where the definition path leads or what the generated pack contains.
 */
#include <gtest/gtest.h>

#include "content/RecordJson.h"
#include "content/StageSceneFile.h"
#include "platform/LogCapture.h"
#include "platform/Resources.h"
#include "stage_a/AStageScene.h"
#include "stage_b/BStageScene.h"
#include "support/BadJsonCorpus.h"
#include "support/TestSupport.h"

namespace qm::test {
namespace {

const std::filesystem::path ShippedAssets(QUILLMERE_DEFAULT_ASSETS_DIR);

// The file must match exactly, but the reason only has to contain the expected text, so added
// detail does not fail a case. The assertion guards the dereferences below it and leaves only this
// helper.
void ExpectProblem(const std::optional<FileProblem>& problem, const std::filesystem::path& file,
                   const BadJsonCase& test) {
    ASSERT_TRUE(problem) << test.name;
    EXPECT_EQ(problem->file, file) << test.name;
    EXPECT_NE(problem->reason.find(test.reason), std::string::npos)
        << test.name << ": " << problem->reason;
}

// Both stages' scene files in a temporary assets folder, with the shipped definition beside it.
class StageSceneFileTest : public ::testing::Test {
protected:
    StageSceneFileTest() {
        // The folder has to exist first, because copy_file does not create parent directories.
        std::filesystem::create_directories(Assets() / "Content");
        std::filesystem::copy_file(ShippedAssets / "Content" / "AStageDefinition.json",
                                   Assets() / "Content" / "AStageDefinition.json");
    }

    std::filesystem::path Assets() const { return root_.Path() / "assets"; }

    // Every bad file of a scene gives no definition, no events, nothing in the log, and the file
    // and the fault for the stage to show.
    template <typename References>
    void ExpectUnusableFilesFallBack(const char* sceneFile) {
        const std::filesystem::path file = Assets() / sceneFile;
        // The broken cases are derived from the shipped text, so they follow the keys that the
        // real scene file uses.
        const std::string shipped = ReadFileText(ShippedAssets / sceneFile);
        std::vector<BadJsonCase> cases = UnusableJsonFiles(shipped);
        for (BadJsonCase& wrong : WronglyTypedKeys(shipped)) {
            cases.push_back(std::move(wrong));
        }
        // The loop recognises this case by its name and writes no file for it.
        cases.push_back({"no file", "", "the file cannot be read: No such file or directory."});
        // A default-constructed set of events as text. Comparing text lets one template serve both
        // stages' event types.
        const std::string noEvents = RecordJson::Text(decltype(References::events){});
        for (const BadJsonCase& test : cases) {
            // Clears the previous case's file, or "no file" would read a leftover. Removing a file
            // that is not there is no error, which covers the first round.
            std::filesystem::remove(file);
            if (test.name != "no file") {
                WriteFileText(file, test.text);
            }
            // Starts before the read and lives for one case, so entries cannot carry over to the
            // next.
            const LogCapture log;
            const References references =
                StageSceneFile::Read<References>(Assets(), sceneFile, pack_);
            EXPECT_FALSE(references.definition) << test.name;
            EXPECT_EQ(RecordJson::Text(references.events), noEvents) << test.name;
            ExpectProblem(references.problem, file, test);
            EXPECT_TRUE(log.Entries().empty()) << test.name;
        }
    }

    TemporaryDirectory root_;
    Resources pack_{{std::filesystem::path(QUILLMERE_DEFAULT_GENERATED_DIR)}};
};

TEST_F(StageSceneFileTest, UnusableSceneFilesGiveNoDefinitionNoEventsAndTheirProblem) {
    ExpectUnusableFilesFallBack<AStageSceneReferences>(AStageScene::SceneFile);
    ExpectUnusableFilesFallBack<BStageSceneReferences>(BStageScene::SceneFile);
}

TEST_F(StageSceneFileTest, DefinitionPathsLeavingTheAssetsFolderAreNeverOpened) {
    // A real definition is placed outside the assets folder, so a refusal cannot be put down to a
    // missing file. The path is kept without its extension, as scene files write it.
    const std::filesystem::path outside = root_.Path() / "outside" / "AStageDefinition";
    std::filesystem::create_directories(outside.parent_path());
    std::filesystem::copy_file(ShippedAssets / "Content" / "AStageDefinition.json",
                               outside.string() + ".json");
    const std::filesystem::path file = Assets() / AStageScene::SceneFile;
    const std::string inside = "Content/AStageDefinition";
    // Three ways out: parent steps from the start, an absolute path, and a path that begins inside
    // and climbs. The last one goes up from AStageDefinition through Content and assets to the
    // root, then into outside.
    for (const std::string& path : {std::string("../outside/AStageDefinition"), outside.string(),
                                    inside + "/../../../outside/AStageDefinition"}) {
        WriteFileText(file, R"({"definition": ")" + path + R"(", "mouseClickEvent": "Click"})");
        const auto references =
            StageSceneFile::Read<AStageSceneReferences>(Assets(), AStageScene::SceneFile, pack_);
        EXPECT_FALSE(references.definition) << path;
        EXPECT_EQ(references.events.mouseClickEvent, "Click") << "the events still hold";
        // The case's text is left empty because the helper uses only the name and the reason.
        ExpectProblem(references.problem, file, {path, "", "Invalid value for \"definition\""});
    }

    // The counterpart: a file of the same form with an inside path loads, so the refusals above
    // come from the path alone.
    WriteFileText(file, R"({"definition": ")" + inside + R"("})");
    const auto references =
        StageSceneFile::Read<AStageSceneReferences>(Assets(), AStageScene::SceneFile, pack_);
    EXPECT_TRUE(references.definition);
    EXPECT_FALSE(references.problem);
}

// The fonts a definition names are baked into the generated pack: without it, or without one of
// them, the stage has nothing to write with, and the problem names what is missing.
TEST_F(StageSceneFileTest, AMissingPackOrFontAssetIsTheProblem) {
    WriteFileText(Assets() / AStageScene::SceneFile,
                  R"({"definition": "Content/AStageDefinition"})");
    const std::filesystem::path noPack = root_.Path() / "generated";
    // The scene file and definition are good here, which leaves the absent pack directory as the
    // fault to be reported.
    const auto withoutPack = StageSceneFile::Read<AStageSceneReferences>(
        Assets(), AStageScene::SceneFile, Resources({Assets() / "Resources", noPack}));
    ASSERT_TRUE(withoutPack.problem);
    EXPECT_EQ(withoutPack.problem->file, noPack);
    EXPECT_EQ(withoutPack.problem->reason, "the generated pack is missing");

    // An empty directory is enough to get past the check for the pack, so the same read now fails
    // at the fonts.
    std::filesystem::create_directories(noPack);
    const auto withoutFonts = StageSceneFile::Read<AStageSceneReferences>(
        Assets(), AStageScene::SceneFile, Resources({Assets() / "Resources", noPack}));
    ASSERT_TRUE(withoutFonts.problem);
    // Only the folder is compared, so the test does not depend on which font is looked up first.
    EXPECT_EQ(withoutFonts.problem->file.parent_path(), noPack / "Fonts");
    EXPECT_EQ(withoutFonts.problem->reason, "the font asset is missing");
}

}  // namespace
}  // namespace qm::test
