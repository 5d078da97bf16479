#pragma once
// How an advertisement request ended (AdFactory.RewardResult); "Faild" is the game's own spelling.
#include <cstdint>

namespace services {

enum class RewardResult : std::int32_t { Success = 0, Declined = 1, Faild = 2, Error = 3 };

// "Success", "Declined", "Faild", "Error", or the number.
const char* RewardResultName(RewardResult result);

}  // namespace services
