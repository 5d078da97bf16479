#include "content/RegisterContent.h"

#include "content/DemoGamePlayData.h"
#include "content/GameScene.h"
#include "content/audio/SimpleAudioMixerAsset.h"
#include "content/ui/MessageBoxTemplate.h"
#include "content/ui/TutorialTemplate.h"
#include "content/ui/UIRootTemplate.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "screens/RegisterScreenTypes.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
  engine::EngineScope scope(engine);
  engine::AssetRegistry::Add(kDemoRulesAsset, engine::DataAsset::Create<DemoGamePlayData>());
  SimpleAudioMixerAsset::Register();
  DefineNamedTemplates();
  screens::RequireScreenPages();
}

void DefineNamedTemplates() {
  UIRootTemplate::Define();
  MessageBoxTemplate::Define();
  TutorialTemplate::Define();
}

}  // namespace content
