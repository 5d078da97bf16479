#pragma once
// A run of consecutive loopback port numbers for code that binds a port and its neighbours itself (the
// punch rules put the guest proxy and the direct server at the NAT port - 1 and + 1), which bind 0
// cannot give. The run lies below the system's ephemeral range, so bind 0 never hands out one of its
// ports; each port is checked free for UDP on every address given; and the numbers stay reserved for
// the block's life by TCP sockets bound to them on 127.0.0.1, so that no other block, in this process
// or in another test run, takes them while the code under test binds its UDP sockets.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class LoopbackPortBlock {
 public:
  // Throws when no such run is free.
  LoopbackPortBlock(int size, const std::vector<std::string>& addresses);
  ~LoopbackPortBlock();
  LoopbackPortBlock(const LoopbackPortBlock&) = delete;
  LoopbackPortBlock& operator=(const LoopbackPortBlock&) = delete;

  // The i-th port of the run.
  std::uint16_t Port(int i) const { return static_cast<std::uint16_t>(first_ + i); }

 private:
  struct Reservation;
  std::unique_ptr<Reservation> reservation_;
  int first_ = 0;
};

}  // namespace testsupport
