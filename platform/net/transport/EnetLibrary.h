#pragma once
// ENet's process-wide initialisation, run once, and the clock its timers read; every other ENet call
// stays on the main thread.
#include <cstdint>
#include <functional>

namespace net {

class EnetLibrary {
 public:
  // True when ENet is usable in this process.
  static bool Initialize();

  // ENet's resends and timeouts, and the transports' connect limits, read this clock (milliseconds,
  // never going back) instead of the wall clock; an empty function restores the wall clock. Tests step
  // it with their frames so that a lossy link behaves the same however loaded the machine is.
  static void SetClock(std::function<std::uint32_t()> milliseconds);
  // Hands ENet the clock's time; called before each service or flush.
  static void SyncTime();
  // Milliseconds on the clock ENet reads.
  static std::uint64_t NowMs();
};

}  // namespace net
