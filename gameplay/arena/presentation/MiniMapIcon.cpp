#include "gameplay/arena/presentation/MiniMapIcon.h"

#include "framework/ApplicationController.h"
#include "framework/Injector.h"
#include "gameplay/arena/presentation/MiniMapController.h"
#include "platform/engine/scene/Transform.h"

namespace gameplay {

void MiniMapIcon::InjectMembers(framework::Injector& inject) { inject(miniMapController); }

void MiniMapIcon::OnCreate() {
  if (framework::ApplicationController* application = framework::ApplicationController::Instance()) {
    application->ResolveInjection(*this);
  }
}

void MiniMapIcon::OnEnable() {
  if (miniMapController == nullptr || !miniMapController->isEnabled) return;
  GetTransform().SetLocalScale(miniMapController->GetIconSizeRatio() * localIconSize);
  requestIndex = miniMapController->AddIconRequest(*this);
}

void MiniMapIcon::OnDisable() {
  if (miniMapController == nullptr || !miniMapController->isEnabled) return;
  miniMapController->DeleteIconRequest(requestIndex);
  requestIndex = -1;
}

}  // namespace gameplay
