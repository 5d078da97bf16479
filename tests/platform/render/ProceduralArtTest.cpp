// The painter's shapes and blending, and atlas packing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/core/Error.h"
#include "platform/render/art/TextureAtlas.h"
#include "platform/render/art/TexturePainter.h"
#include "platform/render/texture/Texture.h"

namespace render::test {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vec2;

// Paints shapes on fully transparent square textures and reads single pixels back, then packs
// generated images into an atlas and looks them up again through their sprites' rectangles.
// Because a blank starts with alpha 0, alpha alone tells whether a shape covered a pixel: 255
// inside, 0 outside, something between on a soft edge. A painter draws into the texture it is
// constructed on, so the tests read that same texture afterwards. Distances are measured from
// pixel centres, so pixel (x, y) counts as the point (x + 0.5, y + 0.5).
Texture Blank(int size) {
  Texture t(size, size);
  t.Fill({0, 0, 0, 0});
  return t;
}

TEST(TexturePainting, OverBlendsNonPremultipliedAlpha) {
  // The result alpha is 0.5 + 1 × (1 − 0.5) = 1; red is 1 × 0.5 / 1 and blue is 1 × 1 × 0.5 / 1,
  // so both come out at 0.5.
  EXPECT_EQ(TexturePainter::Over({1, 0, 0, 0.5f}, {0, 0, 1, 1}), Color(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(TexturePainter::Over({1, 0, 0, 0.5f}, {0, 0, 0, 0}), Color(1, 0, 0, 0.5f)) << "over nothing keeps its colour";
  EXPECT_EQ(TexturePainter::Over({0, 1, 0, 0}, {0.2f, 0.2f, 0.2f, 1}), Color(0.2f, 0.2f, 0.2f, 1));
}

TEST(TexturePainting, ADiscIsSolidInsideSoftAtItsEdgeAndEmptyOutside) {
  Texture t = Blank(32);
  TexturePainter(t).FillDisc({16, 16}, 8.3f, {1, 1, 1, 1});
  EXPECT_EQ(t.GetPixel32(16, 16).a, 255);
  EXPECT_EQ(t.GetPixel32(16, 26).a, 0);
  // Pixel centres (23.5, 15.5) and (24.5, 15.5) lie 7.52 and 8.51 from the centre: the first is inside by
  // more than half a pixel, the second is outside by less than half, so partly covered.
  EXPECT_EQ(t.GetPixel32(23, 15).a, 255);
  const int edge = t.GetPixel32(24, 15).a;
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);
  EXPECT_EQ(t.GetPixel32(7, 15).a, edge) << "the same coverage on the other side";
}

TEST(TexturePainting, RingsArcsAndLinesLeaveTheirHoles) {
  Texture t = Blank(64);
  TexturePainter p(t);
  p.Ring({32, 32}, 20, 10, {1, 0, 0, 1});
  EXPECT_EQ(t.GetPixel32(32, 32).a, 0);
  EXPECT_EQ(t.GetPixel32(32 + 15, 32).a, 255);
  Texture a = Blank(64);
  TexturePainter(a).Arc({32, 32}, 15, 6, 0, 90, {0, 1, 0, 1});
  // The pixel centre is 15.5 right of and 4.5 above the arc's centre, about 16.1 away, so both
  // offsets are positive as the first quadrant needs.
  EXPECT_EQ(a.GetPixel32(32 + 15, 32 + 4).a, 255) << "inside the first quadrant";
  EXPECT_EQ(a.GetPixel32(32 - 15, 32).a, 0) << "the opposite side is not drawn";
  EXPECT_EQ(a.GetPixel32(32, 32 - 15).a, 0);
  Texture l = Blank(32);
  TexturePainter(l).Line({4, 4}, {28, 28}, 4, {0, 0, 1, 1});
  EXPECT_EQ(l.GetPixel32(15, 15).a, 255);
  EXPECT_EQ(l.GetPixel32(4, 28).a, 0);
}

TEST(TexturePainting, PolygonsAndStarsFillTheirInsideOnly) {
  Texture t = Blank(40);
  // At y = 15.5 the triangle spans x from 10.25 to 29.75, which holds 20.5; at y = 30.5 it starts
  // at 17.75, well right of 6.5.
  const std::vector<Vec2> triangle = {{5, 5}, {35, 5}, {20, 35}};
  TexturePainter(t).FillPolygon(triangle, {1, 1, 0, 1});
  EXPECT_EQ(t.GetPixel32(20, 15).a, 255);
  EXPECT_EQ(t.GetPixel32(6, 30).a, 0);
  Texture s = Blank(64);
  TexturePainter(s).FillStar({32, 32}, 28, 10, 5, 0, {1, 1, 1, 1});
  EXPECT_EQ(s.GetPixel32(32, 32).a, 255);
  EXPECT_EQ(s.GetPixel32(32, 32 + 24).a, 255) << "the top point";
  // Between two points, past the inner radius, is outside a star.
  EXPECT_EQ(s.GetPixel32(32, 32 - 20).a, 0);
}

TEST(TexturePainting, RoundedRectanglesCutTheirCornersAndFillRectClips) {
  Texture t = Blank(32);
  TexturePainter(t).FillRoundedRect({4, 4, 24, 16}, 6, {1, 1, 1, 1});
  EXPECT_EQ(t.GetPixel32(16, 12).a, 255);
  // The corner's circle is centred on (10, 10) with radius 6, and the pixel centre (4.5, 4.5) is
  // about 7.8 from it.
  EXPECT_EQ(t.GetPixel32(4, 4).a, 0) << "the corner is rounded off";
  EXPECT_EQ(t.GetPixel32(4, 12).a, 255);
  Texture r = Blank(8);
  // The rectangle runs from x −4 to 96 and y 6 to 106, so on an 8 × 8 texture only rows 6 and 7
  // are painted.
  TexturePainter(r).FillRect({-4, 6, 100, 100}, {1, 0, 0, 1});
  EXPECT_EQ(r.GetPixel32(0, 7), Color32(255, 0, 0, 255));
  EXPECT_EQ(r.GetPixel32(0, 5).a, 0);
}

TEST(TexturePainting, IsDeterministic) {
  Texture a = Blank(48), b = Blank(48);
  for (Texture* t : {&a, &b}) {
    TexturePainter p(*t);
    // Both colours are translucent, so the comparison covers blending over earlier paint as well
    // as coverage.
    p.FillStar({24, 24}, 20, 8, 6, 15, {0.3f, 0.6f, 0.9f, 0.8f});
    p.Arc({24, 24}, 12, 3, 30, 300, {1, 0.5f, 0, 0.7f});
  }
  EXPECT_EQ(a.GetRegion32(), b.GetRegion32());
}

TEST(TextureAtlasPacking, PacksEveryImageApartAndGivesTheirSprites) {
  std::vector<std::shared_ptr<Texture>> images;
  for (int i = 0; i < 12; ++i) {
    // Widths grow from 10 to 43 and heights vary from 7 to 17. The red value differs per image and
    // stays within a byte (20 × 11 = 220), so sprites given in the wrong order show up in the
    // pixel comparison.
    auto image = std::make_shared<Texture>(10 + i * 3, 7 + (i * 5) % 11);
    image->Fill(Color32(static_cast<std::uint8_t>(20 * i), 100, 200, 255));
    images.push_back(image);
  }
  const TextureAtlas::Packed packed = TextureAtlas::Pack(images);
  ASSERT_EQ(packed.sprites.size(), images.size());
  const int size = packed.texture->Width();
  EXPECT_EQ(size & (size - 1), 0) << "a power of two";
  for (std::size_t i = 0; i < images.size(); ++i) {
    const engine::Rect r = packed.sprites[i]->PixelRect();
    EXPECT_EQ(r.width, static_cast<float>(images[i]->Width()));
    EXPECT_EQ(r.height, static_cast<float>(images[i]->Height()));
    EXPECT_EQ(packed.texture->GetRegion32({static_cast<int>(r.x), static_cast<int>(r.y), images[i]->Width(), images[i]->Height()}),
              images[i]->GetRegion32());
    for (std::size_t j = 0; j < i; ++j) {
      engine::Rect grown = packed.sprites[j]->PixelRect();
      grown = engine::Rect(grown.x - 2, grown.y - 2, grown.width + 4, grown.height + 4);
      // Two pixels apart: a rectangle grown by 2 only touches, never overlaps, its neighbours.
      engine::Rect inner(grown.x + 0.01f, grown.y + 0.01f, grown.width - 0.02f, grown.height - 0.02f);
      EXPECT_FALSE(inner.Overlaps(r)) << i << " and " << j << " are closer than 2 pixels";
    }
  }
}

TEST(TextureAtlasPacking, TooMuchForTheLargestSizeThrows) {
  std::vector<std::shared_ptr<Texture>> images = {std::make_shared<Texture>(60, 60), std::make_shared<Texture>(60, 60)};
  // Two 60 × 60 images need 7200 pixels and a 64 × 64 atlas has 4096. At 128 they fit side by side
  // with the gap: 60 + 2 + 60 = 122.
  EXPECT_THROW(TextureAtlas::Pack(images, 64), engine::Error);
  EXPECT_EQ(TextureAtlas::Pack(images, 128).texture->Width(), 128);
}

}  // namespace
}  // namespace render::test
