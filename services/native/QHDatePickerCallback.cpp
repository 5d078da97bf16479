/*
 * Passes a native call on by its method name and ignores names other than onResultClick.
 */
#include "services/native/QHDatePickerCallback.h"

namespace services {

void QHDatePickerCallback::Invoke(const std::string& method, const std::vector<native::NativeArg>& args) {
  if (method != "onResultClick") return;
  // The emptiness test comes first, so args[0] is not read from an empty list.
  const bool hasText = !args.empty() && args[0].GetKind() == native::NativeArg::Kind::Text;
  onResultClick(hasText ? args[0].Text() : std::string());
}

}  // namespace services
