/*
 * Runs an engine's life: construction sets up two scenes, Step advances one frame through fixed
 * phases, and Shutdown takes everything down in dependency order. Within a frame, events and time
 * come first, then scene work, physics, frame hooks, routines, destruction and rendering. Modules
 * are called between these phases through Guarded, so an exception in one is logged and the rest
 * still run. Each public entry that runs callbacks opens an EngineScope, which makes this engine
 * the current one for the code it calls.
 */
#include "platform/engine/loop/Engine.h"

#include <chrono>
#include <cmath>

#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/routine/HostedRoutine.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Template.h"
#include "platform/prefs/MemoryPrefsStore.h"

namespace engine {
namespace {

LogStamp StampFromCurrentEngine() {
  LogStamp stamp;
  if (Engine* e = CurrentEngineOrNull()) {
    stamp.engineName = e->Name();
    stamp.frame = e->frameCount;
  }
  return stamp;
}

// Seconds from two unrelated origins: engine time inside an engine, the steady clock outside.
// Readings from the two must not be subtracted from each other.
double UnscaledClockOfCurrentEngine() {
  if (Engine* e = CurrentEngineOrNull()) return e->unscaledTime;
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <class Fn>
void Guarded(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (...) {
    Log::Error(std::string("Exception in ") + what + " , msg:" + FullText(std::current_exception()));
  }
}

}  // namespace

Engine::Engine(EngineConfig config, Platform& platform)
    : config_(std::move(config)),
      platform_(platform),
      random_(config_.seed) {
  fixedDeltaTime = config_.fixedDeltaTime;
  if (!config_.prefs) config_.prefs = std::make_shared<prefs::MemoryPrefsStore>();
  // Both functions look up the current engine when called, so a second engine setting them again
  // changes nothing.
  Log::SetStampSource(&StampFromCurrentEngine);
  Log::SetClockSource(&UnscaledClockOfCurrentEngine);
  EngineScope scope(*this);
  persistent_ = NewScene("DontDestroyOnLoad");
  persistent_->persistent_ = true;
  persistent_->loaded_ = true;
  persistent_->activated_ = true;
  // Marked loaded and activated by hand, so there is an active scene before the first Step.
  Scene* untitled = NewScene("Untitled");
  untitled->loaded_ = true;
  untitled->activated_ = true;
  activeScene_ = untitled;
}

Engine::~Engine() {
  // Does nothing if Shutdown was already called. The scope below keeps this engine current for
  // destructors, and locals_ goes last so it still exists while scenes and modules are freed.
  Shutdown();
  EngineScope scope(*this);
  graveyard_.clear();
  scenes_.clear();
  modules_.clear();
  locals_.clear();
}

void Engine::AddModule(std::unique_ptr<EngineModule> module) {
  EngineScope scope(*this);
  EngineModule* raw = module.get();
  modules_.push_back(std::move(module));
  raw->OnRegistered(*this);
}

// Goes by index and reads the size on each turn, because a module may add another during its call;
// iterators could then be invalid. The added module gets the same call in this pass.
#define MURLO_FOR_MODULES(call)                                            \
  for (std::size_t i = 0; i < modules_.size(); ++i) {                      \
    EngineModule* module = modules_[i].get();                              \
    Guarded(module->ModuleName(), [&] { module->call; });                  \
  }

void Engine::Step(double realDt) {
  if (shutDown_) return;
  EngineScope scope(*this);

  // 0-1: frame count and platform events
  ++frameCount;
  platform_.BeginFrame(realDt);
  phase_ = FramePhase::Events;
  RunPlatformEvents();
  MURLO_FOR_MODULES(OnFrameStart())

  // 2: time
  phase_ = FramePhase::Time;
  // NaN must go first, since it would pass both comparisons below. With a maximum of 0.1 and a
  // timeScale of 0.5, a realDt of 0.5 gives an unscaled step of 0.1 and a deltaTime of 0.05.
  double unscaled = std::isnan(realDt) ? 0.0 : realDt;
  if (unscaled < 0.0) unscaled = 0.0;
  if (unscaled > config_.maximumDeltaTime) unscaled = config_.maximumDeltaTime;
  unscaledDeltaTime = unscaled;
  deltaTime = unscaled * timeScale;
  time += deltaTime;
  unscaledTime += unscaled;
  realtimeSinceStartup = platform_.RealTime();

  // 3: scene operations and due delayed destroys
  phase_ = FramePhase::Scenes;
  RunSceneOperations();
  // Due times are compared with scaled time, already advanced for this frame, so a timeScale of 0
  // holds the delays. An object that falls due here is gone after this frame's first destroy pass.
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    Object* target = it->target.Get();
    if (target == nullptr) {
      it = delayedDestroys_.erase(it);
    } else if (time + 1e-9 >= it->dueTime) {
      // An object queued by another call must not enter the queue twice.
      if (!target->IsDestroyQueued()) {
        MarkQueued(*target);
        destroyQueue_.push_back(it->target);
      }
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }

  // 4: early update (network receive)
  phase_ = FramePhase::EarlyUpdate;
  MURLO_FOR_MODULES(OnEarlyUpdate())

  // 5: physics
  phase_ = FramePhase::Physics;
  RunPhysics();

  // 6: frame
  phase_ = FramePhase::Frame;
  RunPendingStarts();
  RunPass(Hook::Frame);

  // 7: routines, then 7b: tweens and particles
  phase_ = FramePhase::Routines;
  RunFrameRoutines();
  phase_ = FramePhase::AfterRoutines;
  MURLO_FOR_MODULES(OnAfterRoutines())

  // 8: after frame
  phase_ = FramePhase::AfterFrame;
  // Run a second time for what the frame hooks, routines and modules have added since the first.
  RunPendingStarts();
  RunPass(Hook::AfterFrame);

  // 9: late update
  phase_ = FramePhase::LateUpdate;
  MURLO_FOR_MODULES(OnLateUpdate())

  // 10: destroy
  phase_ = FramePhase::Destroy;
  RunDestroyPass();

  // 11: render and immediate GUI
  phase_ = FramePhase::Render;
  MURLO_FOR_MODULES(OnRender())
  if (platform_.HasWindow()) RunPass(Hook::ImmediateGui);

  // 12-13: end-of-frame routines, destroy
  phase_ = FramePhase::EndOfFrame;
  RunEndOfFrameRoutines();
  phase_ = FramePhase::Destroy;
  // Takes what rendering and the end-of-frame routines queued, so that it does not wait for the
  // next frame.
  RunDestroyPass();

  phase_ = FramePhase::Present;
  MURLO_FOR_MODULES(OnPresent())
  phase_ = FramePhase::Idle;
  CompactRoutines();
  FlushGraveyard();
}

void Engine::RunPlatformEvents() {
  // Stored before any handler runs, so handlers work with this frame's list.
  frameEvents_ = platform_.TakeEvents();
  for (const PlatformEvent& e : frameEvents_) {
    switch (e.kind) {
      case PlatformEventKind::Focus:
        // Set before the signal, so that a handler asking Application::IsFocused gets the new
        // state.
        focused = e.flag;
        Guarded("Application.FocusChanged", [&] { focusChanged.Raise(e.flag); });
        RunPass(Hook::Focus, e.flag);
        break;
      case PlatformEventKind::Pause:
        Guarded("Application.PauseChanged", [&] { pauseChanged.Raise(e.flag); });
        RunPass(Hook::Pause, e.flag);
        break;
      case PlatformEventKind::Quit:
        quitRequested = true;
        break;
      default:
        break;
    }
  }
}

void Engine::RunPhysics() {
  physicsAccumulator_ += deltaTime;
  // A step of zero or less would break the division below and keep the loop from using up time.
  const double fixed = fixedDeltaTime > 0.0 ? fixedDeltaTime : config_.fixedDeltaTime;
  // The most steps one frame may take: a maximum of 0.1 with steps of 0.02 gives 5. The small
  // subtraction keeps a quotient rounded just above 5 from becoming 6.
  const int maxSteps = static_cast<int>(std::ceil(config_.maximumDeltaTime / fixed - 1e-9));
  int steps = 0;
  // A deltaTime of 0.05 with steps of 0.02 runs two steps and leaves 0.01 for the next frame. The
  // tolerance lets a sum that rounding left slightly short still count as a full step.
  while (physicsAccumulator_ >= fixed - 1e-6 && steps < maxSteps) {
    ++steps;
    physicsAccumulator_ -= fixed;
    inPhysicsStep = true;
    RunPendingStarts();
    RunPass(Hook::PhysicsStep);
    MURLO_FOR_MODULES(OnPhysicsStep(fixed))
    RunPhysicsRoutines();
    inPhysicsStep = false;
  }
  // The tolerance can take the remainder just below zero.
  if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;
}

#undef MURLO_FOR_MODULES

void Engine::Shutdown() {
  if (shutDown_) return;
  EngineScope scope(*this);
  Guarded("Application.Quitting", [&] { quitting.Raise(); });
  RunPass(Hook::Quit);
  for (std::size_t i = 0; i < modules_.size(); ++i) {
    EngineModule* module = modules_[i].get();
    Guarded(module->ModuleName(), [&] { module->OnQuit(); });
  }

  for (auto& scene : scenes_) {
    if (scene->loaded_) UnloadSceneNow(*scene);
  }
  RunDestroyPass();
  // Stopping a routine runs its destructors, which may start or stop others.
  while (!routines_.empty()) {
    std::vector<std::shared_ptr<HostedRoutine>> routines;
    // Routines started while these are being stopped land in the emptied routines_ and are handled
    // by the next round. The local list keeps each routine alive during its own stop.
    routines.swap(routines_);
    for (auto& routine : routines) StopRoutine(*routine);
  }
  // Components are freed while the assets they may point to still exist.
  FlushGraveyard();
  for (auto& t : templates_) ObjectInternals::Invalidate(*t);
  templates_.clear();
  namedAssets_.clear();
  for (auto& a : assets_) ObjectInternals::Invalidate(*a);
  assets_.clear();
  // Reverse order of registration, so a module shuts down before those it was added after.
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) {
    EngineModule* module = it->get();
    Guarded(module->ModuleName(), [&] { module->OnShutdown(); });
  }
  // Frees what the modules' shutdown has added since the flush above.
  FlushGraveyard();
  shutDown_ = true;
}

void Engine::AdoptAsset(std::unique_ptr<DataAsset> asset) { assets_.push_back(std::move(asset)); }

Template* Engine::AddTemplate(std::unique_ptr<Template> t) {
  if (FindTemplate(t->Name()) != nullptr) throw Error("Template already defined: " + t->Name());
  templates_.push_back(std::move(t));
  return templates_.back().get();
}

Template* Engine::FindTemplate(const std::string& name) const {
  for (const auto& t : templates_) {
    // Destroyed templates are skipped, which frees their name for a new one.
    if (!t->IsDestroyed() && t->Name() == name) return t.get();
  }
  return nullptr;
}

// Keeps a reference, not ownership, and replaces an earlier asset of the same name.
void Engine::AddNamedAsset(const std::string& name, DataAsset* asset) { namedAssets_[name] = Ref<DataAsset>(asset); }

DataAsset* Engine::FindNamedAsset(const std::string& name) const {
  auto it = namedAssets_.find(name);
  return it == namedAssets_.end() ? nullptr : it->second.Get();
}

}  // namespace engine
