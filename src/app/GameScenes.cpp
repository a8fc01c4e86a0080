#include "app/GameScenes.h"

#include "platform/Engine.h"

namespace qm {

void GameScenes::Register(Engine& /*engine*/) {}

}  // namespace qm
