#pragma once
// A texture cameras and blits render into (RGBA8, with an optional depth buffer), and compute kernels
// write when made for random write. On GL the GPU copy is the real one; a CPU copy exists when the CPU
// writes it (the null back end, CPU compute) or a read-back needs it.
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/math/Color32.h"
#include "platform/render/texture/TextureBase.h"

namespace render {

class RenderTarget : public TextureBase {
 public:
  // Sizes from 1 to 16384 (else engine::Error); depth bits 0, 16 or 24 (32 gives 24, others the next
  // supported size up).
  RenderTarget(int width, int height, int depthBits = 24);
  RenderTarget(const RenderTarget& other);

  TextureFormat Format() const { return TextureFormat::Rgba8; }
  int DepthBits() const { return depthBits_; }
  bool RandomWrite() const { return randomWrite_; }
  // Only before Create (or after Release).
  void SetRandomWrite(bool randomWrite);

  // Creating is implicit on first use; Release frees both copies, after which the target reads as not
  // created until it is used (or created) again.
  void Create();
  void Release();
  bool IsCreated() const { return created_; }

  // What read-backs read, per engine; null is the screen.
  static void SetCurrent(std::shared_ptr<RenderTarget> target);
  static std::shared_ptr<RenderTarget> Current();

  // The CPU copy, made (transparent black) on first ask.
  std::vector<engine::Color32>& CpuPixels();
  bool HasCpuCopy() const { return !cpu_.empty() || pendingFill_.has_value(); }
  void DropCpuCopy() {
    cpu_.clear();
    cpu_.shrink_to_fit();
    pendingFill_.reset();
  }
  // Applied when the pixels are next asked for: the null back end clears every camera's target each
  // frame, and most are never read.
  void FillCpu(engine::Color32 color);

  // Device-internal: which copy is newer.
  bool gpuNewer = false;  // the GPU was drawn into since the CPU copy was last made equal
  bool cpuNewer = false;  // the CPU copy was written since the GPU was last made equal

 private:
  int depthBits_;
  bool randomWrite_ = false;
  bool created_ = false;
  std::vector<engine::Color32> cpu_;
  std::optional<engine::Color32> pendingFill_;
};

}  // namespace render
