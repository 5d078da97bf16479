// The ground-info texture: colour codes, the processor path's fade over 50 s, the compute path's fade in
// its float state, agreement of the two paths, when fills run, and new textures for a new size.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/ApplicationController.h"
#include "gameplay/arena/presentation/ShaderProptiesController.h"
#include "gameplay/ground/GroundColorTexture.h"
#include "platform/render/compute/ComputeSupport.h"
#include "platform/render/core/ShaderProperty.h"
#include "platform/render/material/ShaderGlobals.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Texture.h"
#include "tests/gameplay/ground/GroundFixture.h"
#include "tests/support/HeadlessEngine.h"

namespace gameplay {
namespace {

using systems::ColorType;
using systems::DyeLayer;

constexpr double kFrame = 1.0 / 60.0;

int Decode(float r) { return static_cast<int>(std::lround(r * 10.0f)) - 1; }

class GroundTexture : public testsupport::HeadlessEngineTest {
 protected:
  GroundTexture() {
    // Only its flag is read here: its task loop stays off.
    application = engine::Node::Create("ApplicationController")->AddComponent<framework::ApplicationController>();
    application->SetEnabled(false);
    globals = engine::Node::Create("ShaderProptiesController")->AddComponent<ShaderProptiesController>();
  }
  GroundBlockController* Make(GroundTexturePath path, int x = 10, int y = 8) {
    GroundBlockController* g = test::MakeGround();
    g->shaderProptiesController = globals;
    g->texturePath = path;
    g->forceTextureFill = true;
    g->GenerateOrReset({x, y});
    return g;
  }
  void PaintEveryColour(GroundBlockController& g) {
    for (int c = -1; c < 5; ++c) g.DoHitGroundImpl(c + 1, 0, 0, static_cast<ColorType>(c), DyeLayer::All);
  }

