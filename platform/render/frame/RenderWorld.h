#pragma once
// The renderer's state in one engine world: its device, the screen size, the global shader values, the
// current render target, the lighting, the enabled cameras, renderers and particle systems, and what the
// last frame drew. Made on first use with the null back end, so CPU-side state needs no module.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vec2Int.h"
#include "platform/render/device/RenderDevice.h"
#include "platform/render/frame/CameraDrawList.h"
#include "platform/render/frame/DrawList2D.h"
#include "platform/render/material/ShaderValues.h"
#include "platform/render/scene/RenderSettings.h"

namespace engine {
class Engine;
}

namespace render {

class Camera;
class ParticleSystem;
class Renderer;
class RenderTarget;

struct FrameRecord {
  long long frame = 0;
  std::vector<CameraDrawList> cameras;  // the enabled cameras, in render order
};

class RenderWorld {
 public:
  RenderWorld();
  ~RenderWorld();
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  // The current engine's; throws engine::Error without one.
  static RenderWorld& Current();
  // Null when no engine is current.
  static RenderWorld* CurrentOrNull();
  static RenderWorld& Of(engine::Engine& engine);
  // The world of the engine an object belongs to (the current one when it has none).
  static RenderWorld& For(const engine::Object& object);

  RenderDevice& Device() { return *device_; }
  // Replaces the back end (at start-up, before the first frame that draws).
  void UseDevice(std::unique_ptr<RenderDevice> device);

  // The screen size of this frame: read from the device at the start of each frame.
  engine::Vec2Int ScreenSize() const { return screen_; }
  void LatchScreenSize() { screen_ = device_->ScreenSize(); }

  // The engine this world belongs to (null until it is first asked for by engine).
  engine::Engine* OwnerEngine() const { return engine_; }

  ShaderValues globals;
  std::shared_ptr<RenderTarget> currentTarget;
  // Whether the null back end still culls and sorts every camera's draws, which tests read. A headless
  // run that nobody inspects turns it off: the cameras then only clear their targets.
  bool nullDeviceDrawLists = true;
  Lighting lighting;
  int particleSystemsMade = 0;

  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  // Live entries in instance-id order (cameras also by depth for RenderOrder).
  std::vector<Camera*> EnabledCameras() const;
  std::vector<Camera*> RenderOrder() const;
  std::vector<Renderer*> EnabledRenderers() const;
  std::vector<ParticleSystem*> EnabledParticleSystems() const;

  // The 2D list being filled this frame, and the one drawn last frame.
  DrawList2D& Overlay() { return overlay_; }
  const DrawList2D& LastOverlay() const { return lastOverlay_; }

  // The render phase: every enabled camera in order, then the 2D list.
  void RenderFrame(long long frame);
  // One camera into its target, at once.
  CameraDrawList RenderCamera(Camera& camera);
  const FrameRecord& LastFrame() const { return lastFrame_; }

  // Called once, after render and before present, in the next frame that renders.
  void OnNextPresent(std::function<void()> fn) { beforePresent_.push_back(std::move(fn)); }
  void Present();

 private:
  std::unique_ptr<RenderDevice> device_;
  engine::Engine* engine_ = nullptr;
  engine::Vec2Int screen_;
  std::vector<engine::Ref<Camera>> cameras_;
  std::vector<engine::Ref<Renderer>> renderers_;
  std::vector<engine::Ref<ParticleSystem>> particles_;
  DrawList2D overlay_;
  DrawList2D lastOverlay_;
  FrameRecord lastFrame_;
  std::vector<std::function<void()>> beforePresent_;
};

}  // namespace render
