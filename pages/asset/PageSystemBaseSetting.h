#pragma once
// The page asset's global settings.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Template.h"

namespace pages {

struct PageSystemBaseSetting {
  bool UseNavigationSetting = false;  // stored, not read
  std::string ViewControllerObjectPath;
  engine::Ref<engine::Template> UIRoot;
  // UIRootScene is editor-only and always null here.
  float _maxWaitingTime = 1.5f;
  float minimumTimeInterval = 0.2f;
  std::vector<std::string> userBreakPoints;

  float MaxWaitingTime() const { return std::clamp(_maxWaitingTime, 0.0f, 1.0f); }
  const std::vector<std::string>& breakPoints() const { return userBreakPoints; }
};

}  // namespace pages
