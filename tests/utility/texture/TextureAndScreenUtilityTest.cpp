// The screenshot routine's crop and file, the watermark and the render-target rescale.
#include "utility/texture/TextureAndScreenUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Screen.h"
#include "platform/render/texture/RenderTarget.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/RenderImage.h"
#include "tests/support/TempFolder.h"
#include "utility/singleton/RoutineManager.h"

namespace utilitytest {
namespace {

using engine::Color;
using engine::Color32;
using render::Texture;
using utility::TextureAndScreenUtility;

// The first five values are the input and the last four the expected crop. The name becomes part
// of the test's name. x and y may be negative or run past the screen, since the crop is not cut to
// fit it.
struct CropCase {
  const char* name;
  int screenWidth, screenHeight, yOffect;
  float ratio;
  int width, height, x, y;
};

class ScreenShotCrops : public testsupport::RenderFixture, public ::testing::WithParamInterface<CropCase> {};

// On the null back end the screen reads black: the routine's texture is the crop's size and black, and
// the crop maths follow the whole-number steps exactly.
TEST_P(ScreenShotCrops, CropTheScreenToAPortraitFrame) {
  const CropCase& c = GetParam();
  // The maths are checked on their own first, so a wrong crop shows up apart from any fault in the
  // routine that uses it.
  const TextureAndScreenUtility::Crop crop = TextureAndScreenUtility::ScreenShotCrop(c.screenWidth, c.screenHeight, c.yOffect, c.ratio);
  EXPECT_EQ(crop.width, c.width);
  EXPECT_EQ(crop.height, c.height);
  EXPECT_EQ(crop.x, c.x);
  EXPECT_EQ(crop.y, c.y);

  // The null screen gets the size of the case, as the routine works from the real screen and is
  // not given a size.
  UseNull({c.screenWidth, c.screenHeight});
  Step();
  std::shared_ptr<Texture> shot;
  bool completed = false;
  // The first callback receives the texture and the second reports the end. Both capture locals by
  // reference, so the routine has to finish within this test.
  TextureAndScreenUtility::Observer observer{[&](std::shared_ptr<Texture> t) { shot = std::move(t); }, [&] { completed = true; }};
  utility::RoutineManager::Instance()->StartRoutine(
      TextureAndScreenUtility::ScreenShotRoutine(observer, {}, "shot", c.yOffect, c.ratio, 0.0f, nullptr, false));
  // With a delay of 0 one step is enough for the routine to capture, deliver and complete.
  Step();
  ASSERT_TRUE(completed);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Width(), c.width);
  EXPECT_EQ(shot->Height(), c.height);
  EXPECT_EQ(shot->Format(), render::TextureFormat::Rgb8);
  EXPECT_EQ(shot->GetPixel32(c.width / 2, c.height / 2), Color32(0, 0, 0, 255));
  // The last argument of the routine is false here, so no file is written and no path is reported.
  // The EGL test passes true and does get a path.
  EXPECT_TRUE(TextureAndScreenUtility::photoFilePath.empty());
}

// The crop is centred with whole-number halves. For 1280 × 720 at ratio 1.5 the height is 406 ×
// 1.5 = 609, and y = 720 / 2 - 609 / 2 = 360 - 304 = 56. On 1080 × 1920 the crop is 4 pixels wider
// than the screen, so x is -2. An offset of 5000 is limited to 960, which moves y from 418 to
// 1378.
INSTANTIATE_TEST_SUITE_P(Table, ScreenShotCrops,
                         ::testing::Values(CropCase{"Phone1080x1920", 1080, 1920, 0, 1.0f, 1084, 1084, -2, 418},
                                           CropCase{"Tall1080x2340", 1080, 2340, 0, 1.0f, 1080, 1080, 0, 630},
                                           CropCase{"Landscape1280x720", 1280, 720, 0, 1.0f, 406, 406, 437, 157},
                                           CropCase{"LandscapeRatio15", 1280, 720, 0, 1.5f, 406, 609, 437, 56},
                                           CropCase{"OffsetClampedToHalfTheHeight", 1080, 1920, 5000, 1.0f, 1084, 1084, -2, 1378}),
                         [](const auto& info) { return std::string(info.param.name); });

class ScreenShots : public testsupport::RenderFixture {
 protected:
  ScreenShots() { TextureAndScreenUtility::SetTemporaryCacheFolder(folder_.Path() / "temp"); }
  // The folder setting is static and would outlast the test, so it is cleared here. The temporary
  // folder is a member and is still there while this body runs.
  ~ScreenShots() override { TextureAndScreenUtility::SetTemporaryCacheFolder({}); }
  testsupport::TempFolder folder_{"murlo-shots"};
};

TEST_F(ScreenShots, AScreenWithoutPixelsGivesAnErrorAndCompletesWithoutATexture) {
  ExpectError("pixels; no screenshot");
  for (const engine::Vec2Int size : {engine::Vec2Int{0, 1920}, engine::Vec2Int{1080, 0}, engine::Vec2Int{0, 0}}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    const std::size_t before = ErrorCount("no screenshot");
    const TextureAndScreenUtility::Crop crop = TextureAndScreenUtility::ScreenShotCrop(size.x, size.y, 10, 1.0f);
    EXPECT_EQ(crop.width, 0);
    EXPECT_EQ(crop.height, 0);
    EXPECT_EQ(ErrorCount("ScreenShotCrop: the screen is " + std::to_string(size.x) + "x" + std::to_string(size.y)), 1u);

    UseNull(size);
    Step();
    int values = 0;
    bool completed = false;
    TextureAndScreenUtility::Observer observer{[&](std::shared_ptr<Texture>) { ++values; }, [&] { completed = true; }};
    utility::RoutineManager::Instance()->StartRoutine(
        TextureAndScreenUtility::ScreenShotRoutine(observer, {}, "none", 0, 1.0f, 0.0f, nullptr, true));
    Step();
    EXPECT_TRUE(completed);
    EXPECT_EQ(values, 0);
    EXPECT_TRUE(TextureAndScreenUtility::photoFilePath.empty());
    EXPECT_EQ(ErrorCount("no screenshot"), before + 2);
  }
}

TEST_F(ScreenShots, UnderEglTheCropIsThatRegionOfAFullCapture) {
  ASSERT_NE(UseEgl({120, 200}), nullptr);
  // A camera whose view has a different colour in every pixel region.
  auto* camera = engine::Node::Create("Camera")->AddComponent<render::Camera>();
  camera->SetBackground({0.2f, 0.4f, 0.6f, 1.0f});
  // Taken after UseEgl, so the quads go to the render world that is current for this back end.
  auto* ui = &render::RenderWorld::Current();
  // Draws ten tiles of 12 × 20 along the diagonal of the 120 × 200 screen. Red rises and green
  // falls by 25 per tile, up to 225 and down to 30, so each tile has its own colour and a shifted
  // crop would not match.
  auto paintUi = [ui] {
    for (int i = 0; i < 10; ++i) {
      ui->Overlay().AddQuad(engine::Rect(static_cast<float>(i * 12), static_cast<float>(i * 20), 12, 20), {0, 0, 1, 1},
                            Color32(static_cast<std::uint8_t>(i * 25), static_cast<std::uint8_t>(255 - i * 25), 90, 255));
    }
  };
  paintUi();
  // The whole screen is captured first and serves as the reference for the crop.
  const std::shared_ptr<Texture> full = CaptureNextFrame();
  std::shared_ptr<Texture> shot;
  // The completion callback is left null here, so the routine must cope with an observer that has
  // none.
  TextureAndScreenUtility::Observer observer{[&](std::shared_ptr<Texture> t) { shot = std::move(t); }, nullptr};
  // Painted once for each captured frame, so both captures show the same picture.
  paintUi();
  utility::RoutineManager::Instance()->StartRoutine(
      TextureAndScreenUtility::ScreenShotRoutine(observer, {}, "egl", 60, 1.0f, 0.0f, camera, true));
  Step();
  ASSERT_NE(shot, nullptr);
  const auto crop = TextureAndScreenUtility::ScreenShotCrop(120, 200, 60, 1.0f);  // its top rows are off the screen
  ASSERT_EQ(shot->Width(), crop.width);
  for (int y = 0; y < crop.height; ++y) {
    for (int x = 0; x < crop.width; ++x) {
      // Moves a crop pixel to its place on the screen. Where that place is off the screen, the
      // routine must leave opaque black instead of repeating the edge or reading outside the
      // capture.
      const int sx = crop.x + x, sy = crop.y + y;
      const bool inside = sx >= 0 && sy >= 0 && sx < 120 && sy < 200;
      const Color32 expected = inside ? full->GetPixel32(sx, sy) : Color32(0, 0, 0, 255);
      // The tolerance is 0: the crop has to be an exact copy, with no scaling or filtering in
      // between.
      ASSERT_TRUE(testsupport::ColorNear(shot->GetPixel32(x, y), expected, 0)) << x << ", " << y;
    }
  }
  EXPECT_EQ(TextureAndScreenUtility::photoFilePath, (folder_.Path() / "temp" / "egl.png").string());
  // Decoding the file shows that a real PNG of the cropped size was written, not only that a path
  // was set.
  EXPECT_EQ(testsupport::DecodePngFile(TextureAndScreenUtility::photoFilePath).width, crop.width);
}

TEST_F(ScreenShots, OnlyPlainNamesAreWrittenAndAnOldFileIsReplaced) {
  Texture image(3, 2, render::TextureFormat::Rgb8);
  image.Fill({1, 0, 0, 1});
  TextureAndScreenUtility::WriteImageToDisk("shot", image);
  const std::string path = (folder_.Path() / "temp" / "shot.png").string();
  EXPECT_EQ(TextureAndScreenUtility::photoFilePath, path);
  // The second write uses the same name with another colour. Reading back blue proves that the old
  // file was replaced.
  image.Fill({0, 0, 1, 1});
  TextureAndScreenUtility::WriteImageToDisk("shot", image);
  EXPECT_EQ(testsupport::DecodePngFile(path).At(0, 0), Color32(0, 0, 255, 255));

  // Covers both kinds of slash, the empty name, the two special folder names and an embedded zero
  // byte. The length 5 keeps that byte in the string; without it the string would end at "nul",
  // which is a plain name.
  for (const std::string& name : {std::string("../x"), std::string("a/b"), std::string("a\\b"), std::string(), std::string("."),
                                  std::string(".."), std::string("nul\0x", 5)}) {
    ExpectError("is not a plain file name");
    TextureAndScreenUtility::WriteImageToDisk(name, image);
    // A refusal must also clear the path, or the caller would take the file of the earlier
    // successful write for the new one.
    EXPECT_TRUE(TextureAndScreenUtility::photoFilePath.empty()) << name;
  }
  std::vector<std::string> files;
  // The search starts one level above the cache folder, so a file that escaped through "../x"
  // would be found as well. A folder is listed before its contents, which fixes the expected
  // order.
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder_.Path())) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, (std::vector<std::string>{"temp", "shot.png"})) << "a refused name wrote something";
}

