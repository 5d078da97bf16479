#include "content/RegisterContent.h"

#include <mutex>

#include "content/DemoGamePlayData.h"
#include "content/GameScene.h"
#include "content/arena/ArenaEffects.h"
#include "content/arena/ArenaItemTemplates.h"
#include "content/arena/ArenaZoneTemplates.h"
#include "content/arena/GroundTemplates.h"
#include "content/audio/SimpleAudioMixerAsset.h"
#include "content/player/PlayerLookTemplates.h"
#include "content/ui/LoadingTemplate.h"
#include "content/ui/MessageBoxTemplate.h"
#include "content/ui/TutorialTemplate.h"
#include "content/ui/UIRootTemplate.h"
#include "gameplay/match/MainGamePlayData.h"
#include "pages/asset/PageRequirements.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "screens/RegisterScreenTypes.h"
#include "systems/links/AdLayerStartUp.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
  engine::EngineScope scope(engine);
  engine::AssetRegistry::Add(kDemoRulesAsset, engine::DataAsset::Create<DemoGamePlayData>());
  engine::AssetRegistry::Add(kRulesAsset, engine::DataAsset::Create<gameplay::MainGamePlayData>());
  SimpleAudioMixerAsset::Register();
  DefineNamedTemplates();
  // The advertisement layer blocks the screen with it while an advertisement is requested.
  static std::once_flag once;
  std::call_once(once, [] {
    pages::PageRequirements::RequirePage(systems::AdLayerStartUp::kLoadingPage, pages::PageRequirements::Kind::Overlay);
  });
  screens::RequireScreenPages();
}

void DefineNamedTemplates() {
  // Before the content is read, so that its references find the real skill and item templates and the
  // content check sees the arena's.
  DefineGroundTemplates();
  DefineArenaItemTemplates();
  UIRootTemplate::Define();
  LoadingTemplate::Define();
  MessageBoxTemplate::Define();
  TutorialTemplate::Define();
  PlayerLookTemplates::Define();
  // text_effects.json names the comic words; the content checks read the zones and the wall.
  DefineArenaEffectTemplates();
  DefineArenaZoneTemplates();
}

}  // namespace content
