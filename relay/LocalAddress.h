#pragma once
// This device's IPv4 address for direct links. Debian maps the host name to 127.0.1.1, which no peer
// can reach, so loopback addresses of the host name are skipped.
#include <optional>
#include <string>

namespace relay {

class LocalAddress {
 public:
  // The setting when it is set (it must be IPv4 text); else the host name's first IPv4 address
  // outside 127.0.0.0/8; else the first interface that is up and not loopback.
  static std::optional<std::string> Find(const std::string& setting);
};

}  // namespace relay