TEST_F(ScreenShots, AnUnwritableFolderIsLoggedAndLeavesThePathEmpty) {
  const auto blocked = folder_.Path() / "blocked";
  std::filesystem::create_directory(blocked);
  // A non-empty folder cannot be replaced by a file, whoever runs the test. Permission bits would
  // not stop a privileged user.
  std::filesystem::create_directories(blocked / "shot.png" / "inside");  // a folder, not empty, where the file should go
  TextureAndScreenUtility::SetTemporaryCacheFolder(blocked);
  Texture image(2, 2, render::TextureFormat::Rgb8);
  ExpectError("WriteImageToDisk: cannot write");
  TextureAndScreenUtility::WriteImageToDisk("other", image);  // this one can be written
  // The folder as such can be written to, so the failure below comes from the blocked name alone.
  // It also gives the path a value that the failed write must then clear.
  EXPECT_FALSE(TextureAndScreenUtility::photoFilePath.empty());
  ExpectError("WriteImageToDisk");
  TextureAndScreenUtility::WriteImageToDisk("shot", image);
  EXPECT_TRUE(TextureAndScreenUtility::photoFilePath.empty());
  EXPECT_GE(ErrorCount("WriteImageToDisk"), 1u);
}

TEST(TemporaryCacheFolder, FollowsXdgCacheHome) {
  testsupport::TempFolder folder("murlo-cache");
  const char* old = std::getenv("XDG_CACHE_HOME");
  // Copied because setenv may invalidate the text that getenv returned. After this, the old
  // pointer is only compared with null, to tell a variable that was unset from one that was empty.
  const std::string saved = old != nullptr ? old : "";
  ::setenv("XDG_CACHE_HOME", folder.Path().c_str(), 1);
  EXPECT_EQ(TextureAndScreenUtility::TemporaryCacheFolder(), folder.Path() / "murlo" / "temp");
  // Asking for the path also creates both folder levels, so callers can write there at once.
  // EXPECT is used instead of ASSERT, so the environment is restored even after a failure.
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "murlo" / "temp"));
  if (old != nullptr) {
    ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_CACHE_HOME");
  }
}

