#pragma once
// The plug-in's answer about a permission (QH_APIController.AndroidPermissionState).
#include <cstdint>

namespace services {

enum class AndroidPermissionState : std::int32_t {
  PERMISSION_GRANTED = 0,
  PERMISSION_DENIED = 1,
  PERMISSION_DENIED_NEVER_ASK = 2,
};

}  // namespace services
