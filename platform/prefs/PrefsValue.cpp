/*
 * Gives each value type its lower-case name, and "unknown" for numbers outside the enum.
 */
#include "platform/prefs/PrefsValue.h"

namespace prefs {

std::string_view TypeName(PrefsType type) {
  switch (type) {
    case PrefsType::Int:
      return "int";
    case PrefsType::Float:
      return "float";
    case PrefsType::String:
      return "string";
  }
  return "unknown";
}

}  // namespace prefs
