/*
 * Formats a box as text; the stream operator goes through ToString, so both outputs match.
 */
#include "platform/engine/math/Bounds.h"

#include <ostream>

namespace engine {

std::string Bounds::ToString() const {
  return "Center: " + center.ToString() + ", Extents: " + extents.ToString();
}

std::ostream& operator<<(std::ostream& out, const Bounds& bounds) { return out << bounds.ToString(); }

}  // namespace engine
