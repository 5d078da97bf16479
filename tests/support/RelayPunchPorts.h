#pragma once
// A device's NAT port with both neighbours, where the punch rules put its guest proxy (- 1) and its
// direct server (+ 1): free on the device's address and on 127.0.0.1 and reserved while this lives.
// It must outlive the peer it configures.
#include <cstdint>
#include <functional>
#include <string>

#include "relay/VantorTransport.h"
#include "tests/support/LoopbackPortBlock.h"

namespace testsupport {

class RelayPunchPorts {
 public:
  explicit RelayPunchPorts(const std::string& deviceAddress) : block_(3, {deviceAddress, "127.0.0.1"}) {}

  std::uint16_t Nat() const { return block_.Port(1); }
  // Punch-through on, with the NAT socket on Nat().
  std::function<void(relay::VantorTransport&)> Punching() const {
    return [port = Nat()](relay::VantorTransport& t) {
      t.useNATPunch = true;
      t.natPortChooser = [port] { return port; };
    };
  }

 private:
  LoopbackPortBlock block_;
};

}  // namespace testsupport
