#pragma once
// One kernel of a compute program: its name, its GLSL source (#version 430, declaring the same local size),
// and the C++ form the CPU path runs once per invocation.
#include <functional>
#include <string>

#include "platform/engine/math/Vec3Int.h"

namespace render {

class ComputeInvocation;

struct ComputeKernel {
  std::string name;
  std::string glslSource;
  engine::Vec3Int localSize{1, 1, 1};
  std::function<void(ComputeInvocation&)> cpu;
};

}  // namespace render
