#pragma once
// The GPU side of a CPU resource, as one device made it. Type-erased so resource headers need no GL;
// only the device that made it (by id) reads `state`. Dropping it hands the GPU names back to that
// device, if it still lives.
#include <cstdint>
#include <memory>

namespace render {

struct GpuHandle {
  std::uint64_t deviceId = 0;
  std::shared_ptr<void> state;

  bool For(std::uint64_t device) const { return state != nullptr && deviceId == device; }
  void Reset() {
    state.reset();
    deviceId = 0;
  }
};

}  // namespace render
