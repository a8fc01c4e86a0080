/*
 * Reads scene files that are broken, absent or pointing outside the assets folder, and expects no
 * definition and one warning, then reads a good one as the counterpart. The fixture gives each
 * test its own assets folder with a copy of the shipped definition, so scene files can be
 * overwritten freely. In each round the scene file is put in place first, then the LogCapture
 * starts, then the read runs, so the captured warnings belong to that read.
 */
#include <gtest/gtest.h>

#include "content/RecordJson.h"
#include "content/StageSceneFile.h"
#include "platform/LogCapture.h"
#include "stage_a/AStageScene.h"
#include "stage_b/BStageScene.h"
#include "support/BadJsonCorpus.h"
#include "support/TestSupport.h"

namespace qm::test {
namespace {

const std::filesystem::path ShippedAssets(QUILLMERE_DEFAULT_ASSETS_DIR);

// Both stages' scene files in a temporary assets folder, with the shipped definition beside it.
class StageSceneFileTest : public ::testing::Test {
protected:
    StageSceneFileTest() {
        std::filesystem::create_directories(Assets() / "Content");
        std::filesystem::copy_file(ShippedAssets / "Content" / "AStageDefinition.json",
                                   Assets() / "Content" / "AStageDefinition.json");
    }

    // A folder below the temporary root, not the root itself, so a test can put files beside the
    // assets and still have them removed with the rest.
    std::filesystem::path Assets() const { return root_.Path() / "assets"; }

    // Every bad file of a scene gives no definition, no events and one warning naming it.
    template <typename References>
    void ExpectUnusableFilesFallBack(const char* sceneFile) {
        const std::filesystem::path file = Assets() / sceneFile;
        const std::string shipped = ReadFileText(ShippedAssets / sceneFile);
        std::vector<BadJsonCase> cases = UnusableJsonFiles(shipped);
        for (BadJsonCase& wrong : WronglyTypedKeys(shipped)) {
            cases.push_back(std::move(wrong));
        }
        // The empty text is not written anywhere: the loop knows this case by its name and leaves
        // the file removed.
        cases.push_back({"no file", "", "the file cannot be read."});
        // Default events as text, so one comparison covers the whole record for either stage's
        // type.
        const std::string noEvents = RecordJson::Text(decltype(References::events){});
        for (const BadJsonCase& test : cases) {
            std::filesystem::remove(file);
            if (test.name != "no file") {
                WriteFileText(file, test.text);
            }
            const LogCapture log;
            const References references = StageSceneFile::Read<References>(Assets(), sceneFile);
            EXPECT_FALSE(references.definition) << test.name;
            EXPECT_EQ(RecordJson::Text(references.events), noEvents) << test.name;
            ExpectOneWarning(log, "Could not read the scene " + file.string() + ": ", test);
        }
    }

    TemporaryDirectory root_;
};

TEST_F(StageSceneFileTest, UnusableSceneFilesGiveNoDefinitionNoEventsAndOneWarning) {
    ExpectUnusableFilesFallBack<AStageSceneReferences>(AStageScene::SceneFile);
    ExpectUnusableFilesFallBack<BStageSceneReferences>(BStageScene::SceneFile);
}

TEST_F(StageSceneFileTest, DefinitionPathsLeavingTheAssetsFolderAreNeverOpened) {
    // A valid definition waits outside, so a refusal cannot be put down to a missing file.
    const std::filesystem::path outside = root_.Path() / "outside" / "AStageDefinition";
    std::filesystem::create_directories(outside.parent_path());
    std::filesystem::copy_file(ShippedAssets / "Content" / "AStageDefinition.json",
                               outside.string() + ".json");
    const std::filesystem::path file = Assets() / AStageScene::SceneFile;
    const std::string inside = "Content/AStageDefinition";
    // A relative climb, an absolute path, and a path that starts inside: two folders down, three
    // up, then into outside.
    for (const std::string& path : {std::string("../outside/AStageDefinition"), outside.string(),
                                    inside + "/../../../outside/AStageDefinition"}) {
        WriteFileText(file, R"({"definition": ")" + path + R"(", "mouseClickEvent": "Click"})");
        const LogCapture log;
        const auto references =
            StageSceneFile::Read<AStageSceneReferences>(Assets(), AStageScene::SceneFile);
        EXPECT_FALSE(references.definition) << path;
        EXPECT_EQ(references.events.mouseClickEvent, "Click") << "the events still hold";
        ExpectOneWarning(log, "Could not read the scene " + file.string() + ": ",
                         {path, "", "Invalid value for \"definition\""});
    }

    // The same kind of scene with an inside path loads without a warning, so the refusals above
    // come from the path alone.
    WriteFileText(file, R"({"definition": ")" + inside + R"("})");
    const LogCapture log;
    EXPECT_TRUE(
        StageSceneFile::Read<AStageSceneReferences>(Assets(), AStageScene::SceneFile).definition);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0U);
}

}  // namespace
}  // namespace qm::test
