/*
 * Gives each offer policy the lower-case word that the relay prints in its start-up note.
 */
#include "tools/relay/RelayFaultKnobs.h"

namespace tools {

const char* OfferPolicyName(OfferPolicy policy) {
  switch (policy) {
    case OfferPolicy::None: return "none";
    case OfferPolicy::Lan: return "lan";
    case OfferPolicy::Punch: return "punch";
    case OfferPolicy::Unreachable: return "unreachable";
  }
  return "?";
}

}  // namespace tools
