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
#include "platform/render/texture/Texture.h"

namespace render {
namespace {

// A function-local static is built on the first call, so its use does not depend on the
// initialisation order of other statics.
const engine::EngineLocal<RenderWorld>& Local() {
  static const engine::EngineLocal<RenderWorld> local;
  return local;
}

template <class T>
void AddRef(std::vector<engine::Ref<T>>& list, T& item) {
  // Dead entries are purged on each add, which keeps the list from growing as objects come and go;
  // adding an item twice leaves one entry.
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

// Skips dead objects and those queued for destruction, then sorts by instance id, so the order
// does not depend on when each was added. The raw pointers are meant for immediate use, not for
// keeping.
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

// A frame in which no camera drew the screen shows a grey checkerboard of 32-pixel squares, as engine
// editors show "no camera renders", so a missing camera is plain in a window or a screenshot.
const std::shared_ptr<Texture>& CheckerTexture() {
  static const std::shared_ptr<Texture> checker = [] {
    auto t = std::make_shared<Texture>(2, 2);
    t->SetFilter(FilterMode::Point);
    // The pattern's uv runs past 1, so the texture must repeat; point filtering keeps the square
    // edges hard.
    t->SetWrap(WrapMode::Repeat);
    const engine::Color dark(0.15f, 0.15f, 0.15f, 1.0f), light(0.25f, 0.25f, 0.25f, 1.0f);
    t->SetPixel(0, 0, dark);
    t->SetPixel(1, 1, dark);
    t->SetPixel(1, 0, light);
    t->SetPixel(0, 1, light);
    return t;
  }();
  return checker;
}

DrawList2D NoCameraPattern(engine::Vec2Int screen) {
  DrawList2D list;
  const auto w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
  // Two texels span 64 pixels, so each is 32 wide: a 1280-pixel screen gets u up to 20, which is
  // 40 squares.
  list.AddQuad({0, 0, w, h}, {0, 0, w / 64.0f, h / 64.0f}, engine::Color32(255, 255, 255, 255), CheckerTexture());
  return list;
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
  // The constructor takes no engine, so the link back is stored here on each lookup.
  world.engine_ = &engine;
  return world;
}

RenderWorld& RenderWorld::For(const engine::Object& object) {
  if (object.OwnerEngine() != nullptr) return Of(*object.OwnerEngine());
  return Current();
}

// A null device selects the null back end, so device_ is not left empty. The size is latched again
// because the new device may report another one.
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
  // Live has already sorted by id and this sort is stable, so cameras of equal depth keep id
  // order.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  return cameras;
}

std::vector<Renderer*> RenderWorld::EnabledRenderers() const { return Live(renderers_); }

std::vector<ParticleSystem*> RenderWorld::EnabledParticleSystems() const { return Live(particles_); }

CameraDrawList RenderWorld::RenderCamera(Camera& camera) {
  CameraDrawList list = device_->IsGpu() || nullDeviceDrawLists ? DrawListBuilder::Build(camera, EnabledRenderers())
                                                                  : DrawListBuilder::Header(camera);
  if (list.target != nullptr) list.target->Create();
  device_->DrawCamera(list);
  return list;
}

void RenderWorld::RenderFrame(long long frame) {
  device_->BeginFrame();
  FrameRecord record;
  record.frame = frame;
  bool screenDrawn = false;
  for (Camera* camera : RenderOrder()) {
    CameraDrawList list = RenderCamera(*camera);
    screenDrawn |= list.target == nullptr;
    camera->SetLastDrawList(list);
    record.cameras.push_back(std::move(list));
  }
  // Drawn before the overlay so that the UI stays visible on top. The size comes from the device,
  // not the latched screen_, because BeginFrame may have just applied a new one.
  if (!screenDrawn && device_->IsGpu()) {
    device_->Draw2D(NoCameraPattern(device_->ScreenSize()));
  }
  device_->Draw2D(overlay_);
  lastOverlay_ = std::move(overlay_);
  // A moved-from list has unspecified contents; clearing it gives the next frame an empty one.
  overlay_.Clear();
  lastFrame_ = std::move(record);
}

void RenderWorld::Present() {
  // The queue is moved out before the calls run, so a callback that registers another one adds it
  // for the next Present instead of changing the vector being walked.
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
