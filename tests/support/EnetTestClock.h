#pragma once
// While it lives, ENet's timers read the given clock instead of the wall clock (net::EnetLibrary::SetClock),
// so that a test steps resends and timeouts with its frames.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/net/transport/EnetLibrary.h"

namespace testsupport {

class EnetTestClock {
 public:
  explicit EnetTestClock(std::function<std::uint32_t()> milliseconds) {
    net::EnetLibrary::SetClock(std::move(milliseconds));
  }
  ~EnetTestClock() { net::EnetLibrary::SetClock({}); }
  EnetTestClock(const EnetTestClock&) = delete;
  EnetTestClock& operator=(const EnetTestClock&) = delete;
};

}  // namespace testsupport
