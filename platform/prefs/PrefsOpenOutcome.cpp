#include "platform/prefs/PrefsOpenOutcome.h"

namespace prefs {

std::string_view OutcomeName(PrefsOpenOutcome outcome) {
  switch (outcome) {
    case PrefsOpenOutcome::Fresh:
      return "Fresh";
    case PrefsOpenOutcome::Opened:
      return "Opened";
    case PrefsOpenOutcome::MovedAside:
      return "MovedAside";
    case PrefsOpenOutcome::Refused:
      return "Refused";
    case PrefsOpenOutcome::InUse:
      return "InUse";
    case PrefsOpenOutcome::Unusable:
      return "Unusable";
    case PrefsOpenOutcome::Missing:
      return "Missing";
    case PrefsOpenOutcome::Damaged:
      return "Damaged";
  }
  return "Unknown";
}

}  // namespace prefs
