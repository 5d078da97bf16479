/*
 * Holds the buffer's bytes on the CPU and uses two flags to track which side is newer. Writing
 * marks the CPU copy as newer, and reading pulls from the device first if a GPU kernel may have
 * written.
 */
#include "platform/render/compute/StructuredBuffer.h"

#include <string>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/render/frame/RenderWorld.h"

namespace render {

StructuredBuffer::StructuredBuffer(int count, int stride) : count_(count), stride_(stride) {
  if (count < 1 || count > (1 << 24)) throw engine::Error("StructuredBuffer count must be 1 to 2^24, not " + std::to_string(count));
  if (stride < 4 || stride > 2048 || stride % 4 != 0) {
    throw engine::Error("StructuredBuffer stride must be a multiple of 4 from 4 to 2048, not " + std::to_string(stride));
  }
  // Both factors are widened before multiplying, as the largest buffer, 2^24 * 2048 = 2^35 bytes,
  // overflows an int.
  bytes_.assign(static_cast<std::size_t>(count) * static_cast<std::size_t>(stride), 0);
}

void StructuredBuffer::SetBytes(const void* data, std::size_t size) {
  if (!valid_) {
    engine::Log::Error("StructuredBuffer: SetData on a released buffer");
    return;
  }
  if (size > bytes_.size()) {
    throw engine::Error("StructuredBuffer: " + std::to_string(size) + " bytes do not fit in " + std::to_string(bytes_.size()));
  }
  // An empty vector may give a null pointer, which memcpy must not receive even for zero bytes.
  if (size > 0) std::memcpy(bytes_.data(), data, size);
  cpuNewer = true;
  gpuNewer = false;
}

const std::vector<std::uint8_t>& StructuredBuffer::ReadBytes() {
  if (gpuNewer) {
    if (RenderWorld* world = RenderWorld::CurrentOrNull()) world->Device().PullToCpu(*this);
    gpuNewer = false;
  }
  return bytes_;
}

// The object stays usable as a marker for programs that still hold it: Dispatch sees IsValid()
// false and refuses to run.
void StructuredBuffer::Release() {
  valid_ = false;
  bytes_.clear();
  bytes_.shrink_to_fit();
  gpu_.Reset();
}

}  // namespace render