class Watermarks : public testsupport::RenderFixture {
 protected:
  static Texture Filled(int w, int h, Color c) {
    Texture t(w, h);
    t.Fill(c);
    return t;
  }
};

TEST_F(Watermarks, RightBottomBlendsEveryPixelOfTheBackground) {
  Texture background = Filled(100, 100, {0, 0, 0, 1});
  const Texture mark = Filled(10, 10, {1, 1, 1, 0.5f});  // repeat wrap: read everywhere
  TextureAndScreenUtility::AddWatermark(background, mark, TextureAndScreenUtility::WaterMarkPosition::RightBottom);
  // White at alpha 0.5 over black gives 0.5 × 255 = 127.5, rounded to 128. Alpha is blended with
  // the same weight: 0.5 × 0.5 + 1 × 0.5 = 0.75, which is 191. The small mark reaches all 100 ×
  // 100 pixels only because its reads wrap around.
  for (const Color32 c : background.GetRegion32()) ASSERT_EQ(c, Color32(128, 128, 128, 191));
}

TEST_F(Watermarks, LeftTopChangesOnlyTheTopRightBlock) {
  Texture background = Filled(100, 100, {0, 0, 0, 1});
  Texture mark = Filled(10, 10, {1, 1, 1, 1});
  // Clamp limits the mark to a single block. With the default repeat wrap it would cover the whole
  // background, as in the test above.
  mark.SetWrap(render::WrapMode::Clamp);
  TextureAndScreenUtility::AddWatermark(background, mark, TextureAndScreenUtility::WaterMarkPosition::LeftTop);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      // The block starts at 100 - 10 = 90 on both axes. An opaque mark replaces the colour
      // completely, so one row or column too many would show as white.
      const bool block = x >= 90 && y >= 90;
      ASSERT_EQ(background.GetPixel32(x, y), block ? Color32(255, 255, 255, 255) : Color32(0, 0, 0, 255)) << x << ", " << y;
    }
  }
}

