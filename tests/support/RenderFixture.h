#pragma once
// A headless engine with the renderer's modules, on the null back end unless a test asks for EGL. EGL is
// real: when no EGL context can be made the test fails with the reason, it does not skip.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/Vec2Int.h"
#include "platform/render/gl/GlDevice.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Texture.h"
#include "tests/support/HeadlessEngine.h"

namespace testsupport {

class RenderFixture : public HeadlessEngineTest {
 protected:
  RenderFixture();

  // Switches this engine to GL through EGL with a screen of `size`; null (and a test failure naming the
  // reason) when EGL cannot be used.
  render::GlDevice* UseEgl(engine::Vec2Int size);
  // Switches to the null back end with a screen of `size`.
  void UseNull(engine::Vec2Int size);
  // Steps one frame and reads the screen after render, before present.
  std::shared_ptr<render::Texture> CaptureNextFrame(double dt = 1.0 / 60.0);
};

// The same for any engine.
std::shared_ptr<render::Texture> CaptureNextFrame(engine::Engine& engine, double dt = 1.0 / 60.0);
render::GlDevice* UseEgl(engine::Engine& engine, engine::Vec2Int size);

// A render target's pixels through the current device (what a GPU wrote, or the CPU path's bytes after
// their upload), rows from the bottom.
std::vector<engine::Color32> ReadTarget(const std::shared_ptr<render::RenderTarget>& target);

// Makes sure an engine has the renderer's modules (the particle step and the render phase).
void EnsureRenderModules(engine::Engine& engine);

}  // namespace testsupport
