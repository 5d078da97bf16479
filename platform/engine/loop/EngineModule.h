#pragma once
// A package's hooks into the frame: each is called over the modules in registration order
// (OnShutdown in reverse).
namespace engine {

class Engine;

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual const char* ModuleName() const = 0;
  virtual void OnRegistered(Engine& /*engine*/) {}
  virtual void OnFrameStart() {}                 // end of phase 1, after input events
  virtual void OnEarlyUpdate() {}                // phase 4: network receive
  virtual void OnPhysicsStep(double /*fixed*/) {}  // phase 5, after the components' physics step
  virtual void OnAfterRoutines() {}              // phase 7b: tweens, then particles
  virtual void OnLateUpdate() {}                 // phase 9: network send, camera rig, UI layout
  virtual void OnRender() {}                     // phase 11
  virtual void OnPresent() {}                    // after phase 13
  virtual void OnQuit() {}                       // in Shutdown, after the components' OnQuit
  virtual void OnShutdown() {}
};

}  // namespace engine
