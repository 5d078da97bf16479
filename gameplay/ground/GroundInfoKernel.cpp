#include "gameplay/ground/GroundInfoKernel.h"

#include <algorithm>
#include <vector>

#include "platform/engine/math/Vec4.h"
#include "platform/render/compute/ComputeInvocation.h"
#include "platform/render/compute/ComputeProgram.h"

namespace gameplay {
namespace {

// `precise`, so that the GPU computes the fade in the same order and rounding as the C++ form.
const char* const kGlsl = R"(#version 430
layout(local_size_x = 1, local_size_y = 1, local_size_z = 1) in;
layout(rgba8) uniform writeonly image2D Result;
layout(std430) buffer colors { vec4 colorData[]; };
layout(std430) buffer state { vec4 stateData[]; };
uniform float Time;
uniform float width;
uniform float height;
uniform float vertexAnimInterval;
uniform float colorInstensityDecayInterval;
uniform float wallHeightInterval;
void main() {
  ivec2 id = ivec2(gl_GlobalInvocationID.xy);
  if (float(id.x) >= width || float(id.y) >= height) return;
  int index = id.x + id.y * int(width);
  vec4 cell = colorData[index];
  precise vec4 fade = stateData[index];
  precise float g = fade.y - vertexAnimInterval * Time;
  precise float b = fade.z - colorInstensityDecayInterval * Time;
  precise float a = fade.w - wallHeightInterval * Time;
  fade.y = cell.y == 1.0 ? 1.0 : max(0.0, g);
  fade.z = cell.z == 1.0 ? 1.0 : max(0.0, b);
  fade.w = cell.w == 1.0 ? 1.0 : max(0.0, a);
  stateData[index] = fade;
  imageStore(Result, id, vec4(cell.x, fade.y, fade.z, fade.w));
}
)";

void CsMain(render::ComputeInvocation& in) {
  const engine::Vec3Int id = in.GlobalId();
  const float width = in.Float("width");
  if (static_cast<float>(id.x) >= width || static_cast<float>(id.y) >= in.Float("height")) return;
  const auto index = static_cast<std::size_t>(id.x + id.y * static_cast<int>(width));
  const auto colors = in.Buffer<engine::Vec4>("colors");
  const auto state = in.Buffer<engine::Vec4>("state");
  if (index >= colors.size() || index >= state.size()) return;
  const engine::Vec4 cell = colors[index];
  engine::Vec4& fade = state[index];
  const float time = in.Float("Time");
  const float g = fade.y - in.Float("vertexAnimInterval") * time;
  const float b = fade.z - in.Float("colorInstensityDecayInterval") * time;
  const float a = fade.w - in.Float("wallHeightInterval") * time;
  fade.y = cell.y == 1.0f ? 1.0f : std::max(0.0f, g);
  fade.z = cell.z == 1.0f ? 1.0f : std::max(0.0f, b);
  fade.w = cell.w == 1.0f ? 1.0f : std::max(0.0f, a);
  in.ImageStore("Result", id.x, id.y, {cell.x, fade.y, fade.z, fade.w});
}

}  // namespace

std::unique_ptr<render::ComputeProgram> GroundInfoKernel::MakeProgram() {
  std::vector<render::ComputeKernel> kernels;
  kernels.push_back({"CSMain", kGlsl, {1, 1, 1}, &CsMain});
  return std::make_unique<render::ComputeProgram>(std::move(kernels));
}

}  // namespace gameplay
