/*
 * Turns an analytics event into one line of debug text, keeping the order of its parameters.
 */
#include "systems/links/NullAnalyticsEvents.h"

#include "platform/engine/core/Log.h"

namespace systems {

// Name "Win" with level 3 and mode "Duo" gives: LogVelmoraEvent Win {level: 3, mode: "Duo"}.
// Quotes tell text from numbers.
void NullAnalyticsEvents::LogVelmoraEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  std::string text = "LogVelmoraEvent " + name + " {";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) text += ", ";
    text += parameters[i].key + ": ";
    if (const auto* number = std::get_if<std::int32_t>(&parameters[i].value)) {
      text += std::to_string(*number);
    } else {
      text += "\"" + std::get<std::string>(parameters[i].value) + "\"";
    }
  }
  engine::Log::Debug(text + "}");
}

}  // namespace systems
