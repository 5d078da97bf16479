/*
 * Writes an integer vector's three components as text in ToString, and the stream operator reuses
 * that string.
 */
#include "platform/engine/math/Vec3Int.h"

#include <ostream>

namespace engine {

std::string Vec3Int::ToString() const {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

std::ostream& operator<<(std::ostream& out, Vec3Int v) { return out << v.ToString(); }

}  // namespace engine
