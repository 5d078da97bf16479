/*
 * Builds a small scripted game and records what the framework does to it. A World makes itself the
 * current one when constructed; MakeAssets then has to run before Load, which builds the scene
 * from those assets, and App() and Controller() are usable only after Load. Hooks reach the
 * current world through SystemHit, which records them and then plays out what a test has scripted.
 * The InjectMembers bodies tie the systems into a ring, C1 to A to C2 to B to R1 and back to C1,
 * so no creation order could satisfy them all.
 */
#include "tests/framework/FrameworkWorld.h"

#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/TypeName.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/SceneManager.h"

namespace frameworktest {
namespace {

World* current = nullptr;

}  // namespace

Unrelated presetUnrelated{7};

void SystemHit(const std::type_info& type, const std::string& hook) {
  World& world = World::Current();
  const std::string name = engine::PlainTypeName(type) + "." + hook;
  // Recorded before the reaction and the throw, so a failing hook still shows in the record. The
  // key for both tables looks like "C1.Init".
  world.rec.Record(engine::PlainTypeName(type), hook);
  if (auto it = world.react.find(name); it != world.react.end()) it->second();
  // Checked after the reaction has run, so a reaction can add its own hook to the failing ones and
  // make this very call throw.
  if (world.throwing.count(name) != 0) throw engine::Error("scripted failure in " + name);
}

void A::InjectMembers(framework::Injector& inject) {
  // The base call records the hook, under "A" and not "ABase", because Hit uses the dynamic type
  // of the object.
  ABase::InjectMembers(inject);
  inject(c2);
}

void B::InjectMembers(framework::Injector& inject) {
  Cloneable::InjectMembers(inject);
  inject(r1);
}

void C1::Init() {
  Common::Init();
  // Needs the application member, so injection has to come before Init.
  madeInInit = application->CreateInstance<Probe>(true);
}

void C1::InjectMembers(framework::Injector& inject) {
  Common::InjectMembers(inject);
  inject(a);
  inject(application);
}

void C2::InjectMembers(framework::Injector& inject) {
  Common::InjectMembers(inject);
  inject(b);
}

void R1::InjectMembers(framework::Injector& inject) {
  SystemHooks::InjectMembers(inject);
  inject(c1);
}

void R2::InjectMembers(framework::Injector& inject) {
  // R2 does not derive from SystemHooks and so has to report the hook itself.
  SystemHit(typeid(*this), "InjectMembers");
  inject(a);
  inject(r1);
}

void Probe::InjectMembers(framework::Injector& inject) {
  // Counts calls, not members filled: a call that finds nothing to inject still adds one.
  ++injections;
  inject(controller);
  inject(application);
  inject(anyComponent);
  inject(anyAsset);
  inject(c1);
  inject(c2);
  inject(common);
  inject(a);
  inject(aBase);
  inject(rulesInterface);
  inject(rulesAsset);
  inject(rules);
  inject(otherRules);
  inject(r1);
  inject(r2);
  inject(staticR1);
  inject(unrelated);
}

void ProbeComponent::InjectMembers(framework::Injector& inject) {
  ++injections;
  inject(c1);
  inject(r1);
}

World::World() {
  current = this;
  targets.Add<R1>(0);
  targets.Add<R2>(0);
}

World::~World() {
  // Leaves the pointer alone if a newer world has replaced this one.
  if (current == this) current = nullptr;
}

World& World::Current() {
  if (current == nullptr) throw engine::Error("no framework test world");
  return *current;
}

void World::MakeAssets() {
  rules = engine::DataAsset::Create<testsupport::ScriptedGamePlayData>();
  rules->recorder = &rec;
  a = engine::DataAsset::Create<A>();
  b = engine::DataAsset::Create<B>();
  configured = {engine::Ref<framework::AssetLifeCycle>(a), engine::Ref<framework::AssetLifeCycle>(b)};
}

void World::Load() {
  // The callback captures this world, so the world has to be alive whenever the scene is built.
  engine::SceneManager::Register("FrameworkTest.Game", [this](engine::Scene& scene) {
    auto* app = engine::Node::Create("ApplicationController", scene)->AddComponent<ApplicationController>();
    if (withRules) app->gamePlayData = engine::Ref<engine::Object>(rules);
    app->assetLifeCycle = configured;
    app->resolveTargets = &targets;
    application_ = engine::Ref<ApplicationController>(app);
    c1 = engine::Node::Create("C1", scene)->AddComponent<C1>();
    engine::Node* hidden = engine::Node::Create("C2", scene);
    // Deactivated before C2 is added, so the component never sits on an active node.
    hidden->SetActive(false);
    c2 = hidden->AddComponent<C2>();
    engine::Node::Create("Late", scene)->AddComponent<LateFrame>()->onFrame = [this] {
      // Reads the world's member on each call, so a test can set or replace the callback after
      // Load.
      if (lateFrame) lateFrame();
    };
  });
  engine::SceneManager::Load("FrameworkTest.Game");
}

ApplicationController& World::App() const { return *application_; }

framework::GamePlayController& World::Controller() const {
  framework::GamePlayController* controller = App().GetGamePlayController();
  if (controller == nullptr) throw engine::Error("no match controller");
  return *controller;
}

}  // namespace frameworktest
