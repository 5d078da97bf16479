/*
 * Writes a vector as text in ToString; the stream operator forwards to it, so both agree.
 */
#include "platform/engine/math/Vec2.h"

#include <ostream>

#include "platform/engine/math/FormatFixed.h"

namespace engine {

std::string Vec2::ToString() const { return "(" + FormatFixed(x, 2) + ", " + FormatFixed(y, 2) + ")"; }

std::ostream& operator<<(std::ostream& out, Vec2 v) { return out << v.ToString(); }

}  // namespace engine
