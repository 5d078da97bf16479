#pragma once
// The game the framework tests build: a scene with the application object (scripted rules, configured
// assets [A, B]), C1 on an active node, C2 on an inactive one and a plain late behaviour; resolve targets
// R1 (a game system) and R2 (plain). Every system writes "<class>.<hook>" to the world's recorder.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/ApplicationController.h"
#include "framework/AssetLifeCycle.h"
#include "framework/ComponentLifeCycle.h"
#include "framework/GamePlayController.h"
#include "framework/IApplicationLifeCycle.h"
#include "framework/IInjectable.h"
#include "framework/Injector.h"
#include "framework/ResolveTargets.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/ScriptedGamePlayData.h"

namespace frameworktest {

using framework::ApplicationController;
using GameState = ApplicationController::GameState;
using ApplicationState = ApplicationController::ApplicationState;

// Records the hook for the system's class, runs the world's reaction to it, and throws when the world
// lists it as failing.
void SystemHit(const std::type_info& type, const std::string& hook);

template <class Base>
class SystemHooks : public Base {
 public:
  void Init() override { Hit("Init"); }
  void OnEnterLobby() override { Hit("OnEnterLobby"); }
  void OnApplicationUpdate() override { Hit("OnApplicationUpdate"); }
  void OnGamePlayUpdate() override { Hit("OnGamePlayUpdate"); }
  void OnUnPauseGamePlayUpdate() override { Hit("OnUnPauseGamePlayUpdate"); }
  void InjectMembers(framework::Injector& /*inject*/) override { Hit("InjectMembers"); }

 protected:
  void Hit(const std::string& hook) { SystemHit(typeid(*this), hook); }
};

class A;
class B;
class C1;
class C2;
class R1;
class Probe;

class Common : public SystemHooks<framework::ComponentLifeCycle> {};
class ABase : public SystemHooks<framework::AssetLifeCycle> {};
class LifeCycleTarget : public framework::IApplicationLifeCycle, public framework::IInjectable {};

class A : public engine::Cloneable<A, ABase> {
 public:
  int value = 0;
  engine::Ref<C2> c2;
  void InjectMembers(framework::Injector& inject) override;
};

class B : public engine::Cloneable<B, SystemHooks<framework::AssetLifeCycle>> {
 public:
  R1* r1 = nullptr;
  void InjectMembers(framework::Injector& inject) override;
};

class C1 : public engine::Cloneable<C1, Common> {
 public:
  engine::Ref<A> a;
  engine::Ref<ApplicationController> application;
  // Asked for with injection from Init, while start-up is still running.
  std::shared_ptr<Probe> madeInInit;
  void Init() override;
  void InjectMembers(framework::Injector& inject) override;
};

class C2 : public engine::Cloneable<C2, Common> {
 public:
  engine::Ref<B> b;
  void InjectMembers(framework::Injector& inject) override;
};

class R1 : public SystemHooks<LifeCycleTarget> {
 public:
  engine::Ref<C1> c1;
  void InjectMembers(framework::Injector& inject) override;
};

class R2 : public framework::IInjectable {
 public:
  engine::Ref<A> a;
  R1* r1 = nullptr;
  void InjectMembers(framework::Injector& inject) override;
};

// A rules class nothing in the world is.
class OtherGamePlayData : public framework::AssetGamePlayData {};
// A type nothing in the world provides.
struct Unrelated {
  int tag = 0;
};
extern Unrelated presetUnrelated;

// One member of each kind the injector serves; counts its injections.
class Probe : public framework::IInjectable {
 public:
  framework::GamePlayController* controller = nullptr;
  engine::Ref<ApplicationController> application;
  engine::Ref<framework::ComponentLifeCycle> anyComponent;
  engine::Ref<framework::AssetLifeCycle> anyAsset;
  engine::Ref<C1> c1;
  engine::Ref<C2> c2;
  engine::Ref<Common> common;
  engine::Ref<A> a;
  engine::Ref<ABase> aBase;
  framework::IGamePlayData* rulesInterface = nullptr;
  engine::Ref<framework::AssetGamePlayData> rulesAsset;
  engine::Ref<testsupport::ScriptedGamePlayData> rules;
  engine::Ref<OtherGamePlayData> otherRules;
  R1* r1 = nullptr;
  R2* r2 = nullptr;
  static inline R1* staticR1 = nullptr;
  Unrelated* unrelated = &presetUnrelated;
  int injections = 0;

  void InjectMembers(framework::Injector& inject) override;
};

// A scene component carrying a probe, for the auto-injecter.
class ProbeComponent : public engine::Cloneable<ProbeComponent, engine::Behaviour>, public framework::IInjectable {
 public:
  engine::Ref<C1> c1;
  R1* r1 = nullptr;
  int injections = 0;
  void InjectMembers(framework::Injector& inject) override;
};

// A plain behaviour with the default execution order: its OnFrame runs after the application object's.
class LateFrame : public engine::Cloneable<LateFrame, engine::Behaviour> {
 public:
  std::function<void()> onFrame;

 protected:
  void OnFrame() override {
    if (onFrame) onFrame();
  }
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  static World& Current();

  testsupport::HookRecorder rec;
  framework::ResolveTargets targets;                   // R1, R2 at order 0
  std::map<std::string, std::function<void()>> react;  // by "<class>.<hook>"
  std::set<std::string> throwing;                      // "<class>.<hook>" that throw

  // Made by MakeAssets; the scene is built from these when Load runs.
  testsupport::ScriptedGamePlayData* rules = nullptr;
  A* a = nullptr;
  B* b = nullptr;
  std::vector<engine::Ref<framework::AssetLifeCycle>> configured;
  bool withRules = true;
  std::function<void()> lateFrame;

  // The scripted rules and the configured assets [A, B]; needs a current engine.
  void MakeAssets();
  // Loads the scene synchronously: start-up runs here, in frame 0.
  void Load();

  ApplicationController& App() const;
  framework::GamePlayController& Controller() const;
  C1* c1 = nullptr;
  C2* c2 = nullptr;

 private:
  engine::Ref<ApplicationController> application_;
};

// The world outlives the engine: what routines write to at shutdown must still be there.
struct WorldHolder {
  World world;
};

class FrameworkTest : public WorldHolder, public testsupport::HeadlessEngineTest {
 protected:
  FrameworkTest() { world.MakeAssets(); }
  // Frames of 0.25 s, exact in binary.
  static constexpr double kDt = 0.25;
  void StepTo(long long frame) {
    while (Frame() < frame) Step(kDt);
  }
};

}  // namespace frameworktest
