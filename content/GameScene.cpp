#include "content/GameScene.h"

#include "content/arena/ArenaEffects.h"
#include "content/arena/ArenaLayers.h"
#include "content/arena/ArenaScene.h"
#include "content/arena/CameraScene.h"
#include "gameplay/arena/presentation/ParticleManager.h"
#include "content/arena/GroundScene.h"
#include "content/load/ContentLoader.h"
#include "content/load/GameContent.h"
#include "content/session/SessionScene.h"
#include "framework/ApplicationController.h"
#include "gameplay/match/MainGamePlayData.h"
#include "gameplay/player/input/AutoPlay.h"
#include "gameplay/player/input/DeviceStick.h"
#include "gameplay/player/input/GameInputSystem.h"
#include "pages/controller/ViewController.h"
#include "platform/engine/asset/AssetRegistry.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/scene/Node.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/localization/Localization.h"
#include "systems/audio/AudioController.h"
#include "systems/chest/ChestSystem.h"
#include "systems/currency/CurrencySystem.h"
#include "systems/keyprize/KeyPrizeSystem.h"
#include "systems/player/PlayerSystem.h"
#include "systems/skill/SkillSystem.h"
#include "systems/song/BackgroundMusicSystem.h"
#include "systems/texteffect/TextEffectSystem.h"

namespace content {

void BuildGameScene(engine::Scene& scene) {
  engine::Node* node = engine::Node::Create("ApplicationController", scene);
  auto* application = node->AddComponent<framework::ApplicationController>();
  auto* rules = engine::AssetRegistry::Load<gameplay::MainGamePlayData>(kRulesAsset);
  if (rules == nullptr) throw engine::Error("The asset MainGamePlayData is not registered: call RegisterContent first");
  application->gamePlayData = engine::Ref<engine::Object>(rules);

  // The game systems, from the loaded content. PlayerSystem and SkillSystem come before KeyPrizeSystem,
  // whose Init reads the face skins and may draw a skill.
  const std::shared_ptr<const GameContent> loaded = ContentLoader::Current();
  if (!loaded) throw engine::Error("The game content is not loaded: call ContentLoader first");
  const GameContent& c = *loaded;
  // Every shown term is translated from the first frame.
  ui::Localization::Current().SetTranslations(c.translations.Get());
  application->assetLifeCycle = {
      engine::Ref<framework::AssetLifeCycle>(engine::DataAsset::Create<systems::PlayerSystem>(c.player)),
      engine::Ref<framework::AssetLifeCycle>(engine::DataAsset::Create<systems::SkillSystem>(c.skills)),
      engine::Ref<framework::AssetLifeCycle>(engine::DataAsset::Create<systems::CurrencySystem>(c.currencies)),
      engine::Ref<framework::AssetLifeCycle>(engine::DataAsset::Create<systems::BackgroundMusicSystem>(c.songs)),
      engine::Ref<framework::AssetLifeCycle>(engine::DataAsset::Create<systems::ChestSystem>(c.chests)),
      engine::Ref<framework::AssetLifeCycle>(engine::DataAsset::Create<systems::KeyPrizeSystem>(c.prizes)),
      engine::Ref<framework::AssetLifeCycle>(engine::DataAsset::Create<systems::TextEffectSystem>(c.textEffects)),
      engine::Ref<framework::AssetLifeCycle>(engine::DataAsset::Create<gameplay::GameInputSystem>()),
      engine::Ref<framework::AssetLifeCycle>(MakeParticleManager()),
  };
  // The players' tuning: a 50 u/s jump peaks near the camera's follow height.
  if (physics::PhysicsWorld* world = physics::PhysicsWorld::Of(engine::CurrentEngine())) {
    world->SetGravity(kGameGravity);
    world->SetLayerMatrix(ArenaLayers::Matrix());
  }
  engine::Node::Create("AudioController", scene)->AddComponent<systems::AudioController>()->SetContent(c.audio);
  // The page controller on the shipped page asset: its set-up checks the asset at every start.
  if (!c.pages) throw engine::Error("The page asset is not loaded");
  engine::Node::Create("ViewController", scene)->AddComponent<pages::ViewController>()->pageSystemSaveData = c.pages;
  BuildCameraNodes(scene);
  BuildSessionNodes(scene);
  BuildArenaNodes(scene, BuildGroundNodes(scene));
  // The keyboard and gamepads as the stick, and autoplay when there is no window.
  engine::Node::Create("DeviceStick", scene)->AddComponent<gameplay::DeviceStick>();
  engine::Node::Create("AutoPlay", scene)->AddComponent<gameplay::AutoPlay>();
}

}  // namespace content