TEST_F(Watermarks, AlphaZeroLeavesPixelsAndAnOversizedMarkWritesOnlyInside) {
  Texture background = Filled(20, 20, {0.2f, 0.4f, 0.6f, 1});
  const std::vector<Color32> before = background.GetRegion32();
  // The mark is red but fully transparent, so any trace of red would mean that its alpha was
  // ignored.
  TextureAndScreenUtility::AddWatermark(background, Filled(5, 5, {1, 0, 0, 0}), TextureAndScreenUtility::WaterMarkPosition::RightTop);
  EXPECT_EQ(background.GetRegion32(), before);
  for (auto position : {TextureAndScreenUtility::WaterMarkPosition::LeftTop, TextureAndScreenUtility::WaterMarkPosition::LeftBottom,
                        TextureAndScreenUtility::WaterMarkPosition::RightTop}) {
    // A mark of 50 × 70 is larger than the 20 × 20 background on both axes, so writes have to be
    // limited to the background. The last pixel must still be reached.
    Texture small = Filled(20, 20, {0, 0, 0, 1});
    TextureAndScreenUtility::AddWatermark(small, Filled(50, 70, {0, 1, 0, 1}), position);
    EXPECT_EQ(small.Width(), 20);
    EXPECT_EQ(small.GetPixel32(19, 19), Color32(0, 255, 0, 255));
  }
}

