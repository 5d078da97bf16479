#include "content/RegisterContent.h"

#include "content/DemoGamePlayData.h"
#include "content/GameScene.h"
#include "content/audio/SimpleAudioMixerAsset.h"
#include "content/ui/UIRootTemplate.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
  engine::EngineScope scope(engine);
  engine::AssetRegistry::Add(kDemoRulesAsset, engine::DataAsset::Create<DemoGamePlayData>());
  SimpleAudioMixerAsset::Register();
  // Templates that content files name must exist before content loads.
  UIRootTemplate::Define();
}

}  // namespace content
