#pragma once
// The clock's settings, the data asset "GlobalTimerSetting".
#include "platform/engine/asset/DataAsset.h"

namespace utility {

class GlobalTimerSetting : public engine::Cloneable<GlobalTimerSetting, engine::DataAsset> {
 public:
  enum class RefreshTimeMethod { SystemDateTime = 0, EngineDeltaTime = 1 };

  static constexpr const char* kAssetName = "GlobalTimerSetting";

  // After this much accumulated frame time (seconds) the stamp is read from the clock again.
  int RegulateRateIfDelta = 60;
  // How the stamp advances between readings: read every frame, or add the frame time.
  RefreshTimeMethod refreshTimeMethod = RefreshTimeMethod::EngineDeltaTime;
};

}  // namespace utility
