#pragma once
// An analytics seam for tests: every event kept with its parameters, and "LogVelmoraEvent(name)" in the
// SeamCallLog.
#include <string>
#include <vector>

#include "systems/links/IAnalyticsEvents.h"
#include "tests/support/SeamCallLog.h"

namespace testsupport {

class RecordingAnalyticsEvents : public systems::IAnalyticsEvents {
 public:
  struct Event {
    std::string name;
    std::vector<systems::AnalyticsParameter> parameters;
  };

  std::vector<Event> events;

  void LogVelmoraEvent(const std::string& name, const std::vector<systems::AnalyticsParameter>& parameters) override {
    events.push_back({name, parameters});
    SeamCallLog::Instance().Add("LogVelmoraEvent(" + name + ")");
  }
};

}  // namespace testsupport
