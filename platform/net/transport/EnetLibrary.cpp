#include "platform/net/transport/EnetLibrary.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdlib>
#include <mutex>

namespace net {
namespace {

std::function<std::uint32_t()>& Clock() {
  static std::function<std::uint32_t()> clock;
  return clock;
}

// Added to the set clock so that ENet's time goes on from where it was instead of jumping back.
std::uint32_t& Offset() {
  static std::uint32_t offset = 0;
  return offset;
}

}  // namespace

bool EnetLibrary::Initialize() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    ok = enet_initialize() == 0;
    if (ok) std::atexit(enet_deinitialize);
  });
  return ok;
}

void EnetLibrary::SetClock(std::function<std::uint32_t()> milliseconds) {
  Clock() = std::move(milliseconds);
  if (Clock()) {
    const std::uint32_t now = Initialize() ? enet_time_get() : 0;
    const std::uint32_t start = Clock()();
    Offset() = now > start ? now - start : 0;
  }
}

void EnetLibrary::SyncTime() {
  // ENet counts from the base this sets; within one service call the wall clock may add a millisecond.
  if (Clock()) enet_time_set(Offset() + Clock()());
}

std::uint64_t EnetLibrary::NowMs() {
  if (Clock()) return Offset() + Clock()();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

}  // namespace net
