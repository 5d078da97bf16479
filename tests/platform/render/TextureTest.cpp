// CPU-written textures: quantised storage per format, wrap-mode reads, ignored writes outside, regions,
// changed-rectangle uploads, and their trip through the GPU.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/core/Error.h"
#include "platform/render/device/NullDevice.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/texture/BuiltinTextures.h"
#include "platform/render/texture/PixelCodec.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Texture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/RenderImage.h"

namespace render::test {
namespace {

using engine::Color;
using engine::Color32;
using engine::RectInt;

// One colour written to a format and the colour that must come back, which differs wherever the
// format has fewer steps or lacks a channel.
struct QuantiseCase {
  const char* name;
  TextureFormat format;
  Color written;
  Color read;
};

class TextureQuantise : public ::testing::TestWithParam<QuantiseCase> {};

TEST_P(TextureQuantise, StoresRoundedToTheFormatsSteps) {
  const QuantiseCase& c = GetParam();
  Texture t(3, 2, c.format);
  t.SetPixel(1, 1, c.written);
  const Color r = t.GetPixel(1, 1);
  // The tolerance is far below one 8-bit step (1/255, about 0.004), so landing on a neighbouring
  // step fails.
  EXPECT_NEAR(r.r, c.read.r, 1e-6f);
  EXPECT_NEAR(r.g, c.read.g, 1e-6f);
  EXPECT_NEAR(r.b, c.read.b, 1e-6f);
  EXPECT_NEAR(r.a, c.read.a, 1e-6f);
}

// Values halfway between two steps go to the even one: 0.1 * 255 = 25.5 reads as 26, but 0.3 * 255
// = 76.5 reads as 76 and 0.7 * 255 = 178.5 as 178. With 15 steps, 0.1 is 1.5 and becomes 2. Rgb8
// keeps no alpha and reads 1 for it; R8 keeps only alpha and reads white for the colour.
INSTANTIATE_TEST_SUITE_P(
    Formats, TextureQuantise,
    ::testing::Values(QuantiseCase{"Rgba4TenthIsTwoFifteenths", TextureFormat::Rgba4, {0.1f, 0.5f, 1.0f, 0.0f}, {2 / 15.0f, 8 / 15.0f, 1, 0}},
                      QuantiseCase{"Rgba8", TextureFormat::Rgba8, {0.1f, 0.5f, 0.2f, 0.7f}, {26 / 255.0f, 128 / 255.0f, 51 / 255.0f, 178 / 255.0f}},
                      QuantiseCase{"Rgb8AlphaReadsOne", TextureFormat::Rgb8, {0.1f, 0.2f, 0.3f, 0.0f}, {26 / 255.0f, 51 / 255.0f, 76 / 255.0f, 1}},
                      QuantiseCase{"R8ReadsAsWhiteWithAlpha", TextureFormat::R8, {0.0f, 0.0f, 0.0f, 0.5f}, {1, 1, 1, 128 / 255.0f}},
                      QuantiseCase{"ClampedBelowZeroAndAboveOne", TextureFormat::Rgba8, {-3.0f, 7.0f, 0.0f, 1.5f}, {0, 1, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// x and y may lie outside the 4 by 3 texture; expectX and expectY name the texel inside it that
// must answer.
struct WrapCase {
  const char* name;
  WrapMode wrap;
  int x, y;
  int expectX, expectY;
};

class TextureWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextureWrap, ReadsFollowTheWrapMode) {
  const WrapCase& c = GetParam();
  Texture t(4, 3);
  // Each texel holds its own coordinates, ten times x in red and ten times y in green, so the
  // colour read back tells which texel was chosen.
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) t.SetPixel32(x, y, Color32(static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 0, 255));
  }
  t.SetWrap(c.wrap);
  EXPECT_EQ(t.GetPixel32(c.x, c.y), Color32(static_cast<std::uint8_t>(c.expectX * 10), static_cast<std::uint8_t>(c.expectY * 10), 0, 255));
}

// Repeat needs a remainder that is never negative: -1 becomes 3 across and 2 up, where the C++ %
// operator would leave -1. Far away, 41 mod 4 = 1 and 7 mod 3 = 1. Clamp moves each axis to its
// nearest edge, so 9 becomes 3 and -5 becomes 0.
INSTANTIATE_TEST_SUITE_P(Modes, TextureWrap,
                         ::testing::Values(WrapCase{"RepeatPastTheRight", WrapMode::Repeat, 5, 1, 1, 1},
                                           WrapCase{"RepeatBelowZero", WrapMode::Repeat, -1, -1, 3, 2},
                                           WrapCase{"RepeatFarAway", WrapMode::Repeat, 41, 7, 1, 1},
                                           WrapCase{"ClampPastTheRight", WrapMode::Clamp, 9, 1, 3, 1},
                                           WrapCase{"ClampBelowZero", WrapMode::Clamp, -5, -2, 0, 0},
                                           WrapCase{"Inside", WrapMode::Clamp, 2, 2, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// With two texels the centres lie at u = 0.25 and 0.75, and the position between them is u * 2 -
// 0.5. At u = 0 that is -0.5, halfway between texel -1 and texel 0. Clamp turns texel -1 into the
// black texel 0 and gives 0; Repeat turns it into the white texel 1 and gives 0.5.
TEST(TextureSampling, BilinearBlendsNeighboursAndClampsAtTheEdge) {
  Texture t(2, 1);
  t.SetWrap(WrapMode::Clamp);
  t.SetPixel(0, 0, Color(0, 0, 0, 1));
  t.SetPixel(1, 0, Color(1, 1, 1, 1));
  EXPECT_NEAR(t.SampleBilinear(0.5f, 0.5f).r, 0.5f, 1e-6f);   // between the two texel centres
  EXPECT_NEAR(t.SampleBilinear(0.25f, 0.5f).r, 0.0f, 1e-6f);  // the first texel's centre
  EXPECT_NEAR(t.SampleBilinear(0.0f, 0.5f).r, 0.0f, 1e-6f);   // clamped, not wrapped to white
  t.SetWrap(WrapMode::Repeat);
  EXPECT_NEAR(t.SampleBilinear(0.0f, 0.5f).r, 0.5f, 1e-6f);  // wraps to the other side
  t.SetFilter(FilterMode::Point);
  // Point filtering takes the texel that contains the position: 0.74 * 2 = 1.48 falls in texel 1,
  // pure white. A blend would give 0.98 here and fail.
  EXPECT_NEAR(t.Sample(0.74f, 0.5f).r, 1.0f, 1e-6f);
}

TEST(TextureWrites, OutsideTheTextureAreIgnored) {
  Texture t(2, 2);
  t.Fill(Color(0.2f, 0.2f, 0.2f, 1));
  // Taken from storage rather than from the colour written, so rounding by the format plays no
  // part in the comparison.
  const std::vector<Color32> before = t.GetRegion32();
  // One step past each of the four sides, then far away. Unlike reads, writes must not follow the
  // wrap mode: a wrapped write to (-1, 0) would land on (1, 0).
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {100, 100}}) {
    t.SetPixel(x, y, Color(1, 0, 0, 1));
    t.SetPixel32(x, y, Color32(255, 0, 0, 255));
  }
  EXPECT_EQ(t.GetRegion32(), before);
}

TEST(TextureRegions, RoundTripByRectangleAndRefuseBadShapes) {
  Texture t(5, 4);
  std::vector<Color> block;
  // Multiples of 1/255 lie exactly on the steps of an 8-bit channel, so the block can be compared
  // for equality after the round trip.
  for (int i = 0; i < 6; ++i) block.push_back(Color(static_cast<float>(i) / 255.0f, 0, 0, 1));
  // The rectangle is x, y, width, height: columns 1 to 3 and rows 2 to 3, which needs six colours.
  t.SetRegion({1, 2, 3, 2}, block);
  EXPECT_EQ(t.GetRegion({1, 2, 3, 2}), block);
  EXPECT_EQ(t.GetPixel32(3, 3).r, 5);  // row by row from the bottom: index 5 is (2, 1) of the block
  EXPECT_EQ(t.GetPixel32(0, 0).r, 0);
  // Three refusals follow: five colours for six pixels, columns 3 to 5 in a texture whose last
  // column is 4, and a negative origin.
  EXPECT_THROW(t.SetRegion({1, 2, 3, 2}, std::vector<Color>(5)), engine::Error);
  EXPECT_THROW(t.GetRegion({3, 0, 3, 1}), engine::Error);
  EXPECT_THROW(t.SetRegion({-1, 0, 1, 1}, std::vector<Color>(1)), engine::Error);
  EXPECT_EQ(t.GetRegion({1, 2, 3, 2}), block) << "a refused write changed pixels";
}

TEST(TextureSizes, OutOfRangeSizesThrow) {
  EXPECT_THROW(Texture(0, 4), engine::Error);
  EXPECT_THROW(Texture(4, -1), engine::Error);
  EXPECT_THROW(Texture(Texture::kMaxSize + 1, 1), engine::Error);
  Texture t(2, 2);
  // A refused Resize must leave the old size in place, which the next line checks.
  EXPECT_THROW(t.Resize(0, 2), engine::Error);
  EXPECT_EQ(t.Width(), 2);
  t.Resize(3, 5, TextureFormat::R8, false);
  EXPECT_EQ(t.Width(), 3);
  EXPECT_EQ(t.Height(), 5);
  // R8 takes one byte a pixel and the rows are stored without padding: 3 * 5 = 15.
  EXPECT_EQ(t.Bytes().size(), 15u);
}

TEST(BuiltinTexturesTest, WhiteIsOpaqueWhiteAndBlackIsTransparent) {
  EXPECT_EQ(BuiltinTextures::White()->GetPixel32(1, 1), Color32(255, 255, 255, 255));
  EXPECT_EQ(BuiltinTextures::Black()->GetPixel32(1, 1), Color32(0, 0, 0, 0));
}

// Records what reaches the GPU.
class UploadRecorder : public NullDevice {
 public:
  void UploadTexture(Texture& /*texture*/, RectInt rect, bool mipmaps) override {
    sent.push_back(rect);
    mips.push_back(mipmaps);
  }
  // Both lists grow by one entry in each call, so the same index in sent and mips describes the
  // same upload.
  std::vector<RectInt> sent;
  std::vector<bool> mips;
};

class TextureUploads : public testsupport::RenderFixture {};

TEST_F(TextureUploads, SendOnlyTheChangedRectangle) {
  auto recorder = std::make_unique<UploadRecorder>();
  // Ownership moves to the render world two lines below; this plain pointer is kept to read the
  // record and is valid only while that world holds the device.
  UploadRecorder* device = recorder.get();
  RenderWorld::Current().UseDevice(std::move(recorder));
  Texture t(16, 16, TextureFormat::R8, true);
  t.Upload(false);  // a new texture: everything is changed
  t.SetPixel(3, 4, Color(1, 1, 1, 1));
  t.SetPixel(6, 5, Color(1, 1, 1, 1));
  // The rectangle covers both pixels and what lies between: x from 3 to 6 is 4 wide, y from 4 to 5
  // is 2 high.
  EXPECT_EQ(t.DirtyRect(), RectInt(3, 4, 4, 2));
  t.Upload();
  t.Upload();  // nothing changed since
  t.SetRegion32({10, 0, 2, 3}, std::vector<Color32>(6, Color32(0, 0, 0, 255)));
  t.Upload(false);
  // The Upload without changes counts as well: it still reaches the device, with an empty
  // rectangle, because it asks for mipmaps.
  ASSERT_EQ(device->sent.size(), 4u);
  EXPECT_EQ(device->sent[0], RectInt(0, 0, 16, 16));
  EXPECT_EQ(device->sent[1], RectInt(3, 4, 4, 2));
  EXPECT_TRUE(device->mips[1]);
  EXPECT_TRUE(device->sent[2].Empty());  // only the mipmaps
  EXPECT_EQ(device->sent[3], RectInt(10, 0, 2, 3));
  EXPECT_FALSE(device->mips[3]);
  EXPECT_EQ(t.LastUploadRect(), RectInt(10, 0, 2, 3));
  EXPECT_TRUE(t.DirtyRect().Empty());
}

// A texture's GPU copy, read back through a point-sampled blit into a target of its size.
std::vector<Color32> GpuCopy(const std::shared_ptr<Texture>& texture) {
  // The target has the texture's size, so each target pixel samples one texel at its centre and
  // nothing is scaled.
  auto target = std::make_shared<RenderTarget>(texture->Width(), texture->Height(), 0);
  target->Create();
  RenderWorld::Current().Device().Blit(*texture, *target);
  // ReadBack is given no source; it reads the current target, so the target must be made current
  // first and released afterwards, or later drawing would go into it.
  RenderTarget::SetCurrent(target);
  Texture read(texture->Width(), texture->Height());
  read.ReadBack({0, 0, texture->Width(), texture->Height()}, 0, 0);
  RenderTarget::SetCurrent(nullptr);
  return read.GetRegion32();
}

TEST_F(TextureUploads, OddWidthRgb8RowsAndRgba4TravelThroughTheGpuIntact) {
  // A real GL device is needed, as GpuCopy depends on an actual blit and read-back.
  ASSERT_NE(UseEgl({32, 32}), nullptr);
  for (TextureFormat format : {TextureFormat::Rgb8, TextureFormat::Rgba4, TextureFormat::Rgba8}) {
    // Seven Rgb8 pixels make a row of 21 bytes, not a multiple of 4. GL by default expects rows to
    // start on 4-byte boundaries, here every 24 bytes, so an upload that ignored this would skew
    // the picture row by row.
    auto t = std::make_shared<Texture>(7, 5, format);
    t->SetFilter(FilterMode::Point);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 7; ++x) {
        // The three channels change at different rates across x and y, so shifted rows or swapped
        // channels show up. Alpha stays 1 because Rgb8 cannot keep another value.
        t->SetPixel(x, y, Color(static_cast<float>(x) / 6.0f, static_cast<float>(y) / 4.0f, static_cast<float>((x + y) % 3) / 2.0f, 1));
      }
    }
    t->Upload();
    const std::vector<Color32> gpu = GpuCopy(t);
    // Read from the texture's own storage, so rounding to the format is already in both sides and
    // the tolerance can be 0. An Rgba4 step n/15 is exactly 17n/255, so it survives the 8-bit
    // target.
    const std::vector<Color32> cpu = t->GetRegion32();
    for (std::size_t i = 0; i < cpu.size(); ++i) {
      EXPECT_TRUE(testsupport::ColorNear(gpu[i], cpu[i], 0)) << PixelCodec::Name(format) << " pixel " << i;
    }
  }
}

TEST_F(TextureUploads, TheGpuSeesChangesOnlyAfterUpload) {
  ASSERT_NE(UseEgl({32, 32}), nullptr);
  auto t = std::make_shared<Texture>(4, 4);
  t->SetFilter(FilterMode::Point);
  t->Fill(Color(0, 0, 1, 1));
  t->Upload();
  // In rows of four, index 5 is the pixel (1, 1), which is changed next; index 6 is its right
  // neighbour (2, 1) and must stay blue.
  EXPECT_EQ(GpuCopy(t)[5], Color32(0, 0, 255, 255));
  t->SetPixel(1, 1, Color(1, 0, 0, 1));
  EXPECT_EQ(GpuCopy(t)[5], Color32(0, 0, 255, 255)) << "sent without Upload";
  t->Upload();
  EXPECT_EQ(GpuCopy(t)[5], Color32(255, 0, 0, 255));
  EXPECT_EQ(GpuCopy(t)[6], Color32(0, 0, 255, 255));
}

}  // namespace
}  // namespace render::test
