/*
 * Hands out ids from one atomic counter that starts at 1, so 0 stays free for an empty GpuHandle.
 */
#include "platform/render/core/ResourceId.h"

#include <atomic>

namespace render {

std::uint64_t ResourceId::Next() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}

}  // namespace render
