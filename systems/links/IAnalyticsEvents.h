#pragma once
// The seam to the analytics manager's LogVelmoraEvent: an event name with its ordered parameters.
#include <string>
#include <vector>

#include "systems/links/AnalyticsParameter.h"

namespace systems {

class IAnalyticsEvents {
 public:
  virtual ~IAnalyticsEvents() = default;
  virtual void LogVelmoraEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace systems
