// The UI's 2D lists: drawn over the screen after the cameras in insertion order with their texture,
// blend and scissor; kept for tests on the null back end; bad commands dropped; the glyph-atlas path.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/frame/RenderWorld.h"
#include "platform/render/texture/Texture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/RenderImage.h"

namespace render::test {
namespace {

using engine::Color32;

class Lists2D : public testsupport::RenderFixture {
 protected:
  DrawList2D& Overlay() { return RenderWorld::Current().Overlay(); }
};

TEST_F(Lists2D, TheNullBackEndKeepsLastFramesListAndStartsANewOne) {
  Overlay().AddQuad({0, 0, 10, 10}, {0, 0, 1, 1}, Color32(255, 0, 0, 255));
  Overlay().AddQuad({5, 5, 10, 10}, {0, 0, 1, 1}, Color32(0, 255, 0, 255));
  Step();
  ASSERT_EQ(RenderWorld::Current().LastOverlay().Commands().size(), 2u);
  EXPECT_EQ(RenderWorld::Current().LastOverlay().Commands()[1].vertices[0].color, Color32(0, 255, 0, 255));
  EXPECT_TRUE(Overlay().Empty());
  Step();
  EXPECT_TRUE(RenderWorld::Current().LastOverlay().Empty());
}

TEST_F(Lists2D, BadCommandsAreDropped) {
  Command2D past;
  past.vertices.resize(3);
  past.indices = {0, 1, 3};
  ExpectError("index points past its vertices");
  Overlay().Add(past);
  Command2D ragged;
  ragged.vertices.resize(3);
  ragged.indices = {0, 1};
  ExpectError("not a multiple of 3");
  Overlay().Add(ragged);
  EXPECT_TRUE(Overlay().Empty());
}

TEST_F(Lists2D, DrawOverTheCamerasInOrderWithBlendScissorAndTexture) {
  ASSERT_NE(UseEgl({64, 32}), nullptr);
  auto glyphs = std::make_shared<Texture>(8, 8, TextureFormat::R8);
  glyphs->SetFilter(FilterMode::Point);
  glyphs->Fill({0, 0, 0, 0});
  glyphs->Upload();
  // A glyph written by rectangle: only that rectangle is sent.
  glyphs->SetRegion32({2, 2, 4, 4}, std::vector<Color32>(16, Color32(0, 0, 0, 255)));
  EXPECT_EQ(glyphs->DirtyRect(), engine::RectInt(2, 2, 4, 4));
  glyphs->Upload();
  EXPECT_EQ(glyphs->LastUploadRect(), engine::RectInt(2, 2, 4, 4));

  Overlay().AddQuad({0, 0, 64, 32}, {0, 0, 1, 1}, Color32(0, 0, 255, 255));                 // opaque blue everywhere
  Overlay().AddQuad({0, 0, 32, 32}, {0, 0, 1, 1}, Color32(255, 0, 0, 128));                 // half red over the left
  Overlay().AddQuad({32, 0, 32, 32}, {0, 0, 1, 1}, Color32(0, 255, 0, 255), nullptr, engine::RectInt(48, 0, 16, 32));
  Overlay().AddQuad({0, 0, 64, 32}, {0, 0, 1, 1}, Color32(255, 255, 255, 255), glyphs, engine::RectInt(0, 16, 16, 16));
  const std::shared_ptr<Texture> shot = CaptureNextFrame();
  EXPECT_TRUE(testsupport::ColorNear(shot->GetPixel32(10, 4), Color32(128, 0, 127, 255), 2)) << "alpha blended";
  EXPECT_EQ(shot->GetPixel32(40, 4), Color32(0, 0, 255, 255)) << "outside the scissor";
  EXPECT_EQ(shot->GetPixel32(56, 4), Color32(0, 255, 0, 255)) << "inside the scissor";
  // The glyph quad maps the 8 × 8 texture over 64 × 32: texel (3, 5) covers x 24…31, y 20…23, and the
  // scissor keeps only x < 16, y ≥ 16, so the covered texel seen there is (1, 4): transparent.
  EXPECT_TRUE(testsupport::ColorNear(shot->GetPixel32(10, 20), Color32(128, 0, 127, 255), 2));
  EXPECT_EQ(shot->GetPixel32(10, 4).a, 255);
  // Texel (2, 4) is coverage 1: white over the half red, seen at x 16…23 but the scissor ends at 16.
  EXPECT_TRUE(testsupport::ColorNear(shot->GetPixel32(17, 20), Color32(128, 0, 127, 255), 2));
}

TEST_F(Lists2D, AnR8GlyphSamplesAsWhiteWithItsCoverage) {
  ASSERT_NE(UseEgl({16, 16}), nullptr);
  auto glyph = std::make_shared<Texture>(1, 1, TextureFormat::R8);
  glyph->SetPixel(0, 0, {0, 0, 0, 1});
  Overlay().AddQuad({0, 0, 16, 16}, {0, 0, 1, 1}, Color32(0, 0, 0, 255));
  Overlay().AddQuad({0, 0, 16, 16}, {0, 0, 1, 1}, Color32(255, 128, 0, 255), glyph);
  EXPECT_TRUE(testsupport::ColorNear(CaptureNextFrame()->GetPixel32(8, 8), Color32(255, 128, 0, 255), 1));
}

}  // namespace
}  // namespace render::test
