/*
 * Reads the first stage's scene description and builds its single controller object from it.
 * Prefetch can run ahead of the build: it reads the description into the session's titleReadAhead
 * and starts loading the title's pictures, sounds and fonts. Build then takes that description out
 * of the session, or reads it itself when there is none. A description with a problem is still
 * handed to the controller, but nothing is prefetched for it.
 */
#include "stage_a/AStageScene.h"

#include "content/StageSceneFile.h"
#include "platform/Engine.h"
#include "platform/audio/AudioEngine.h"
#include "platform/text/FontAsset.h"
#include "session/GameSession.h"
#include "stage_a/AStageController.h"
#include "title/TitleMenuPresentation.h"

namespace qm {

void AStageScene::Register(Engine& engine, GameSession& session) {
    engine.Scenes().Register(Name, [&session](Engine& loading) { Build(loading, session); });
}

void AStageScene::Prefetch(Engine& engine, GameSession& session) {
    Resources& resources = engine.GetResources();
    std::optional<AStageSceneReferences>& readAhead = session.titleReadAhead;
    readAhead = Read(engine);
    // A title that cannot be shown asks for none of its pictures: the problem is said once.
    if (readAhead->problem) {
        return;
    }
    TitleMenuPresentation::PrefetchBackground(resources);
    // The title's own sounds play in its first frame.
    AudioEngine& audio = engine.Audio();
    const AStageAudioEvents& events = readAhead->events;
    for (const std::string* event : {&events.titleBgmEvent, &events.mothStartEvent}) {
        audio.Prefetch(audio.Event(*event));
    }
    // The font pointers are dereferenced only once the definition exists and says it has
    // typography.
    if (const std::optional<AStageDefinition>& definition = readAhead->definition;
        definition && definition->HasTypography()) {
        FontAsset::Prefetch(resources, *definition->chineseFont);
        FontAsset::Prefetch(resources, *definition->latinFont);
    }
    TitleMenuPresentation::PrefetchArtwork(resources);
}

void AStageScene::Build(Engine& engine, GameSession& session) {
    std::optional<AStageSceneReferences>& readAhead = session.titleReadAhead;
    // Must be noted before the reset below, which empties the optional.
    const bool prefetched = readAhead.has_value();
    AStageSceneReferences references = prefetched ? std::move(*readAhead) : Read(engine);
    // Moving the value out leaves the optional engaged, so without this reset the next build would
    // take the emptied description instead of reading the file.
    readAhead.reset();
    if (!prefetched && !references.problem) {
        // They decode on the workers while the rest of the title is built.
        TitleMenuPresentation::PrefetchBackground(engine.GetResources());
        TitleMenuPresentation::PrefetchArtwork(engine.GetResources());
    }
    GameObject& object = engine.CreateObject("AStage Controller");
    object.AddBehaviour<AStageController>(std::move(references), session);
}

AStageSceneReferences AStageScene::Read(Engine& engine) {
    return StageSceneFile::Read<AStageSceneReferences>(engine.AssetsDirectory(), SceneFile,
                                                       engine.GetResources());
}

}  // namespace qm
