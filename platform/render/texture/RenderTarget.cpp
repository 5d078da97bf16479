#include "platform/render/texture/RenderTarget.h"

#include <algorithm>
#include <string>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/render/frame/RenderWorld.h"

namespace render {
namespace {

int CheckedSide(int side) {
  if (side < 1 || side > 16384) throw engine::Error("RenderTarget size must be 1 to 16384, not " + std::to_string(side));
  return side;
}

// Rounds up to a supported depth: 1 gives 16, 17 gives 24, and anything above stays at 24.
int SupportedDepth(int bits) {
  if (bits <= 0) return 0;
  if (bits <= 16) return 16;
  return 24;
}

}  // namespace

RenderTarget::RenderTarget(int width, int height, int depthBits)
    : TextureBase(CheckedSide(width), CheckedSide(height)), depthBits_(SupportedDepth(depthBits)) {}

// Takes the settings but no CPU pixels; the new target starts as not created.
RenderTarget::RenderTarget(const RenderTarget& other)
    : TextureBase(other), depthBits_(other.depthBits_), randomWrite_(other.randomWrite_) {}

void RenderTarget::SetRandomWrite(bool randomWrite) {
  if (created_) {
    engine::Log::Error("RenderTarget: random write can only change before Create");
    return;
  }
  randomWrite_ = randomWrite;
}

void RenderTarget::Create() { created_ = true; }

void RenderTarget::Release() {
  // The device goes first, while the target's GPU state is still there for it to release.
  if (RenderWorld* world = RenderWorld::CurrentOrNull()) world->Device().ReleaseTarget(*this);
  Gpu().Reset();
  DropCpuCopy();
  gpuNewer = false;
  cpuNewer = false;
  created_ = false;
}

void RenderTarget::SetCurrent(std::shared_ptr<RenderTarget> target) {
  RenderWorld::Current().currentTarget = std::move(target);
}

std::shared_ptr<RenderTarget> RenderTarget::Current() {
  RenderWorld* world = RenderWorld::CurrentOrNull();
  // Without a world the answer is null, the same as for the screen.
  return world != nullptr ? world->currentTarget : nullptr;
}

std::vector<engine::Color32>& RenderTarget::CpuPixels() {
  created_ = true;
  const std::size_t size = static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height());
  if (pendingFill_) {
    cpu_.assign(size, *pendingFill_);
    pendingFill_.reset();
  } else if (cpu_.empty()) {
    cpu_.assign(size, engine::Color32());
  }
  return cpu_;
}

void RenderTarget::FillCpu(engine::Color32 color) {
  created_ = true;
  pendingFill_ = color;
}

}  // namespace render
