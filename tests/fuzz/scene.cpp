// Both stages' scene files, in an assets folder that also holds a definition.
#include "FuzzInput.h"
#include "content/StageSceneFile.h"
#include "stage_a/AStageScene.h"
#include "stage_b/BStageScene.h"

// Writes the same bytes under both stages' scene names, then reads them back as each stage's own
// reference type, so one input tries two schemas. `assets` must name the same folder as the prefix
// passed to WriteInput.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qm::LogCapture quiet;
    const std::filesystem::path assets = qm::fuzz::Scratch() / "assets";
    qm::fuzz::WriteInput(std::filesystem::path("assets") / qm::AStageScene::SceneFile, data, size);
    qm::fuzz::WriteInput(std::filesystem::path("assets") / qm::BStageScene::SceneFile, data, size);
    qm::StageSceneFile::Read<qm::AStageSceneReferences>(assets, qm::AStageScene::SceneFile);
    qm::StageSceneFile::Read<qm::BStageSceneReferences>(assets, qm::BStageScene::SceneFile);
    return 0;
}
