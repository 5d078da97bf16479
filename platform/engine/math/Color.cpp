/*
 * Formats a colour as text, with FormatFixed writing each channel; the stream operator reuses
 * ToString, so both outputs match.
 */
#include "platform/engine/math/Color.h"

#include <ostream>

#include "platform/engine/math/FormatFixed.h"

namespace engine {

std::string Color::ToString() const {
  return "RGBA(" + FormatFixed(r, 3) + ", " + FormatFixed(g, 3) + ", " + FormatFixed(b, 3) + ", " +
         FormatFixed(a, 3) + ")";
}

std::ostream& operator<<(std::ostream& out, Color c) { return out << c.ToString(); }

}  // namespace engine
