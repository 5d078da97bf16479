#pragma once
// The kinds of advertisement (AdFactory.AdType).
#include <cstdint>

namespace services {

enum class AdType : std::int32_t { None = 0, Banner = 1, Reward = 2, Interstitial = 3 };

}  // namespace services
