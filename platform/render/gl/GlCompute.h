#pragma once
// Runs a compute kernel on the GPU: its program built once per device, the program's values as uniforms,
// images bound read-write as RGBA8, storage buffers by block name, then a barrier so later samples and
// reads see the writes.
#include <cstdint>
#include <memory>

namespace render {

class ComputeProgram;
class GlResources;
class GlTrash;

class GlCompute {
 public:
  // False when the kernel's program does not build (logged once); the caller then runs the CPU form.
  static bool Dispatch(GlResources& resources, std::uint64_t deviceId, const std::shared_ptr<GlTrash>& trash,
                       ComputeProgram& program, int kernel, int gx, int gy, int gz);
};

}  // namespace render
