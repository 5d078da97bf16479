/*
 * Writes the three components as text in ToString; the stream operator prints that same string, so
 * both agree.
 */
#include "platform/engine/math/Vec3.h"

#include <ostream>

#include "platform/engine/math/FormatFixed.h"

namespace engine {

std::string Vec3::ToString() const {
  return "(" + FormatFixed(x, 2) + ", " + FormatFixed(y, 2) + ", " + FormatFixed(z, 2) + ")";
}

std::ostream& operator<<(std::ostream& out, Vec3 v) { return out << v.ToString(); }

}  // namespace engine
