/*
 * Maps each of the four results to a string literal, so the returned pointer stays valid for the
 * whole run.
 */
#include "services/ads/RewardResult.h"

namespace services {

const char* RewardResultName(RewardResult result) {
  switch (result) {
    case RewardResult::Success:
      return "Success";
    case RewardResult::Declined:
      return "Declined";
    case RewardResult::Faild:
      return "Faild";
    case RewardResult::Error:
      return "Error";
  }
  return "?";
}

}  // namespace services
