/*
 * Keeps the kernels beside a parallel list of their bindings and runs one on request. Dispatch
 * checks the index, group counts and bindings, then offers the work to the device, and falls back
 * to RunOnCpu when the GPU is not in use or the device declines. The CPU path is a round trip:
 * bring the bound contents up to date, run each invocation, then mark the CPU copies as the newer
 * ones.
 */
#include "platform/render/compute/ComputeProgram.h"

#include <string>

#include "platform/engine/core/Log.h"
#include "platform/render/compute/ComputeInvocation.h"
#include "platform/render/compute/ComputeSupport.h"
#include "platform/render/compute/StructuredBuffer.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/texture/RenderTarget.h"

namespace render {

// The size is read from kernels_ after the move into it, which works because kernels_ is declared
// before bound_ and members are initialised in declaration order.
ComputeProgram::ComputeProgram(std::vector<ComputeKernel> kernels) : kernels_(std::move(kernels)), bound_(kernels_.size()) {}

int ComputeProgram::FindKernel(std::string_view name) const {
  for (std::size_t i = 0; i < kernels_.size(); ++i) {
    if (kernels_[i].name == name) return static_cast<int>(i);
  }
  engine::Log::Error("ComputeProgram: no kernel named " + std::string(name));
  return -1;
}

// Callers return on false, which keeps their unchecked indexing of bound_ in range; what is the
// public method's name for the log.
bool ComputeProgram::CheckKernel(int kernel, const char* what) const {
  if (kernel >= 0 && kernel < KernelCount()) return true;
  engine::Log::Error(std::string("ComputeProgram.") + what + ": kernel index " + std::to_string(kernel) + " out of range");
  return false;
}

void ComputeProgram::SetTexture(int kernel, std::string_view name, std::shared_ptr<RenderTarget> target) {
  if (!CheckKernel(kernel, "SetTexture")) return;
  // Binding a name again replaces the earlier target and drops this program's share in it. A null
  // target is stored here and reported by Dispatch.
  bound_[static_cast<std::size_t>(kernel)].textures[std::string(name)] = std::move(target);
}

void ComputeProgram::SetBuffer(int kernel, std::string_view name, std::shared_ptr<StructuredBuffer> buffer) {
  if (!CheckKernel(kernel, "SetBuffer")) return;
  bound_[static_cast<std::size_t>(kernel)].buffers[std::string(name)] = std::move(buffer);
}

void ComputeProgram::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
  if (!CheckKernel(kernel, "Dispatch")) return;
  for (int g : {groupsX, groupsY, groupsZ}) {
    if (g < 1 || g > 65535) {
      engine::Log::Error("ComputeProgram.Dispatch: group counts must be 1 to 65535, not " + std::to_string(g));
      return;
    }
  }
  // Validity is tested at each dispatch because a buffer can be released after it was bound: the
  // shared pointer keeps the object alive, not its bytes.
  for (const auto& [name, buffer] : Buffers(kernel)) {
    if (buffer == nullptr || !buffer->IsValid()) {
      engine::Log::Error("ComputeProgram.Dispatch: the buffer " + name + " is released");
      return;
    }
  }
  for (const auto& [name, target] : Textures(kernel)) {
    if (target == nullptr) {
      engine::Log::Error("ComputeProgram.Dispatch: no texture for " + name);
      return;
    }
    target->Create();
  }
  RenderWorld* world = RenderWorld::CurrentOrNull();
  // A false from DispatchGpu is not an error here; the same dispatch then runs on the CPU.
  if (world != nullptr && ComputeSupport::UsesGpu() && world->Device().DispatchGpu(*this, kernel, groupsX, groupsY, groupsZ)) {
    lastOnGpu_ = true;
    return;
  }
  lastOnGpu_ = false;
  RunOnCpu(kernel, groupsX, groupsY, groupsZ);
}

void ComputeProgram::RunOnCpu(int kernel, int gx, int gy, int gz) {
  const ComputeKernel& k = kernels_[static_cast<std::size_t>(kernel)];
  if (!k.cpu) {
    engine::Log::Error("ComputeProgram.Dispatch: the kernel " + k.name + " has no CPU form");
    return;
  }
  // The product is widened first. 1024 by 1024 by 1 groups of 8 by 8 by 1 make exactly 2^26
  // invocations, which still pass.
  const long long invocations = static_cast<long long>(gx) * gy * gz * k.localSize.x * k.localSize.y * k.localSize.z;
  if (invocations < 0 || invocations > (1LL << 26)) {
    engine::Log::Error("ComputeProgram.Dispatch: " + std::to_string(invocations) + " invocations are too many for the CPU path");
    return;
  }
  RenderWorld* world = RenderWorld::CurrentOrNull();
  ComputeInvocation::Bindings bindings;
  bindings.program = this;
  for (const auto& [name, target] : Textures(kernel)) {
    // Pulling comes before the run because a kernel may read an image or write only part of it,
    // and the rest must hold what the GPU last had.
    if (world != nullptr) world->Device().PullToCpu(*target);
    target->CpuPixels();
    bindings.images[name] = target.get();
  }
  for (const auto& [name, buffer] : Buffers(kernel)) {
    // Called for its effect: it brings the bytes up to date, since the invocation later uses
    // Bytes(), which does not pull.
    buffer->ReadBytes();
    bindings.buffers[name] = buffer.get();
  }
  ComputeInvocation invocation(bindings, k.localSize);
  for (int z = 0; z < gz; ++z) {
    for (int y = 0; y < gy; ++y) {
      for (int x = 0; x < gx; ++x) {
        for (int lz = 0; lz < k.localSize.z; ++lz) {
          for (int ly = 0; ly < k.localSize.y; ++ly) {
            for (int lx = 0; lx < k.localSize.x; ++lx) {
              invocation.SetIds({x, y, z}, {lx, ly, lz});
              k.cpu(invocation);
            }
          }
        }
      }
    }
  }
  for (const auto& [name, target] : Textures(kernel)) {
    // Nothing records which images the kernel wrote, so each bound one is marked and pushed.
    target->cpuNewer = true;
    target->gpuNewer = false;
    if (world != nullptr) world->Device().PushToGpu(*target);
  }
  for (const auto& [name, buffer] : Buffers(kernel)) {
    // Buffers are only marked; the upload is left until a GPU kernel needs them.
    buffer->cpuNewer = true;
    buffer->gpuNewer = false;
  }
}

}  // namespace render
