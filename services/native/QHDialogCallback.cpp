/*
 * Routes a native button call to the matching action by its method name and ignores other names.
 */
#include "services/native/QHDialogCallback.h"

namespace services {

void QHDialogCallback::Invoke(const std::string& method, const std::vector<native::NativeArg>& /*args*/) {
  if (method == "onPositiveButtonClick") {
    onPositiveButtonClick();
  } else if (method == "onNegativeButtonClick") {
    onNegativeButtonClick();
  }
}

}  // namespace services
