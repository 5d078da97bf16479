// The ground-info kernel on the GPU (EGL) and in its C++ form over 20 s of scripted hits: red equal, the
// fading green, blue and alpha within one 8-bit step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "gameplay/ground/GroundColorTexture.h"
#include "gameplay/ground/GroundGrid.h"
#include "platform/engine/math/Random.h"
#include "platform/render/compute/ComputeSupport.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Texture.h"
#include "tests/support/RenderFixture.h"

namespace gameplay {
namespace {

using render::ComputeMode;
using render::ComputeSupport;

class GroundComputeAgreement : public testsupport::RenderFixture {
 protected:
  void TearDown() override {
    ComputeSupport::Force(ComputeMode::Auto);
    RenderFixture::TearDown();
  }
};

TEST_F(GroundComputeAgreement, GpuAndCppFormsAgreeOverTwentySecondsOfHits) {
  ASSERT_NE(UseEgl({64, 64}), nullptr);
  ASSERT_TRUE(ComputeSupport::Available());
  constexpr int kX = 17, kY = 11;
  GroundGrid grid;
  grid.Resize(kX, kY);
  GroundColorTexture gpu, cpu;
  gpu.Generate(kX, kY, true, true, nullptr);
  cpu.Generate(kX, kY, true, true, nullptr);
  engine::Random random(3);
  const float dt = 1.0f / 60.0f;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    for (int k = 0; k < 4; ++k) {
      const int x = random.Range(0, kX), y = random.Range(0, kY);
      grid.SetColor(x, y, random.Range(-1, 5));
      gpu.Flash(x, y);
      cpu.Flash(x, y);
    }
    ComputeSupport::Force(ComputeMode::Gpu);
    gpu.FillCompute(grid, dt);
    ASSERT_TRUE(gpu.LastRanOnGpu());
    ComputeSupport::Force(ComputeMode::Cpu);
    cpu.FillCompute(grid, dt);
    ASSERT_FALSE(cpu.LastRanOnGpu());
    if (frame % 60 != 59) continue;
    const std::vector<engine::Color32> a = testsupport::ReadTarget(gpu.ComputeTarget());
    const std::vector<engine::Color32> b = testsupport::ReadTarget(cpu.ComputeTarget());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i].r, b[i].r) << "frame " << frame << ", cell " << i;
      ASSERT_LE(std::abs(a[i].g - b[i].g), 1) << "frame " << frame << ", cell " << i;
      ASSERT_LE(std::abs(a[i].b - b[i].b), 1) << "frame " << frame << ", cell " << i;
      ASSERT_LE(std::abs(a[i].a - b[i].a), 1) << "frame " << frame << ", cell " << i;
    }
  }
}

}  // namespace
}  // namespace gameplay