class RenderTextureScale : public testsupport::RenderFixture {
 protected:
  // Four different colours make each source texel recognisable in the result: red and green in row
  // 0, blue and white in row 1.
  static std::shared_ptr<Texture> TwoByTwo() {
    auto t = std::make_shared<Texture>(2, 2);
    t->SetPixel(0, 0, {1, 0, 0, 1});
    t->SetPixel(1, 0, {0, 1, 0, 1});
    t->SetPixel(0, 1, {0, 0, 1, 1});
    t->SetPixel(1, 1, {1, 1, 1, 1});
    return t;
  }
  // Runs one rescale and checks what holds on either back end: the current target is put back, and
  // the result is clamped RGB. The call also leaves its filter mode set on the source, so a fresh
  // source is made each time.
  static std::vector<Color32> Scaled(render::FilterMode mode) {
    auto source = TwoByTwo();
    const auto before = render::RenderTarget::Current();
    auto result = TextureAndScreenUtility::ScaleTextureUseEngineRenderTexture(*source, 4, 4, mode);
    EXPECT_EQ(render::RenderTarget::Current(), before) << "the current target changed";
    EXPECT_EQ(result->Format(), render::TextureFormat::Rgb8);
    EXPECT_EQ(result->Wrap(), render::WrapMode::Clamp);
    EXPECT_EQ(source->Filter(), mode);
    return result->GetRegion32();
  }
};

TEST_F(RenderTextureScale, PointIsExactOnBothPathsAndBilinearAgrees) {
  // These two run before UseEgl and so take the CPU path. Moving them below it would compare the
  // GL path with itself.
  const std::vector<Color32> pointCpu = Scaled(render::FilterMode::Point);
  const std::vector<Color32> bilinearCpu = Scaled(render::FilterMode::Bilinear);
  // Point: each source texel becomes a 2 × 2 block.
  EXPECT_EQ(pointCpu[0], Color32(255, 0, 0, 255));
  // The index is row × 4 + column. Index 5 is (1, 1), the inner corner of the red block; 2 is (2,
  // 0) in the green one, 12 is (0, 3) in the blue one and 15 is (3, 3) in the white one.
  EXPECT_EQ(pointCpu[5], Color32(255, 0, 0, 255));
  EXPECT_EQ(pointCpu[2], Color32(0, 255, 0, 255));
  EXPECT_EQ(pointCpu[15], Color32(255, 255, 255, 255));
  EXPECT_EQ(pointCpu[12], Color32(0, 0, 255, 255));
  EXPECT_NE(bilinearCpu[5], pointCpu[5]) << "bilinear blends";

  ASSERT_NE(UseEgl({16, 16}), nullptr);
  // A target of its own is made current, so that the restore can be seen. With none set, a call
  // that simply reset the target to null would pass too.
  auto keep = std::make_shared<render::RenderTarget>(4, 4);
  render::RenderTarget::SetCurrent(keep);
  const std::vector<Color32> pointGl = Scaled(render::FilterMode::Point);
  const std::vector<Color32> bilinearGl = Scaled(render::FilterMode::Bilinear);
  EXPECT_EQ(render::RenderTarget::Current(), keep);
  // Clears the static setting, so the small target does not stay current after this test.
  render::RenderTarget::SetCurrent(nullptr);
  EXPECT_EQ(pointGl, pointCpu);
  // Bilinear weights on the GL side may be rounded differently, so each channel may differ by up
  // to 2. Point only copies texels and is compared exactly above.
  for (std::size_t i = 0; i < bilinearGl.size(); ++i) EXPECT_TRUE(testsupport::ColorNear(bilinearGl[i], bilinearCpu[i], 2)) << i;
}

}  // namespace
}  // namespace utilitytest
