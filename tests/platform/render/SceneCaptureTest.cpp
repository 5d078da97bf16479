// The test scene through EGL into a PNG: every asserted pixel within 2/255 of what the scene defines.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/scene/Transform.h"
#include "platform/render/texture/Png.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/RenderImage.h"
#include "tests/support/RenderTestScene.h"

namespace render::test {
namespace {

using testsupport::ColorNear;
using testsupport::Expected;
using testsupport::RenderTestScene;

// Renders the test scene once per test at 320 × 240 through EGL, encodes the frame as a PNG,
// decodes it again and compares pixels with the colours the scene defines. The expected positions
// come from projecting world points with the scene's own camera, so the tests hold no
// hand-measured coordinates. Screen y counts up from the bottom, and the floor picks the pixel
// that contains the point, so x = 12.7 reads column 12. The last test takes another path: it reads
// the scene's render target directly, without the PNG.
engine::Color32 PixelAt(const testsupport::DecodedImage& image, engine::Vec3 screen) {
  return image.At(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
}

class SceneCapture : public testsupport::RenderFixture {
 protected:
  void SetUp() override {
    // A failed assertion in SetUp makes googletest skip the test body, so the tests can rely on a
    // captured and decoded image.
    ASSERT_NE(UseEgl({320, 240}), nullptr);
    scene_ = RenderTestScene::Build();
    StepFrames(2);
    shot_ = CaptureNextFrame();
    ASSERT_NE(shot_, nullptr);
    const auto png = EncodePng(*shot_);
    std::string error;
    ASSERT_TRUE(WritePngFile(testsupport::RenderOutputFolder() / "render-test-scene.png", *shot_, error)) << error;
    // The tests decode the bytes encoded in memory; the file written above is a separate output
    // for looking at.
    image_ = testsupport::DecodePng(png);
    ASSERT_EQ(image_.width, 320);
    ASSERT_EQ(image_.height, 240);
  }

  RenderTestScene scene_;
  std::shared_ptr<Texture> shot_;
  testsupport::DecodedImage image_;
};

TEST_F(SceneCapture, EveryCellCentreHasItsColour) {
  for (int row = 0; row < RenderTestScene::kRows; ++row) {
    for (int column = 0; column < RenderTestScene::kColumns; ++column) {
      bool underSphere = false;
      for (auto [c, r] : RenderTestScene::SphereCells()) underSphere |= c == column && r == row;
      // A sphere hides the top of its cell from the camera, so the flat cell colour cannot be
      // expected there.
      if (underSphere) continue;
      const engine::Vec3 screen = scene_.camera->WorldToScreen(RenderTestScene::CellTop(column, row));
      EXPECT_TRUE(ColorNear(PixelAt(image_, screen), Expected(RenderTestScene::CellColor(column, row)), 2))
          << "cell " << column << ", " << row << " at " << screen;
    }
  }
}

TEST_F(SceneCapture, GapsShowTheClearColour) {
  for (int row = 0; row < RenderTestScene::kRows; ++row) {
    // The last column has no neighbour on its right, so the loop stops one short.
    for (int column = 0; column + 1 < RenderTestScene::kColumns; ++column) {
      bool besideSphere = false;  // a sphere of diameter 1 hangs over its cell's gaps
      // A gap has a cell on either side, and a sphere over one of them is enough to skip it: a
      // sphere in column 2 rules out the gaps after columns 1 and 2.
      for (auto [c, r] : RenderTestScene::SphereCells()) besideSphere |= r == row && (c == column || c == column + 1);
      if (besideSphere) continue;
      const engine::Vec3 screen = scene_.camera->WorldToScreen(RenderTestScene::GapRightOf(column, row));
      EXPECT_TRUE(ColorNear(PixelAt(image_, screen), Expected(scene_.clearColor), 2)) << "gap right of " << column << ", " << row;
    }
  }
}

TEST_F(SceneCapture, IsNotMirrored) {
  const engine::Vec3 topRight = scene_.camera->WorldToScreen(RenderTestScene::CellTop(5, 3));
  EXPECT_GT(topRight.x, 160.0f);
  EXPECT_GT(topRight.y, 120.0f);
  // The file's first row is the picture's top: the top-right cell is near the file's start.
  const std::size_t row = static_cast<std::size_t>(239 - static_cast<int>(topRight.y));
  // Indexes the raw bytes instead of going through At, so a flip inside the decoder's accessor
  // cannot hide a mirrored file.
  const std::uint8_t* p = image_.pixels.data() + (row * 320 + static_cast<std::size_t>(topRight.x)) * static_cast<std::size_t>(image_.channels);
  EXPECT_TRUE(ColorNear({p[0], p[1], p[2], 255}, Expected(RenderTestScene::CellColor(5, 3)), 2));
}

TEST_F(SceneCapture, SpheresAreLitInTheirHue) {
  for (std::size_t i = 0; i < scene_.spheres.size(); ++i) {
    const engine::Vec3 centre = scene_.spheres[i]->GetTransform().Position();
    // The line from the camera through the centre meets the sphere's front surface on the way, so
    // this pixel shows lit surface.
    const engine::Color32 seen = PixelAt(image_, scene_.camera->WorldToScreen(centre));
    const engine::Color hue = RenderTestScene::SphereColor(static_cast<int>(i));
    // The brightest channel of the hue is the brightest seen, and the dimmest stays the dimmest.
    const int hueMax = hue.r >= hue.g && hue.r >= hue.b ? 0 : (hue.g >= hue.b ? 1 : 2);
    const int seenChannels[3] = {seen.r, seen.g, seen.b};
    for (int c = 0; c < 3; ++c) EXPECT_LE(seenChannels[c], seenChannels[hueMax]) << "sphere " << i;
    EXPECT_GT(seenChannels[hueMax], 60) << "sphere " << i << " is dark: " << seen.ToString();
    auto [column, row] = RenderTestScene::SphereCells()[i];
    const engine::Color32 cell = Expected(RenderTestScene::CellColor(column, row));
    EXPECT_FALSE(ColorNear(seen, cell, 10)) << "sphere " << i << " looks like the cell below it";
  }
}

TEST_F(SceneCapture, TextureQuadShowsItsTexelCentres) {
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const engine::Vec3 screen = scene_.camera->WorldToScreen(scene_.TexelCentre(x, y));
      EXPECT_TRUE(ColorNear(PixelAt(image_, screen), scene_.texture->GetPixel32(x, y), 2)) << "texel " << x << ", " << y;
    }
  }
}

TEST_F(SceneCapture, RenderTargetReadsBackTheCellColours) {
  // ReadBack copies from whichever target is current, so this must come before it, and the reset
  // after it keeps later reads off this target.
  RenderTarget::SetCurrent(scene_.target);
  Texture readBack(96, 64);
  readBack.ReadBack({0, 0, 96, 64}, 0, 0);
  RenderTarget::SetCurrent(nullptr);
  for (int row = 0; row < RenderTestScene::kRows; ++row) {
    for (int column = 0; column < RenderTestScene::kColumns; ++column) {
      // The grid camera projects into the target's own 96 × 64 pixels, so no scaling is needed.
      // Cells under spheres are not skipped here.
      const engine::Vec3 p = scene_.gridCamera->WorldToScreen(RenderTestScene::CellTop(column, row));
      const engine::Color32 seen = readBack.GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
      EXPECT_TRUE(ColorNear(seen, Expected(RenderTestScene::CellColor(column, row)), 2)) << "cell " << column << ", " << row;
    }
  }
}

}  // namespace
}  // namespace render::test
