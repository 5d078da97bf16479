// A ground-colour-like kernel run 30 times with changing buffers: the GPU path (EGL) and the CPU path
// store the same bytes (red exactly, the fading green and blue within 1/255), and the CPU path stores
// identical bytes on GL and on the null back end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/math/Vec4.h"
#include "platform/render/compute/ComputeInvocation.h"
#include "platform/render/compute/ComputeProgram.h"
#include "platform/render/compute/ComputeSupport.h"
#include "platform/render/compute/StructuredBuffer.h"
#include "platform/render/device/NullDevice.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Texture.h"
#include "tests/support/RenderFixture.h"

namespace render::test {
namespace {

using engine::Color32;
using engine::Vec4;

// Neither side is a multiple of the group size of 8. Two groups by one cover 16 by 8 cells, so
// each dispatch also runs invocations outside the image, which the kernels must skip.
constexpr int kWidth = 13;
constexpr int kHeight = 7;
// One dispatch fades green by 1.7 / 60 ≈ 0.0283, about 7.2 byte steps, and blue by half of that.
// The fractions force rounding on each store, which is where the two paths may differ by one.
constexpr float kRate = 1.7f;
constexpr float kTime = 1.0f / 60.0f;

// Must stay in step with `Kernel` below, statement for statement. The image, block and uniform
// names are the ones the program is given values for, and std430 packs each vec4 into 16 bytes,
// the stride of the buffers used here.
const char* const kGlsl = R"(#version 430
layout(local_size_x = 8, local_size_y = 8) in;
layout(rgba8) uniform image2D Result;
layout(std430) buffer colors { vec4 colorData[]; };
uniform float rate;
uniform float deltaTime;
uniform int width;
uniform int height;
void main() {
  ivec2 id = ivec2(gl_GlobalInvocationID.xy);
  if (id.x >= width || id.y >= height) return;
  vec4 cell = colorData[id.x + id.y * width];
  vec4 previous = imageLoad(Result, id);
  float green = cell.y > 0.5 ? 1.0 : max(previous.g - rate * deltaTime, 0.0);
  float blue = cell.y > 0.5 ? 1.0 : max(previous.b - 0.5 * rate * deltaTime, 0.0);
  imageStore(Result, id, vec4(cell.x, green, blue, 0.0));
}
)";

void Kernel(ComputeInvocation& in) {
  const engine::Vec3Int id = in.GlobalId();
  const int width = in.Int("width"), height = in.Int("height");
  // Without this guard column 13 of row 0 would read element 13, which belongs to the start of row
  // 1, and row 7 would read past the 91 elements.
  if (id.x >= width || id.y >= height) return;
  const Vec4 cell = in.Buffer<Vec4>("colors")[static_cast<std::size_t>(id.x + id.y * width)];
  // Reads what the previous dispatch stored, already rounded to bytes, so the result depends on
  // the whole sequence of dispatches.
  const Vec4 previous = in.ImageLoad("Result", id.x, id.y);
  const float rate = in.Float("rate"), dt = in.Float("deltaTime");
  const float green = cell.y > 0.5f ? 1.0f : std::max(previous.y - rate * dt, 0.0f);
  const float blue = cell.y > 0.5f ? 1.0f : std::max(previous.z - 0.5f * rate * dt, 0.0f);
  in.ImageStore("Result", id.x, id.y, {cell.x, green, blue, 0.0f});
}

std::unique_ptr<ComputeProgram> MakeProgram() {
  std::vector<ComputeKernel> kernels;
  // The group size given here has to agree with `local_size_x` and `local_size_y` in the shader
  // text.
  kernels.push_back({"CSMain", kGlsl, {8, 8, 1}, &Kernel});
  auto program = std::make_unique<ComputeProgram>(std::move(kernels));
  program->SetFloat("rate", kRate);
  program->SetFloat("deltaTime", kTime);
  program->SetInt("width", kWidth);
  program->SetInt("height", kHeight);
  return program;
}

// Element x + y·13: a code in red, and a flash flag on a few marked cells that move each dispatch.
std::vector<Vec4> CellsFor(int dispatch) {
  std::vector<Vec4> cells(kWidth * kHeight);
  for (int i = 0; i < kWidth * kHeight; ++i) {
    // 7 shares no factor with 256, so the 91 cells of one dispatch all get different codes and a
    // misplaced cell shows in red. In dispatch 1, cells 0 and 1 get 11 and 18.
    const int code = (i * 7 + dispatch * 11) % 256;
    // In dispatch 0 the marked cells are 0, 17, 34, 51, 68 and 85 from the first rule, and 3 from
    // the second.
    const bool marked = i % 17 == dispatch % 17 || i == (dispatch * 5 + 3) % 91;
    cells[static_cast<std::size_t>(i)] = Vec4(static_cast<float>(code) / 255.0f, marked ? 1.0f : 0.0f, 0.0f, 0.0f);
  }
  return cells;
}

std::shared_ptr<RenderTarget> MakeTarget() {
  auto target = std::make_shared<RenderTarget>(kWidth, kHeight, 0);
  target->SetRandomWrite(true);
  target->Create();
  return target;
}

class ComputeAgreement : public testsupport::RenderFixture {
 protected:
  void TearDown() override {
    // The forced mode is not tied to a fixture object, so it is put back before the next test
    // runs.
    ComputeSupport::Force(ComputeMode::Auto);
    RenderFixture::TearDown();
  }
};

TEST_F(ComputeAgreement, GpuAndCpuPathsStoreTheSameBytes) {
  ASSERT_NE(UseEgl({64, 64}), nullptr);
  ASSERT_TRUE(ComputeSupport::Available()) << "llvmpipe under EGL should give GL 4.3+";
  auto program = MakeProgram();
  const int kernel = program->FindKernel("CSMain");
  ASSERT_EQ(kernel, 0);
  auto buffer = std::make_shared<StructuredBuffer>(kWidth * kHeight, 16);
  auto gpuTarget = MakeTarget(), cpuTarget = MakeTarget();

  testsupport::HeadlessEngine nullEngine("null");
  testsupport::EnsureRenderModules(nullEngine.Engine());
  auto nullProgram = MakeProgram();
  auto nullBuffer = std::make_shared<StructuredBuffer>(kWidth * kHeight, 16);
  auto nullTarget = MakeTarget();
  nullProgram->SetTexture(0, "Result", nullTarget);
  nullProgram->SetBuffer(0, "colors", nullBuffer);

  for (int dispatch = 0; dispatch < 30; ++dispatch) {
    const std::vector<Vec4> cells = CellsFor(dispatch);
    std::vector<Color32> gpu, cpu, cpuStored, onNull;
    {
      engine::EngineScope gl(E());
      buffer->SetData(cells);
      ComputeSupport::Force(ComputeMode::Gpu);
      program->SetTexture(kernel, "Result", gpuTarget);
      program->SetBuffer(kernel, "colors", buffer);
      program->Dispatch(kernel, 2, 1, 1);
      ASSERT_TRUE(program->LastRanOnGpu());
      ComputeSupport::Force(ComputeMode::Cpu);
      program->SetTexture(kernel, "Result", cpuTarget);
      program->Dispatch(kernel, 2, 1, 1);
      ASSERT_FALSE(program->LastRanOnGpu());
      cpuStored = cpuTarget->CpuPixels();
      gpu = testsupport::ReadTarget(gpuTarget);
      cpu = testsupport::ReadTarget(cpuTarget);  // the CPU path's bytes, after their upload
    }
    nullBuffer->SetData(cells);
    nullProgram->Dispatch(0, 2, 1, 1);
    onNull = nullTarget->CpuPixels();

    ASSERT_EQ(cpu, cpuStored) << "the CPU path's upload changed bytes, dispatch " << dispatch;
    ASSERT_EQ(onNull, cpuStored) << "the CPU path differs between null and GL, dispatch " << dispatch;
    for (std::size_t i = 0; i < gpu.size(); ++i) {
      ASSERT_EQ(gpu[i].r, cpu[i].r) << "dispatch " << dispatch << ", cell " << i;
      ASSERT_LE(std::abs(gpu[i].g - cpu[i].g), 1) << "dispatch " << dispatch << ", cell " << i;
      ASSERT_LE(std::abs(gpu[i].b - cpu[i].b), 1) << "dispatch " << dispatch << ", cell " << i;
      ASSERT_EQ(gpu[i].a, 0);
    }
  }
}

TEST_F(ComputeAgreement, AMissingKernelIsLoggedAndNotFound) {
  auto program = MakeProgram();
  // The error is announced before the call that logs it, and the count then checks that it was
  // logged just once.
  ExpectError("no kernel named Missing");
  EXPECT_EQ(program->FindKernel("Missing"), -1);
  EXPECT_EQ(ErrorCount("no kernel named Missing"), 1u);
}

TEST_F(ComputeAgreement, TheNullBackEndHasNoGpuCompute) {
  EXPECT_FALSE(ComputeSupport::Available());
  // Forcing the GPU where there is none logs an error, and the dispatch still runs on the CPU.
  ComputeSupport::Force(ComputeMode::Gpu);
  ExpectError("GPU compute was asked for but is not available");
  auto program = MakeProgram();
  auto target = MakeTarget();
  auto buffer = std::make_shared<StructuredBuffer>(kWidth * kHeight, 16);
  buffer->SetData(CellsFor(0));
  program->SetTexture(0, "Result", target);
  program->SetBuffer(0, "colors", buffer);
  program->Dispatch(0, 2, 1, 1);
  EXPECT_FALSE(program->LastRanOnGpu());
  // In dispatch 0 the code is the index times 7, so cells 0 and 1 hold red 0 and 7, which shows
  // that the kernel ran.
  EXPECT_EQ(target->CpuPixels()[0].r, 0);
  EXPECT_EQ(target->CpuPixels()[1].r, 7);
}

}  // namespace
}  // namespace render::test
