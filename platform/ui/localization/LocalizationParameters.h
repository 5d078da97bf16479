#pragma once
// Values for the "{[name]}" placeholders of the localized texts on its node; setting one re-localizes
// them.
#include <map>
#include <string>

#include "platform/ui/core/UiBehaviour.h"

namespace ui {

class LocalizationParameters : public engine::Cloneable<LocalizationParameters, UiBehaviour> {
 public:
  void SetParameter(const std::string& name, const std::string& value);
  // Null when the parameter has no value.
  const std::string* GetParameter(const std::string& name) const;
  const std::map<std::string, std::string>& Parameters() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace ui
