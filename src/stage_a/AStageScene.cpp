/*
 * Registers the first stage's scene, warms up its assets and builds its controller object.
 * Prefetch reads the scene file into readAhead_ and starts loading the title's pictures, sounds
 * and fonts. Build then uses that reading, or reads the file itself when there was no prefetch.
 */
#include "stage_a/AStageScene.h"

#include "content/StageSceneFile.h"
#include "platform/Engine.h"
#include "platform/audio/AudioEngine.h"
#include "platform/text/FontAsset.h"
#include "stage_a/AStageController.h"
#include "stage_a/TitleMenuPresentation.h"

namespace qm {

std::optional<AStageSceneReferences> AStageScene::readAhead_;

void AStageScene::Register(Engine& engine) {
    engine.Scenes().Register(Name, &AStageScene::Build);
}

void AStageScene::Prefetch(Engine& engine) {
    Resources& resources = engine.GetResources();
    TitleMenuPresentation::PrefetchBackground(resources);
    readAhead_ = Read(engine);
    // The title's own sounds play in its first frame.
    AudioEngine& audio = engine.Audio();
    const AStageAudioEvents& events = readAhead_->events;
    for (const std::string* event : {&events.titleBgmEvent, &events.mothStartEvent}) {
        audio.Prefetch(audio.Event(*event));
    }
    // Without a definition that has typography there are no fonts to ask for, and the font
    // references below must not be dereferenced.
    if (const std::optional<AStageDefinition>& definition = readAhead_->definition;
        definition && definition->HasTypography()) {
        FontAsset::Prefetch(resources, *definition->chineseFont);
        FontAsset::Prefetch(resources, *definition->latinFont);
    }
    TitleMenuPresentation::PrefetchArtwork(resources);
}

void AStageScene::Build(Engine& engine) {
    if (!readAhead_) {
        // They decode on the workers while the rest of the title is built.
        TitleMenuPresentation::PrefetchBackground(engine.GetResources());
        TitleMenuPresentation::PrefetchArtwork(engine.GetResources());
    }
    GameObject& object = engine.CreateObject("AStage Controller");
    AStageSceneReferences references = readAhead_ ? std::move(*readAhead_) : Read(engine);
    // Moving from the value leaves the optional still engaged. Without the reset, a later Build
    // would take the emptied references instead of reading the file again.
    readAhead_.reset();
    object.AddBehaviour<AStageController>(std::move(references));
}

AStageSceneReferences AStageScene::Read(Engine& engine) {
    return StageSceneFile::Read<AStageSceneReferences>(engine.AssetsDirectory(), SceneFile);
}

}  // namespace qm
