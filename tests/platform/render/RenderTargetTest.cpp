// Render targets: depth sizes, the current target and read-backs, release.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/Error.h"

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Texture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/RenderImage.h"

namespace render::test {
namespace {

using engine::Color32;

// Checks how a render target is built, read back and released, on the null back end and, where a
// test loops over both, on EGL as well. A disabled camera fills a target with a flat colour, the
// target is made current, and a texture's ReadBack copies pixels from it. The current target is
// shared global state, so the tests set it just before reading and put it back to null afterwards;
// with null, ReadBack takes the screen instead.
TEST(RenderTargetDepth, BitsAreRoundedToWhatGlHas) {
  // A request of 8 goes up to 16, 32 comes down to 24, and a negative one counts as no depth at
  // all.
  const std::pair<int, int> cases[] = {{0, 0}, {16, 16}, {24, 24}, {32, 24}, {8, 16}, {-3, 0}};
  for (auto [asked, got] : cases) EXPECT_EQ(RenderTarget(4, 4, asked).DepthBits(), got) << asked;
  EXPECT_THROW(RenderTarget(0, 4), engine::Error);
}

class RenderTargets : public testsupport::RenderFixture {
 protected:
  // A camera that renders a flat colour into a new target.
  std::shared_ptr<RenderTarget> Rendered(engine::Color color, int width = 8, int height = 4) {
    auto target = std::make_shared<RenderTarget>(width, height, 16);
    auto* camera = engine::Node::Create("Camera")->AddComponent<Camera>();
    camera->SetTarget(target);
    camera->SetBackground(color);
    // A disabled camera still draws when Render() is called directly, so the target is filled
    // without stepping a frame.
    camera->SetEnabled(false);
    camera->Render();
    return target;
  }
};

TEST_F(RenderTargets, ReadBackReadsTheCurrentTargetAndBlackOutsideIt) {
  for (bool gl : {false, true}) {
    if (gl) ASSERT_NE(UseEgl({16, 16}), nullptr);
    auto target = Rendered({0, 1, 0, 1});
    EXPECT_EQ(RenderTarget::Current(), nullptr);
    RenderTarget::SetCurrent(target);
    EXPECT_EQ(RenderTarget::Current(), target);
    Texture t(4, 4, TextureFormat::Rgb8);
    // The source covers columns 6 to 9 and rows 2 to 5 of an 8 × 4 target. Only columns 6 and 7
    // and rows 2 and 3 exist, and they land in texels (0, 0) to (1, 1); the rest becomes opaque
    // black.
    t.ReadBack({6, 2, 4, 4}, 0, 0);  // two columns and two rows past the target
    RenderTarget::SetCurrent(nullptr);
    EXPECT_EQ(t.GetPixel32(0, 0), Color32(0, 255, 0, 255)) << (gl ? "gl" : "null");
    EXPECT_EQ(t.GetPixel32(1, 1), Color32(0, 255, 0, 255));
    EXPECT_EQ(t.GetPixel32(2, 0), Color32(0, 0, 0, 255));
    EXPECT_EQ(t.GetPixel32(0, 2), Color32(0, 0, 0, 255));
    // A destination partly off the texture drops what does not fit.
    t.ReadBack({0, 0, 4, 4}, 2, 2);
    EXPECT_EQ(t.GetPixel32(3, 3), Color32(0, 0, 0, 255));
  }
}

TEST_F(RenderTargets, TheScreenReadsBlackOnTheNullBackEnd) {
  Step();
  Texture t(2, 2);
  // White beforehand, so a black texel proves that the read wrote it.
  t.Fill({1, 1, 1, 1});
  t.ReadBack({0, 0, 2, 2}, 0, 0);
  EXPECT_EQ(t.GetPixel32(1, 1), Color32(0, 0, 0, 255));
}

TEST_F(RenderTargets, AReleasedTargetReadsAsDestroyed) {
  for (bool gl : {false, true}) {
    if (gl) ASSERT_NE(UseEgl({16, 16}), nullptr);
    auto target = Rendered({0, 0, 1, 1});
    EXPECT_TRUE(target->IsCreated());
    if (gl) EXPECT_NE(target->Gpu().state, nullptr);
    target->Release();
    EXPECT_FALSE(target->IsCreated());
    EXPECT_EQ(target->Gpu().state, nullptr);
    EXPECT_FALSE(target->HasCpuCopy());
    RenderTarget::SetCurrent(target);
    Texture t(2, 2);
    // The expected error is announced before the ReadBack that reports it. Making a released
    // target current is accepted; the complaint comes only on reading, which then gives black.
    ExpectError("the current render target is not created");
    t.ReadBack({0, 0, 2, 2}, 0, 0);
    RenderTarget::SetCurrent(nullptr);
    EXPECT_EQ(t.GetPixel32(0, 0), Color32(0, 0, 0, 255));
    // Used again, it is made again.
    auto* camera = engine::Node::Create("Again")->AddComponent<Camera>();
    camera->SetTarget(target);
    camera->SetEnabled(false);
    camera->Render();
    EXPECT_TRUE(target->IsCreated());
  }
}

TEST_F(RenderTargets, PortraitTargetsAre256WithDepth16) {
  RenderTarget portrait(256, 256, 16);
  EXPECT_EQ(portrait.Width(), 256);
  EXPECT_EQ(portrait.DepthBits(), 16);
  EXPECT_EQ(portrait.Format(), TextureFormat::Rgba8);
}

}  // namespace
}  // namespace render::test