  framework::ApplicationController* application = nullptr;
  ShaderProptiesController* globals = nullptr;
};

TEST_F(GroundTexture, RedIsTheColourCodeWithinTheFormatsStepOnBothPaths) {
  application->isInGame = true;
  GroundBlockController* processor = Make(GroundTexturePath::Processor);
  GroundBlockController* compute = Make(GroundTexturePath::Compute);
  PaintEveryColour(*processor);
  PaintEveryColour(*compute);
  Step(kFrame);
  StepFrames(3, kFrame);
  const auto computeTexels = compute->Texture().ComputeTarget()->CpuPixels();
  for (int c = -1; c < 5; ++c) {
    SCOPED_TRACE(c);
    const float want = static_cast<float>(c + 1) * 0.1f;
    const float r4 = processor->Texture().ProcessorTexture()->GetPixel(c + 1, 0).r;
    EXPECT_NEAR(r4, want, 1.0f / 15.0f);
    EXPECT_EQ(Decode(r4), c);
    const float r8 = computeTexels[static_cast<std::size_t>(c + 1)].r / 255.0f;
    EXPECT_NEAR(r8, want, 1.0f / 255.0f);
    EXPECT_EQ(Decode(r8), c);
  }
}

TEST_F(GroundTexture, OnTheProcessorPathAFlashFadesToZeroAfterFiftySeconds) {
  application->isInGame = true;
  GroundBlockController* g = Make(GroundTexturePath::Processor);
  g->DoHitGroundImpl(3, 3, 0, ColorType::Green, DyeLayer::Player);
  double lastNonZero = 0.0, firstZero = -1.0;
  for (int f = 1; f <= 60 * 51; ++f) {
    Step(kFrame);
    const double t = f * kFrame;
    if (g->Texture().Vertex(3, 3) > 0.0f || g->Texture().Intensity(3, 3) > 0.0f) {
      lastNonZero = t;
    } else if (firstZero < 0.0) {
      firstZero = t;
    }
  }
  EXPECT_GT(firstZero, 49.9);
  EXPECT_LT(firstZero, 50.1);
  EXPECT_LT(lastNonZero, firstZero);
  // The texel's G follows within one 4-bit step.
  EXPECT_EQ(g->Texture().ProcessorTexture()->GetPixel(3, 3).g, 0.0f);
}

TEST_F(GroundTexture, OnTheComputePathAFlashReadsAHalfAfterTwentyFiveSeconds) {
  application->isInGame = true;
  GroundBlockController* g = Make(GroundTexturePath::Compute);
  g->DoHitGroundImpl(2, 5, 0, ColorType::Blue, DyeLayer::Player);
  StepFrames(1 + 25 * 60, kFrame);
  const engine::Vec4 state = g->Texture().ComputeState(2, 5);
  EXPECT_NEAR(state.y, 0.5f, 0.01f);
  EXPECT_NEAR(state.z, 0.5f, 0.01f);
  const engine::Color32 texel = g->Texture().ComputeTarget()->CpuPixels()[static_cast<std::size_t>(2 + 5 * 10)];
  EXPECT_NEAR(texel.g / 255.0f, 0.5f, 0.01f);
  EXPECT_FALSE(g->Texture().LastRanOnGpu());
}

TEST_F(GroundTexture, AtFramesThatAreMultiplesOfThreeBothPathsDecodeAlike) {
  application->isInGame = true;
  GroundBlockController* processor = Make(GroundTexturePath::Processor);
  GroundBlockController* compute = Make(GroundTexturePath::Compute);
  engine::Random random(5);
  int checked = 0;
  for (int f = 0; f < 600; ++f) {
    for (int k = 0; k < 3; ++k) {
      const int x = random.Range(0, 10), y = random.Range(0, 8), c = random.Range(-1, 5);
      for (GroundBlockController* g : {processor, compute}) {
        g->DoHitGroundImpl(x, y, 0, static_cast<ColorType>(c), DyeLayer::All);
      }
    }
    Step(kFrame);
    if (Frame() % 3 != 0) continue;  // the processor path wrote in the frame just stepped
    const auto texels = compute->Texture().ComputeTarget()->CpuPixels();
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 10; ++x) {
        const engine::Color p = processor->Texture().ProcessorTexture()->GetPixel(x, y);
        const engine::Color32 q = texels[static_cast<std::size_t>(x + y * 10)];
        ASSERT_EQ(Decode(p.r), Decode(q.r / 255.0f)) << x << "," << y;
        ASSERT_NEAR(p.g, q.g / 255.0f, 1.0f / 15.0f + 1.0f / 255.0f) << x << "," << y;
        ASSERT_NEAR(p.b, q.b / 255.0f, 1.0f / 15.0f + 1.0f / 255.0f) << x << "," << y;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 10000);
}

TEST_F(GroundTexture, NothingIsWrittenOutsideAMatch) {
  GroundBlockController* g = Make(GroundTexturePath::Processor);
  g->DoHitGroundImpl(1, 1, 0, ColorType::Pink, DyeLayer::All);
  StepFrames(10, kFrame);
  EXPECT_EQ(g->Texture().ProcessorTexture()->GetPixel(1, 1).r, 0.0f);
  EXPECT_EQ(g->Texture().Vertex(1, 1), 1.0f);  // no fade either
  application->isInGame = true;
  StepFrames(3, kFrame);
  EXPECT_EQ(Decode(g->Texture().ProcessorTexture()->GetPixel(1, 1).r), 3);
}

TEST_F(GroundTexture, ANewSizeGivesNewTexturesAndANewRange) {
  globals->Init();
  const int range = render::ShaderProperty::Id("_GlobalGroundRange");
  const int info = render::ShaderProperty::Id("_GlobalGroundInfoTex");
  EXPECT_EQ(render::ShaderGlobals::GetVector(range), engine::Vec4(1, 1, 1, 1));
  GroundBlockController* g = Make(GroundTexturePath::Processor, 20, 30);
  const auto first = g->Texture().ProcessorTexture();
  EXPECT_EQ(render::ShaderGlobals::GetVector(range), engine::Vec4(20, 30, 0, 0));
  EXPECT_EQ(render::ShaderGlobals::GetTexture(info), first);
  g->GenerateOrReset({20, 30});
  EXPECT_EQ(g->Texture().ProcessorTexture(), first);
  g->GenerateOrReset({12, 7});
  EXPECT_NE(g->Texture().ProcessorTexture(), first);
  EXPECT_EQ(g->Texture().ProcessorTexture()->Width(), 12);
  EXPECT_EQ(render::ShaderGlobals::GetVector(range), engine::Vec4(12, 7, 0, 0));
  EXPECT_EQ(render::ShaderGlobals::GetTexture(info), g->Texture().ProcessorTexture());
  // The sweep's targets: X x Y for the sphere, X x 1 for the box.
  EXPECT_EQ(g->Texture().ReadBackTexture()->Height(), 7);
  g->useSphere = false;
  g->GenerateOrReset({13, 7});
  EXPECT_EQ(g->Texture().ReadBackTexture()->Height(), 1);
  EXPECT_EQ(g->Texture().ColorTarget()->Width(), 13);
}

}  // namespace
}  // namespace gameplay
