/*
 * Chooses between GPU and CPU kernels from a process-wide mode and the current world's device.
 * Nothing is cached, so the answer follows a change of either.
 */
#include "platform/render/compute/ComputeSupport.h"

#include <atomic>

#include "platform/engine/core/Log.h"
#include "platform/render/frame/RenderWorld.h"

namespace render {
namespace {
std::atomic<ComputeMode> mode{ComputeMode::Auto};
std::atomic<bool> warned{false};
}  // namespace

bool ComputeSupport::Available() {
  RenderWorld* world = RenderWorld::CurrentOrNull();
  return world != nullptr && world->Device().HasGpuCompute();
}

void ComputeSupport::Force(ComputeMode m) {
  mode = m;
  // Re-arms the error, so each Force can log it once more.
  warned = false;
}

ComputeMode ComputeSupport::Mode() { return mode; }

bool ComputeSupport::UsesGpu() {
  const ComputeMode m = mode;
  if (m == ComputeMode::Cpu) return false;
  const bool available = Available();
  // The exchange comes last, so the flag is spent only when the error applies, and among racing
  // threads one logs it. Auto falls back silently.
  if (m == ComputeMode::Gpu && !available && !warned.exchange(true)) {
    engine::Log::Error("GPU compute was asked for but is not available; kernels run on the CPU");
  }
  return available;
}

std::optional<ComputeMode> ComputeSupport::Parse(std::string_view text) {
  if (text == "auto") return ComputeMode::Auto;
  if (text == "gpu") return ComputeMode::Gpu;
  if (text == "cpu") return ComputeMode::Cpu;
  return std::nullopt;
}

}  // namespace render
