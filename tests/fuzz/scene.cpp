// Both stages' scene files, in an assets folder that also holds a definition.
#include "FuzzInput.h"
#include "content/StageSceneFile.h"
#include "platform/Resources.h"
#include "stage_a/AStageScene.h"
#include "stage_b/BStageScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qm::LogCapture quiet;
    const std::filesystem::path assets = qm::fuzz::Scratch() / "assets";
    qm::fuzz::WriteInput(std::filesystem::path("assets") / qm::AStageScene::SceneFile, data, size);
    qm::fuzz::WriteInput(std::filesystem::path("assets") / qm::BStageScene::SceneFile, data, size);
    // The fonts a definition names are looked for in the build's pack.
    static const qm::Resources pack({std::filesystem::path(QUILLMERE_DEFAULT_GENERATED_DIR)});
    qm::StageSceneFile::Read<qm::AStageSceneReferences>(assets, qm::AStageScene::SceneFile, pack);
    qm::StageSceneFile::Read<qm::BStageSceneReferences>(assets, qm::BStageScene::SceneFile, pack);
    return 0;
}
