#include "content/arena/ArenaScene.h"

#include "gameplay/arena/presentation/AmbientController.h"
#include "platform/engine/scene/Node.h"

namespace content {

void BuildArenaNodes(engine::Scene& scene) {
  engine::Node::Create("AmbientController", scene)->AddComponent<gameplay::AmbientController>();
}

}  // namespace content
