// The test scene through an SDL window matches the EGL capture within 2/255 at the asserted points. It
// needs a display: ctest runs it under xvfb-run (render.window_under_xvfb); without one it skips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/engine/loop/EngineScope.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/gl/SdlWindow.h"
#include "platform/render/texture/Png.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/RenderImage.h"
#include "tests/support/RenderTestScene.h"

namespace render::test {
namespace {

using testsupport::RenderTestScene;

engine::Color32 At(const Texture& t, engine::Vec3 p) { return t.GetPixel32(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))); }

class RenderWindow : public testsupport::RenderFixture {};

TEST_F(RenderWindow, TheSceneThroughAWindowMatchesTheEglCapture) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "needs a display; ctest runs it under xvfb-run";

  ASSERT_NE(UseEgl({320, 240}), nullptr);
  RenderTestScene eglScene = RenderTestScene::Build();
  StepFrames(2);
  const std::shared_ptr<Texture> egl = CaptureNextFrame();
  const std::vector<engine::Vec3> points = eglScene.AssertedPoints();

  std::string error;
  std::unique_ptr<SdlWindow> window = SdlWindow::Open("murlo window test", {320, 240}, error);
  ASSERT_NE(window, nullptr) << error;
  ASSERT_EQ(window->DrawableSize(), engine::Vec2Int(320, 240));
  std::shared_ptr<Texture> shown;
  {
    testsupport::HeadlessEngine windowed("window");
    testsupport::EnsureRenderModules(windowed.Engine());
    RenderWorld::Of(windowed.Engine()).UseDevice(window->CreateDevice());
    EXPECT_EQ(RenderWorld::Of(windowed.Engine()).Device().Kind(), BackendKind::GlWindow);
    RenderTestScene::Build();
    windowed.StepFrames(2);
    shown = testsupport::CaptureNextFrame(windowed.Engine());
  }
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->Width(), 320);
  std::string writeError;
  WritePngFile(testsupport::RenderOutputFolder() / "render-test-scene-window.png", *shown, writeError);
  for (const engine::Vec3& p : points) {
    EXPECT_TRUE(testsupport::ColorNear(At(*shown, p), At(*egl, p), 2)) << "at " << p;
  }
}

}  // namespace
}  // namespace render::test


// libdbus keeps one allocation from SDL's video start until dbus_shutdown, which SDL 2.26 never calls.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
