#include "app/RenderSetup.h"

#include <cstdio>

#include "app/ExitCode.h"
#include "platform/engine/loop/Engine.h"
#include "platform/render/compute/ComputeSupport.h"
#include "platform/render/device/NullDevice.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/gl/GlDevice.h"
#include "platform/render/texture/Png.h"
#include "platform/render/texture/ScreenCapture.h"

namespace app {

engine::Vec2Int RenderSetup::ScreenSize(const Options& options, bool window) {
  // A size counts only when both sides are set; the default 0 x 0 falls through to the screens
  // below.
  if (options.width > 0 && options.height > 0) return {options.width, options.height};
  // The phone's portrait screen, which the UI assumes; a window shows it at half size.
  return window ? engine::Vec2Int(540, 960) : engine::Vec2Int(1080, 1920);
}

std::unique_ptr<render::SdlWindow> RenderSetup::OpenWindow(const Options& options) {
  // --headless with --screenshot still tries for a window; when that gives null, Install goes on
  // to headless GL.
  if (options.headless && !options.screenshot) return nullptr;
  std::string error;
  // A screenshot frames what a headless run would: the window takes the configured size.
  const bool screenshot = options.screenshot.has_value();
  // The flag is inverted: a screenshot asks for the 1080x1920 default, a normal window for
  // 540x960. The error text is dropped because null is an ordinary answer here, and the caller
  // carries on without a window.
  return render::SdlWindow::Open("murlo", ScreenSize(options, !screenshot), error);
}

bool RenderSetup::Install(engine::Engine& engine, const Options& options, render::SdlWindow* window, std::string& error) {
  render::ComputeSupport::Force(options.compute);
  render::RenderWorld& world = render::RenderWorld::Of(engine);
  if (window != nullptr) {
    world.UseDevice(window->CreateDevice());
    return true;
  }
  if (options.screenshot) {
    std::unique_ptr<render::GlDevice> device = render::GlDevice::CreateHeadless(ScreenSize(options, false), error);
    if (device == nullptr) {
      error = "no GL context for the screenshot: " + error;
      return false;
    }
    world.UseDevice(std::move(device));
    return true;
  }
  world.UseDevice(std::make_unique<render::NullDevice>(ScreenSize(options, false)));
  world.nullDeviceDrawLists = false;
  return true;
}

int RenderSetup::RunScreenshot(engine::Engine& engine, const Options& options, const std::function<void()>& afterStep,
                               const Print& print) {
  const long long frames = options.framesSet ? options.frames : kScreenshotFrames;
  std::shared_ptr<render::Texture> shot;
  for (long long i = 0; i < frames; ++i) {
    if (i + 1 == frames) {
      render::RenderWorld::Of(engine).OnNextPresent([&shot] { shot = render::ScreenCapture::Read(render::TextureFormat::Rgb8); });
    }
    engine.Step(options.dt);
    afterStep();
  }
  std::string error = "the frame was not captured";
  if (shot == nullptr || !render::WritePngFile(*options.screenshot, *shot, error)) {
    std::fprintf(stderr, "murlo: screenshot failed: %s\n", error.c_str());
    return ToInt(ExitCode::ScreenshotFailed);
  }
  print(*options.screenshot);
  return ToInt(ExitCode::Done);
}

}  // namespace app
