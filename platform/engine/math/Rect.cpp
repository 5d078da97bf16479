/*
 * Builds the text form of a rectangle in one place, ToString, which the stream operator reuses so
 * both outputs agree.
 */
#include "platform/engine/math/Rect.h"

#include <ostream>

#include "platform/engine/math/FormatFixed.h"

namespace engine {

std::string Rect::ToString() const {
  return "(x:" + FormatFixed(x, 2) + ", y:" + FormatFixed(y, 2) + ", width:" + FormatFixed(width, 2) +
         ", height:" + FormatFixed(height, 2) + ")";
}

std::ostream& operator<<(std::ostream& out, const Rect& rect) { return out << rect.ToString(); }

}  // namespace engine
