#include "content/RegisterContent.h"

#include <mutex>

#include "content/DemoGamePlayData.h"
#include "content/GameScene.h"
#include "content/audio/SimpleAudioMixerAsset.h"
#include "content/ui/LoadingTemplate.h"
#include "content/ui/UIRootTemplate.h"
#include "pages/asset/PageRequirements.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "systems/links/AdLayerStartUp.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
  engine::EngineScope scope(engine);
  engine::AssetRegistry::Add(kDemoRulesAsset, engine::DataAsset::Create<DemoGamePlayData>());
  SimpleAudioMixerAsset::Register();
  // Templates that content files name must exist before content loads.
  UIRootTemplate::Define();
  LoadingTemplate::Define();
  // The advertisement layer blocks the screen with it while an advertisement is requested.
  static std::once_flag once;
  std::call_once(once, [] {
    pages::PageRequirements::RequirePage(systems::AdLayerStartUp::kLoadingPage, pages::PageRequirements::Kind::Overlay);
  });
}

}  // namespace content
