#include "gameplay/session/LocalPlayerLink.h"

#include "framework/ApplicationController.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/RuntimePlayerSystem.h"

namespace gameplay {
namespace {

PlayerController* LocalPlayer() {
  framework::ApplicationController* application = framework::ApplicationController::Instance();
  RuntimePlayerSystem* registry = application != nullptr ? application->GetComponentLifeCycle<RuntimePlayerSystem>() : nullptr;
  return registry != nullptr ? registry->GetLocalPlayer() : nullptr;
}

}  // namespace

bool LocalPlayerLink::HasLocalPlayer() { return LocalPlayer() != nullptr; }

int LocalPlayerLink::LocalPlayerSeat() {
  PlayerController* local = LocalPlayer();
  return local != nullptr ? local->playerIndex.Get() : 0;
}

void LocalPlayerLink::ApplyLocalSkin(systems::ColorType colour, int eye, int mouth) {
  PlayerController* local = LocalPlayer();
  if (local == nullptr) return;
  local->SetSkin(colour, eye, mouth);
  local->RefreshSkin();
}

}  // namespace gameplay
