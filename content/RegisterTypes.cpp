#include "content/RegisterTypes.h"

#include <mutex>

#include "content/DemoGamePlayData.h"
#include "content/GameScene.h"
#include "framework/ApplicationAutoInjecter.h"
#include "framework/ApplicationController.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/scene/SceneManager.h"

namespace content {

void RegisterTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::TypeRegistry& types = engine::TypeRegistry::Global();
    types.Add<framework::ApplicationController>("framework.ApplicationController");
    types.Add<framework::ApplicationAutoInjecter>("framework.ApplicationAutoInjecter");
    types.Add<DemoGamePlayData>("content.DemoGamePlayData");
    engine::SceneManager::Register(kGameScene, &BuildGameScene);
  });
}

}  // namespace content
