#include "platform/render/frame/RenderWorld.h"

#include <algorithm>

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/render/device/NullDevice.h"
#include "platform/render/frame/DrawListBuilder.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/ParticleSystem.h"
#include "platform/render/scene/Renderer.h"
#include "platform/render/texture/RenderTarget.h"

namespace render {
namespace {

const engine::EngineLocal<RenderWorld>& Local() {
  static const engine::EngineLocal<RenderWorld> local;
  return local;
}

template <class T>
void AddRef(std::vector<engine::Ref<T>>& list, T& item) {
  std::erase_if(list, [](const engine::Ref<T>& r) { return r.Get() == nullptr; });
  for (const auto& r : list) {
    if (r.Get() == &item) return;
  }
  list.emplace_back(&item);
}

template <class T>
void RemoveRef(std::vector<engine::Ref<T>>& list, T& item) {
  std::erase_if(list, [&](const engine::Ref<T>& r) { return r.Get() == nullptr || r.Get() == &item; });
}

template <class T>
std::vector<T*> Live(const std::vector<engine::Ref<T>>& list) {
  std::vector<T*> out;
  out.reserve(list.size());
  for (const auto& r : list) {
    if (T* p = r.Get(); p != nullptr && !p->IsDestroyQueued()) out.push_back(p);
  }
  std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return out;
}

}  // namespace

RenderWorld::RenderWorld() : device_(std::make_unique<NullDevice>()) {
  device_->SetWorld(this);
  LatchScreenSize();
}

RenderWorld::~RenderWorld() = default;

RenderWorld& RenderWorld::Current() { return Of(engine::CurrentEngine()); }

RenderWorld* RenderWorld::CurrentOrNull() {
  engine::Engine* e = engine::CurrentEngineOrNull();
  return e != nullptr ? &Of(*e) : nullptr;
}

RenderWorld& RenderWorld::Of(engine::Engine& engine) {
  RenderWorld& world = Local().Get(engine);
  world.engine_ = &engine;
  return world;
}

RenderWorld& RenderWorld::For(const engine::Object& object) {
  if (object.OwnerEngine() != nullptr) return Of(*object.OwnerEngine());
  return Current();
}

void RenderWorld::UseDevice(std::unique_ptr<RenderDevice> device) {
  if (device == nullptr) device = std::make_unique<NullDevice>();
  device_ = std::move(device);
  device_->SetWorld(this);
  LatchScreenSize();
}

void RenderWorld::Add(Camera& camera) { AddRef(cameras_, camera); }
void RenderWorld::Remove(Camera& camera) { RemoveRef(cameras_, camera); }
void RenderWorld::Add(Renderer& renderer) { AddRef(renderers_, renderer); }
void RenderWorld::Remove(Renderer& renderer) { RemoveRef(renderers_, renderer); }
void RenderWorld::Add(ParticleSystem& system) { AddRef(particles_, system); }
void RenderWorld::Remove(ParticleSystem& system) { RemoveRef(particles_, system); }

std::vector<Camera*> RenderWorld::EnabledCameras() const { return Live(cameras_); }

std::vector<Camera*> RenderWorld::RenderOrder() const {
  std::vector<Camera*> cameras = Live(cameras_);
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  return cameras;
}

std::vector<Renderer*> RenderWorld::EnabledRenderers() const { return Live(renderers_); }

std::vector<ParticleSystem*> RenderWorld::EnabledParticleSystems() const { return Live(particles_); }

CameraDrawList RenderWorld::RenderCamera(Camera& camera) {
  CameraDrawList list = DrawListBuilder::Build(camera, EnabledRenderers());
  if (list.target != nullptr) list.target->Create();
  device_->DrawCamera(list);
  return list;
}

void RenderWorld::RenderFrame(long long frame) {
  device_->BeginFrame();
  FrameRecord record;
  record.frame = frame;
  for (Camera* camera : RenderOrder()) {
    CameraDrawList list = RenderCamera(*camera);
    camera->SetLastDrawList(list);
    record.cameras.push_back(std::move(list));
  }
  device_->Draw2D(overlay_);
  lastOverlay_ = std::move(overlay_);
  overlay_.Clear();
  lastFrame_ = std::move(record);
}

void RenderWorld::Present() {
  std::vector<std::function<void()>> calls = std::move(beforePresent_);
  beforePresent_.clear();
  for (auto& call : calls) {
    try {
      call();
    } catch (...) {
      engine::Log::Exception(std::current_exception());
    }
  }
  device_->Present();
}

}  // namespace render
