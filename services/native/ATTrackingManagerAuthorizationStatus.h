/*
 * Lists the four states that a tracking request can be in, as handed to the request callback.
 */
#pragma once
// The tracking-authorisation answer (QH_APIController.ATTrackingManagerAuthorizationStatus).
#include <cstdint>

namespace services {

// The values equal Apple's own for this status, so they must not be renumbered.
enum class ATTrackingManagerAuthorizationStatus : std::int32_t {
  ATTrackingManagerAuthorizationStatusNotDetermined = 0,
  ATTrackingManagerAuthorizationStatusRestricted = 1,
  ATTrackingManagerAuthorizationStatusDenied = 2,
  ATTrackingManagerAuthorizationStatusAuthorized = 3,
};

}  // namespace services
