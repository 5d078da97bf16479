/*
 * Formats the channels as whole numbers from 0 to 255; to_string promotes each byte to int, so it
 * prints digits, not a character.
 */
#include "platform/engine/math/Color32.h"

#include <ostream>

namespace engine {

std::string Color32::ToString() const {
  return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
         std::to_string(a) + ")";
}

std::ostream& operator<<(std::ostream& out, Color32 c) { return out << c.ToString(); }

}  // namespace engine
