/*
 * Writes the four components as text in ToString, w last; the stream operator prints the same
 * string, so both agree.
 */
#include "platform/engine/math/Vec4.h"

#include <ostream>

#include "platform/engine/math/FormatFixed.h"

namespace engine {

std::string Vec4::ToString() const {
  return "(" + FormatFixed(x, 2) + ", " + FormatFixed(y, 2) + ", " + FormatFixed(z, 2) + ", " +
         FormatFixed(w, 2) + ")";
}

std::ostream& operator<<(std::ostream& out, Vec4 v) { return out << v.ToString(); }

}  // namespace engine
