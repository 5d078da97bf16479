#include "tests/support/RenderFixture.h"

#include <memory>

#include "platform/render/device/NullDevice.h"
#include "platform/render/frame/ParticleModule.h"
#include "platform/render/frame/RenderModule.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/ScreenCapture.h"
#include "platform/render/texture/Texture.h"

namespace testsupport {

void EnsureRenderModules(engine::Engine& engine) {
  // Each module is added only when absent, so calling this again changes nothing.
  if (engine.GetModule<render::ParticleModule>() == nullptr) engine.AddModule(std::make_unique<render::ParticleModule>());
  if (engine.GetModule<render::RenderModule>() == nullptr) engine.AddModule(std::make_unique<render::RenderModule>());
}

RenderFixture::RenderFixture() { EnsureRenderModules(E()); }

render::GlDevice* RenderFixture::UseEgl(engine::Vec2Int size) { return testsupport::UseEgl(E(), size); }

render::GlDevice* UseEgl(engine::Engine& engine, engine::Vec2Int size) {
  EnsureRenderModules(engine);
  std::string error;
  std::unique_ptr<render::GlDevice> device = render::GlDevice::CreateHeadless(size, error);
  if (device == nullptr) {
    ADD_FAILURE() << "EGL (Mesa surfaceless) is needed for this test and could not be used: " << error;
    return nullptr;
  }
  render::GlDevice* raw = device.get();
  render::RenderWorld::Of(engine).UseDevice(std::move(device));
  return raw;
}

void RenderFixture::UseNull(engine::Vec2Int size) {
  render::RenderWorld::Of(E()).UseDevice(std::make_unique<render::NullDevice>(size));
}

std::shared_ptr<render::Texture> CaptureNextFrame(engine::Engine& engine, double dt) {
  std::shared_ptr<render::Texture> shot;
  // The request must be placed before Step, which fires it; without a present in that step, shot
  // stays null.
  render::RenderWorld::Of(engine).OnNextPresent([&shot] { shot = render::ScreenCapture::Read(render::TextureFormat::Rgba8); });
  engine.Step(dt);
  return shot;
}

// The qualified name reaches the free function; unqualified, it would find this member instead.
std::shared_ptr<render::Texture> RenderFixture::CaptureNextFrame(double dt) { return testsupport::CaptureNextFrame(E(), dt); }

std::vector<engine::Color32> ReadTarget(const std::shared_ptr<render::RenderTarget>& target) {
  render::RenderTarget::SetCurrent(target);
  render::Texture t(target->Width(), target->Height());
  t.ReadBack({0, 0, target->Width(), target->Height()}, 0, 0);
  render::RenderTarget::SetCurrent(nullptr);
  return t.GetRegion32();
}

}  // namespace testsupport
