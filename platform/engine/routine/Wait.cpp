/*
 * Turns a wait kind into text for messages, using the name of the struct a routine awaits, so
 * Seconds gives "WaitSeconds".
 */
#include "platform/engine/routine/Wait.h"

namespace engine {

const char* WaitKindName(WaitKind kind) {
  switch (kind) {
    case WaitKind::None:
      return "None";
    case WaitKind::NextFrame:
      return "NextFrame";
    case WaitKind::Seconds:
      return "WaitSeconds";
    case WaitKind::SecondsRealtime:
      return "WaitSecondsRealtime";
    case WaitKind::EndOfFrame:
      return "WaitEndOfFrame";
    case WaitKind::PhysicsStep:
      return "WaitPhysicsStep";
  }
  // Reached only by a value outside the enumerators.
  return "Unknown";
}

}  // namespace engine
