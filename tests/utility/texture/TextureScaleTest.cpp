// The threaded texture resize: the index and blend formulas, slices on any number of workers, state per
// call, and sizes it refuses.
#include "utility/texture/TextureScale.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/engine/core/Error.h"
#include "utility/texture/TextureAndScreenUtility.h"

namespace utilitytest {
namespace {

using engine::Color;
using engine::Color32;
using render::Texture;
using utility::TextureScale;

// Every pixel a different colour: red = x, green = y.
Texture Gradient(int width, int height) {
  Texture t(width, height);
  for (int y = 0; y < height; ++y) {
    // Steps of 20 fit a byte up to index 12 (240); from 13 on they would wrap round. The gradients
    // in this file are at most 12 pixels on a side.
    for (int x = 0; x < width; ++x) t.SetPixel32(x, y, Color32(static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 20), 0, 255));
  }
  return t;
}

TEST(TextureScalePoint, FourByFourToTwoByTwoTakesEveryOtherPixel) {
  Texture t = Gradient(4, 4);
  TextureScale::Point(t, 2, 2);
  ASSERT_EQ(t.Width(), 2);
  ASSERT_EQ(t.Height(), 2);
  // ratio 2: index = floor(2y)·4 + 2x
  EXPECT_EQ(t.GetPixel32(0, 0), Color32(0, 0, 0, 255));
  EXPECT_EQ(t.GetPixel32(1, 0), Color32(40, 0, 0, 255));
  EXPECT_EQ(t.GetPixel32(0, 1), Color32(0, 40, 0, 255));
  // Worked through for (1, 1): floor(2) × 4 + 2 = 10, which is source pixel (2, 2) with the colour
  // (40, 40).
  EXPECT_EQ(t.GetPixel32(1, 1), Color32(40, 40, 0, 255));
}

TEST(TextureScaleBilinear, BlendsWithTheRatiosOfTheFormula) {
  Texture t(3, 1);
  t.SetPixel(0, 0, Color(0, 0, 0, 1));
  t.SetPixel(1, 0, Color(1, 0, 0, 1));
  t.SetPixel(2, 0, Color(0, 0, 0, 1));
  TextureScale::Bilinear(t, 4, 1);
  // ratioX = 1 / (4 / 2) = 0.5: x = 1 sits halfway from texel 0 to texel 1.
  EXPECT_EQ(t.GetPixel32(0, 0).r, 0);
  EXPECT_EQ(t.GetPixel32(1, 0).r, 128);
  EXPECT_EQ(t.GetPixel32(2, 0).r, 255);
  // x = 3 maps to 1.5, halfway from the red texel 1 back to the black texel 2. That gives 127.5,
  // rounded to 128; x = 2 falls exactly on texel 1 and keeps the full 255.
  EXPECT_EQ(t.GetPixel32(3, 0).r, 128);
}

TEST(TextureScaleBilinear, AOnePixelWideSourceReadsNothingPastItsRow) {
  // ASan would catch a read of column 1 of this 1-wide, 1-high source.
  Texture t(1, 1);
  t.SetPixel(0, 0, Color(0.2f, 0.4f, 0.6f, 1));
  TextureScale::Bilinear(t, 5, 3);
  // With a single texel there is nothing to blend, so its colour must come out unchanged
  // everywhere: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153.
  for (const Color32 c : t.GetRegion32()) EXPECT_EQ(c, Color32(51, 102, 153, 255));
  // Here there are rows to blend but still no second column. All texels are white, so anything
  // read from elsewhere would most likely darken a pixel.
  Texture column(1, 4);
  column.Fill(Color(1, 1, 1, 1));
  TextureScale::Bilinear(column, 3, 7);
  for (const Color32 c : column.GetRegion32()) EXPECT_EQ(c, Color32(255, 255, 255, 255));
}

TEST(TextureScaleThreads, AnyWorkerCountGivesTheSameResult) {
  for (bool bilinear : {false, true}) {
    Texture reference = Gradient(9, 11);
    // One worker gives the reference. The 17 target rows do not divide evenly by 2, 3 or 7, so
    // rows lost or done wrongly at the edge of a share would show as a difference.
    TextureScale::ThreadedScale(reference, 13, 17, bilinear, 1);
    for (int workers : {2, 3, 7}) {
      Texture t = Gradient(9, 11);
      TextureScale::ThreadedScale(t, 13, 17, bilinear, workers);
      EXPECT_EQ(t.GetRegion32(), reference.GetRegion32()) << workers << " workers, bilinear " << bilinear;
    }
  }
}

TEST(TextureScaleThreads, TwoResizesAtOnceMatchOneAfterTheOther) {
  Texture a = Gradient(12, 9), b = Gradient(7, 5);
  // The resize works in place, so the expected results are made on copies taken beforehand.
  Texture expectedA = a, expectedB = b;
  TextureScale::Bilinear(expectedA, 25, 19);
  TextureScale::Point(expectedB, 3, 11);
  // The two calls differ in size, filter and worker count. If they shared any state, one would
  // pick up the other's values and its result would change.
  std::thread first([&] { TextureScale::ThreadedScale(a, 25, 19, true, 3); });
  std::thread second([&] { TextureScale::ThreadedScale(b, 3, 11, false, 2); });
  first.join();
  second.join();
  EXPECT_EQ(a.GetRegion32(), expectedA.GetRegion32());
  EXPECT_EQ(b.GetRegion32(), expectedB.GetRegion32());
}

TEST(TextureScaleSizes, ZeroThrowsAndLeavesTheTexture) {
  Texture t = Gradient(4, 4);
  // Saved to show that the size is checked before the texture is touched: after both refusals its
  // size and pixels are the same as before.
  const auto before = t.GetRegion32();
  EXPECT_THROW(TextureScale::Point(t, 0, 4), engine::Error);
  EXPECT_THROW(TextureScale::Bilinear(t, 4, -1), engine::Error);
  EXPECT_EQ(t.Width(), 4);
  EXPECT_EQ(t.GetRegion32(), before);
}

TEST(TextureScaleMultiThread, FollowsTheFilterModeAndReturnsTheSameTexture) {
  // The two filters step through the source differently. From 3 to 4 pixels, point moves by 3 / 4
  // = 0.75 per pixel and bilinear by 1 / (4 / 2) = 0.5, so pixel 1 tells which one ran.
  Texture point = Gradient(3, 1), bilinear = Gradient(3, 1);
  // The addresses are compared because the return value is the argument itself, resized in place,
  // and not a new texture.
  EXPECT_EQ(&utility::TextureAndScreenUtility::ScaleTextureUseMutilThread(point, 4, 1, render::FilterMode::Point), &point);
  utility::TextureAndScreenUtility::ScaleTextureUseMutilThread(bilinear, 4, 1, render::FilterMode::Bilinear);
  EXPECT_EQ(point.GetPixel32(1, 0).r, 0);      // index floor(0.75) = 0
  EXPECT_EQ(bilinear.GetPixel32(1, 0).r, 10);  // halfway from 0 to 20
}

}  // namespace
}  // namespace utilitytest
