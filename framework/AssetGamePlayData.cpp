/*
 * Converts between the raw application pointer used by callers and the stored engine reference,
 * and offers both held references to the injector, which leaves a member unchanged when it finds
 * no match.
 */
#include "framework/AssetGamePlayData.h"

#include "framework/ApplicationController.h"
#include "framework/Injector.h"

namespace framework {

ApplicationController* AssetGamePlayData::applicationController() const { return applicationController_.Get(); }

void AssetGamePlayData::set_applicationController(ApplicationController* application) {
  applicationController_ = engine::Ref<ApplicationController>(application);
}

void AssetGamePlayData::InjectMembers(Injector& inject) {
  inject(gamePlayController_);
  inject(applicationController_);
}

}  // namespace framework
