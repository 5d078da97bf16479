#pragma once
// Whether GPU compute exists (GL with a 4.3+ context), and which path kernels take. `murlo --compute
// auto|gpu|cpu` and tests force a path; forcing the GPU where there is none logs an error once and runs on
// the CPU.
#include <optional>
#include <string_view>

#include "platform/render/compute/ComputeMode.h"

namespace render {

class ComputeSupport {
 public:
  // The current engine's back end has GPU compute.
  static bool Available();
  // For the process.
  static void Force(ComputeMode mode);
  static ComputeMode Mode();
  // What Dispatch does now.
  static bool UsesGpu();
  static std::optional<ComputeMode> Parse(std::string_view text);
};

}  // namespace render
