#pragma once
// The port setting of socket transports. Port 0 asks the system for a free port at ServerStart, which
// Port() then reports, so parallel tests never collide.
#include <cstdint>

namespace net {

class PortSetting {
 public:
  virtual ~PortSetting() = default;
  virtual std::uint16_t Port() const = 0;
  virtual void SetPort(std::uint16_t port) = 0;
};

}  // namespace net
