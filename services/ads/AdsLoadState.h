#pragma once
// The load state of a provider's advertisement (AdFactory.AdsLoadState).
#include <cstdint>

namespace services {

enum class AdsLoadState : std::int32_t {
  Loading = 0,
  Loaded = 1,
  Failed = 2,
  Rewarded = 3,
  RewardSuccess = 4,
  Declined = 5,
  Exception = 6,
  Complete = 7,
};

}  // namespace services
