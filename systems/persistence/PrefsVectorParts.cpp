/*
 * Reads a fixed number of floats from a stored vector text by chaining the prefix, split and
 * number steps, and stops at the first that fails with a message in error.
 */
#include "systems/persistence/PrefsVectorParts.h"

#include "systems/persistence/PrefsNumberText.h"
#include "systems/persistence/PrefsTextParts.h"

namespace systems {

bool ParseVectorParts(std::string_view text, float* out, std::size_t count, std::string& error) {
  if (!DropValuePrefix(text, error)) return false;
  const std::vector<std::string_view> parts = SplitParts(text);
  if (parts.size() < count) {
    error = "the vector " + Quoted(text) + " has " + std::to_string(parts.size()) + " of its " +
            std::to_string(count) + " parts";
    return false;
  }
  // Elements before a bad part are already written when this fails: "1;x" sets out[0] and then
  // returns false. Callers should pass a scratch array.
  for (std::size_t i = 0; i < count; ++i) {
    if (!ParseFloat(parts[i], out[i])) {
      error = "the vector part " + Quoted(parts[i]) + " is not a number";
      return false;
    }
  }
  return true;
}

}  // namespace systems
