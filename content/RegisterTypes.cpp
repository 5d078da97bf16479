#include "content/RegisterTypes.h"

#include <mutex>

#include "content/DemoGamePlayData.h"
#include "content/GameScene.h"
#include "framework/ApplicationAutoInjecter.h"
#include "framework/ApplicationController.h"
#include "framework/ResolveTargets.h"
#include "pages/RegisterPageTypes.h"
#include "pages/element/ViewStateBehaviour.h"
#include "pages/links/OverlayPagesLink.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/scene/Layers.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/ui/animation/AnimatorStateBehaviour.h"
#include "platform/ui/registry/RegisterUiTypes.h"
#include "screens/RegisterScreenTypes.h"
#include "systems/enums/RegisterEnums.h"
#include "gameplay/arena/ArenaEffectsLink.h"
#include "gameplay/links/NullModeSwitchButton.h"
#include "gameplay/arena/SkillObjectSetup.h"
#include "gameplay/links/PageLink.h"
#include "gameplay/links/NullWelcomePlayerView.h"
#include "gameplay/session/LocalPlayerLink.h"
#include "gameplay/session/NetworkPlayLink.h"
#include "systems/links/AdLayerStartUp.h"

namespace content {

void RegisterTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The engine's built-in layers; the game's own layers are named by their packages.
    engine::Layers::SetName(1, "TransparentFX");
    engine::Layers::SetName(2, "Ignore Raycast");
    engine::Layers::SetName(4, "Water");
    engine::Layers::SetName(5, "UI");

    engine::TypeRegistry& types = engine::TypeRegistry::Global();
    types.Add<framework::ApplicationController>("framework.ApplicationController");
    types.Add<framework::ApplicationAutoInjecter>("framework.ApplicationAutoInjecter");
    types.Add<DemoGamePlayData>("content.DemoGamePlayData");
    systems::RegisterEnums(types);
    // Animator controllers name the page framework's state behaviour by type.
    ui::RegisterUiTypes(types);
    types.Add<pages::ViewStateBehaviour>("PageSystem.ViewStateBehaviour").Base<ui::AnimatorStateBehaviour>();
    pages::RegisterPageTypes(types);
    screens::RegisterScreenTypes(types);
    engine::SceneManager::Register(kGameScene, &BuildGameScene);
    // Until the start-up services land: the empty advertisement provider and its "Loading" hooks.
    framework::ResolveTargets& targets = framework::ResolveTargets::Global();
    targets.Add<systems::AdLayerStartUp>();
    // The session's seams for the game systems, and the screens' seams until the screens exist.
    targets.Add<gameplay::NetworkPlayLink, systems::INetworkPlayLink>();
    targets.Add<gameplay::LocalPlayerLink, systems::ILocalPlayerLink>();
    targets.Add<gameplay::PageLink, gameplay::IPageLink>();
    targets.Add<gameplay::SkillObjectSetup, gameplay::ISkillObjectSetup>();
    targets.Add<gameplay::NullWelcomePlayerView, gameplay::IWelcomePlayerView>();
    targets.Add<gameplay::NullModeSwitchButton, gameplay::IModeSwitchButton>();
    targets.Add<pages::OverlayPagesLink, systems::IOverlayPages>();
    targets.Add<gameplay::ArenaEffectsLink, gameplay::IArenaEffectsLink>();
  });
}

}  // namespace content
