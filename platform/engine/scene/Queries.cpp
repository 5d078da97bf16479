/*
 * Feeds the header's typed searches with the current engine's component list, unfiltered by type.
 */
#include "platform/engine/scene/Queries.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"

namespace engine {

std::vector<Component*> AllSceneComponents(bool includeInactive) {
  return CurrentEngine().SceneComponents(includeInactive);
}

}  // namespace engine
