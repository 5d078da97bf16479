#include "content/GameScene.h"

#include "content/DemoGamePlayData.h"
#include "framework/ApplicationController.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/scene/Node.h"

namespace content {

void BuildGameScene(engine::Scene& scene) {
  engine::Node* node = engine::Node::Create("ApplicationController", scene);
  auto* application = node->AddComponent<framework::ApplicationController>();
  auto* rules = engine::AssetRegistry::Load<DemoGamePlayData>(kDemoRulesAsset);
  if (rules == nullptr) throw engine::Error("The asset DemoGamePlayData is not registered: call RegisterContent first");
  application->gamePlayData = engine::Ref<engine::Object>(rules);
  // The game-system assets join this list as they land.
}

}  // namespace content
