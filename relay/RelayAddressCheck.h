#pragma once
// Whether a relay address from an HTTP answer can be used: IPv4 text or a host name, and ports of 1 to
// 65535. Anything else is a data error, so a bad answer never sends the device somewhere odd.
#include <string_view>

#include "relay/protocol/RelayAddress.h"

namespace relay {

class RelayAddressCheck {
 public:
  static bool Valid(const RelayAddress& address);
  static bool IsHostName(std::string_view text);
};

}  // namespace relay
