/*
 * Writes a grid vector as text in ToString, which the stream operator reuses unchanged.
 */
#include "platform/engine/math/Vec2Int.h"

#include <ostream>

namespace engine {

std::string Vec2Int::ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::ostream& operator<<(std::ostream& out, Vec2Int v) { return out << v.ToString(); }

}  // namespace engine
