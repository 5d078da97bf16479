/*
 * Maps each disconnect reason to a fixed string identical to its enumerator's name; the strings
 * are literals, so callers need not free them.
 */
#include "platform/net/session/DisconnectReason.h"

namespace net {

const char* DisconnectReasonName(DisconnectReason reason) {
  switch (reason) {
    case DisconnectReason::None:
      return "None";
    case DisconnectReason::LocalStop:
      return "LocalStop";
    case DisconnectReason::ClosedByServer:
      return "ClosedByServer";
    case DisconnectReason::Lost:
      return "Lost";
    case DisconnectReason::ConnectFailed:
      return "ConnectFailed";
  }
  // Reached only for a value outside the enum.
  return "?";
}

}  // namespace net
