#pragma once
// No analytics yet: each event is logged at debug level.
#include "systems/links/IAnalyticsEvents.h"

namespace systems {

class NullAnalyticsEvents final : public IAnalyticsEvents {
 public:
  static NullAnalyticsEvents& Instance() {
    static NullAnalyticsEvents instance;
    return instance;
  }
  void LogVelmoraEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
};

}  // namespace systems
