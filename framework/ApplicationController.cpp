/*
 * Runs the application from start-up through an endless alternation of lobby and match. OnCreate
 * publishes the instance and calls Init, which builds, injects, initialises and registers the
 * systems and then gives two routines to the executor that OnFrame resumes. ApplicationTask moves
 * between lobby and match, while ApplicationUpdateRunner calls the systems' per-frame hook.
 * CallEverySystem walks the list that Register fills, so hooks run in order of registration. An
 * exception in a system's hook is logged and passed over, one in the match ends that match, and
 * one in Init ends start-up.
 */
#include "framework/ApplicationController.h"

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/TypeRegistry.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/routine/RoutineDeltaTime.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Queries.h"
#include "platform/engine/scene/Scene.h"

namespace framework {
namespace {

engine::EngineLocal<engine::Ref<ApplicationController>> instance;

std::string SystemName(const IApplicationLifeCycle& system) { return engine::PlainTypeName(typeid(system)); }

void LogFailure(const std::string& typeName, std::exception_ptr failure) {
  engine::Log::Error("Exception in " + typeName + " , msg:" + engine::FullText(failure));
}

}  // namespace

// Copies the three settings and no run-time state, so the copy builds its own systems and executor
// in its own Init.
ApplicationController::ApplicationController(const ApplicationController& other)
    : Cloneable(other),
      gamePlayData(other.gamePlayData),
      assetLifeCycle(other.assetLifeCycle),
      resolveTargets(other.resolveTargets) {}

ApplicationController::~ApplicationController() {
  // The match executors hold routines of the controller: they go first.
  gamePlayTask.reset();
  applicationExecutor.reset();
}

ApplicationController* ApplicationController::Instance() { return instance.Get().Get(); }

// The instance is set before Init so that systems can already reach the controller through
// Instance() from their own Init.
void ApplicationController::OnCreate() {
  instance.Get() = engine::Ref<ApplicationController>(this);
  Init();
}

void ApplicationController::OnDestroyed() {
  // Another controller may have taken the slot since, and this one going away must not clear it.
  if (instance.Get().Get() == this) instance.Get() = nullptr;
  gamePlayTask.reset();
  applicationExecutor.reset();
  // The result routine and the failure flow hold frames of the rules object's routines: they go now,
  // while the rules object still lives (at shutdown the assets go before this object's memory).
  if (gamePlayController) {
    gamePlayController->gameResultRoutine = nullptr;
    gamePlayController->gamePlayUpdateExecuter.Clear();
    gamePlayController->gamePlayUnpauseUpdateExecuter.Clear();
  }
}

void ApplicationController::OnFrame() {
  if (applicationExecutor && !applicationExecutor->Finished()) applicationExecutor->Resume(engine::Time::DeltaTime());
}

void ApplicationController::OnImmediateGui() {
  if (IGamePlayData* rules = gamePlayController ? gamePlayController->currentGamePlayData : nullptr) rules->OnGUI();
}

void ApplicationController::Init() {
  if (IsInit) return;
  // Follows whatever is being started, so that the handler at the end can name the system that
  // threw.
  std::string current = engine::TypeName(*this);
  try {
    gamePlayController = std::make_unique<GamePlayController>(this, _gamePlayData());
    applicationExecutor = std::make_unique<engine::Executor>();

    assetLifeCycleInstances.clear();
    for (const auto& configured : assetLifeCycle) {
      if (!configured) continue;
      // Injection and Init are applied to a clone, not to the configured asset.
      auto* clone = dynamic_cast<AssetLifeCycle*>(configured->Clone());
      assetLifeCycleInstances.emplace_back(clone);
    }

    componentLifeCycleInstance.clear();
    for (ComponentLifeCycle* system : engine::FindObjects<ComponentLifeCycle>(true)) {
      const engine::Scene* scene = system->GetNode().GetScene();
      // Components without a valid scene are left out here, so they are neither injected nor
      // initialised below.
      if (scene != nullptr && scene->IsValid()) componentLifeCycleInstance.emplace_back(system);
    }

    resolveTargetInstance.clear();
    const ResolveTargets& targets = resolveTargets != nullptr ? *resolveTargets : ResolveTargets::Global();
    for (const ResolveTarget& target : targets.Sorted()) {
      ResolvedInstance made;
      made.type = target.type;
      made.name = target.name;
      made.instance = target.create();
      // Both pointers lead into the object that `instance` owns and are null when the target lacks
      // that interface. They stay good when `made` is moved, as ownership changes hands but the
      // object stays put.
      made.injectable = target.asInjectable(made.instance.get());
      made.lifeCycle = target.asLifeCycle(made.instance.get());
      resolveTargetInstance.push_back(std::move(made));
    }

    // Every system is injected before any Init runs.
    if (auto* rules = dynamic_cast<IInjectable*>(gamePlayData.Get())) ResolveInjection(*rules);
    for (const auto& clone : assetLifeCycleInstances) ResolveInjection(*clone);
    for (const auto& system : componentLifeCycleInstance) ResolveInjection(*system);
    for (const auto& target : resolveTargetInstance) {
      if (target.injectable != nullptr) ResolveInjection(*target.injectable);
    }

    if (gamePlayData) current = engine::TypeName(*gamePlayData);
    gamePlayController->Init();

    for (const auto& clone : assetLifeCycleInstances) {
      current = engine::TypeName(*clone);
      AssetLifeCycle& asset = *clone;
      asset.Init();
      // Registered after Init, so a system whose Init threw does not enter the list. The order
      // here of assets, components and resolve targets is also the order of their hooks.
      Register(asset, typeid(asset), &asset);
    }
    for (const auto& system : componentLifeCycleInstance) {
      current = engine::TypeName(*system);
      ComponentLifeCycle& component = *system;
      component.Init();
      Register(component, typeid(component), &component);
    }
    for (const auto& target : resolveTargetInstance) {
      if (target.lifeCycle == nullptr) continue;
      current = target.name;
      target.lifeCycle->Init();
      Register(*target.lifeCycle, target.type, nullptr);
    }

    applicationExecutor->Add(ApplicationTask());
    applicationExecutor->Add(ApplicationUpdateRunner());
    // Set last. CreateInstance injects only while this is true, so objects it makes during the
    // steps above come back uninjected.
    IsInit = true;
  } catch (...) {
    // Start-up stops here: no loop runs.
    LogFailure(current, std::current_exception());
    applicationExecutor.reset();
  }
}

// Admits one system per type. A second one of the same type throws, which in Init stops the whole
// start-up.
void ApplicationController::Register(IApplicationLifeCycle& system, const std::type_index& type, engine::Object* object) {
  for (const auto& entry : allApplicationLifeCycles) {
    if (entry.type == type) throw engine::Error("Duplicate system type: " + engine::PlainTypeName(typeid(system)));
  }
  RegisteredSystem entry;
  entry.type = type;
  entry.system = &system;
  entry.object = engine::Ref<engine::Object>(object);
  // A null `object` alone could not tell a destroyed component from a resolve target that never
  // had one.
  entry.isObject = object != nullptr;
  allApplicationLifeCycles.push_back(std::move(entry));
}

void ApplicationController::InjectByClass(IInjectable& injectable, const std::vector<std::type_index>* types) {
  Injector injector(*this, types);
  injectable.InjectMembers(injector);
}

// Throws when the type is not registered or has no creator. The new object is injected if it is an
// IInjectable, the caller asks for it and Init has finished.
std::shared_ptr<void> ApplicationController::CreateInstance(const std::type_index& type, bool inject) {
  const engine::TypeInfo* info = engine::TypeRegistry::Global().Find(type);
  if (info == nullptr || !info->create) {
    throw engine::Error("CreateInstance: no parameterless constructor is registered for " +
                        (info != nullptr ? info->plainName : std::string(type.name())));
  }
  if (std::shared_ptr<IInjectable> injectable = info->Create<IInjectable>()) {
    if (IsInit && inject) InjectByClass(*injectable, nullptr);
    return injectable;
  }
  return info->create();
}

// Matches the exact run-time type, so asking for a base class finds nothing. The null test comes
// first because typeid on a dereferenced null pointer throws.
engine::Object* ApplicationController::GetAssetLifeCycle(const std::type_index& type) const {
  for (const auto& clone : assetLifeCycleInstances) {
    const AssetLifeCycle* asset = clone.Get();
    if (asset != nullptr && std::type_index(typeid(*asset)) == type) return clone.Get();
  }
  return nullptr;
}

engine::Object* ApplicationController::GetComponentLifeCycle(const std::type_index& type) const {
  for (const auto& system : componentLifeCycleInstance) {
    const ComponentLifeCycle* component = system.Get();
    if (component != nullptr && std::type_index(typeid(*component)) == type) return system.Get();
  }
  return nullptr;
}

void* ApplicationController::GetRegisterInstance(const std::type_index& type) const {
  for (const auto& target : resolveTargetInstance) {
    if (target.type == type) return target.instance.get();
  }
  return nullptr;
}

// A resumable already in the executor is not added again, so it is not resumed twice in a frame.
// With no executor, as after a failed Init, the request is dropped.
void ApplicationController::RegistApplicationExecuter(const std::shared_ptr<engine::IResumable>& resumable) {
  if (applicationExecutor && !applicationExecutor->Contains(resumable)) applicationExecutor->Add(resumable);
}

void ApplicationController::UnRegistApplicationExecuter(const std::shared_ptr<engine::IResumable>& resumable) {
  if (applicationExecutor) applicationExecutor->Remove(resumable);
}

// Each call has its own try, so one failing system does not keep the rest from running. The loop
// goes by index, reads the size anew and copies `system` out before the hook, so it holds up even
// if the list grows meanwhile.
template <class Hook>
void ApplicationController::CallEverySystem(Hook hook) {
  for (std::size_t i = 0; i < allApplicationLifeCycles.size(); ++i) {
    const RegisteredSystem& entry = allApplicationLifeCycles[i];
    if (entry.isObject && !entry.object) continue;
    IApplicationLifeCycle* system = entry.system;
    try {
      hook(*system);
    } catch (...) {
      LogFailure(SystemName(*system), std::current_exception());
    }
  }
}

engine::Routine ApplicationController::ApplicationUpdateRunner() {
  for (;;) {
    CallEverySystem([](IApplicationLifeCycle& s) { s.OnApplicationUpdate(); });
    co_await engine::NextFrame{};
  }
}

// Made anew for each match by ApplicationTask and passed, with the runner below, to the match's
// core loop.
engine::Routine ApplicationController::GamePlayUpdateRunner() {
  for (;;) {
    CallEverySystem([](IApplicationLifeCycle& s) { s.OnGamePlayUpdate(); });
    co_await engine::NextFrame{};
  }
}

engine::Routine ApplicationController::UnPauseGamePlayUpdateRunner() {
  for (;;) {
    CallEverySystem([](IApplicationLifeCycle& s) { s.OnUnPauseGamePlayUpdate(); });
    co_await engine::NextFrame{};
  }
}

// Clears up after a match that threw, so that ApplicationTask can go back to the lobby. The leave
// and end hooks are called if the match had not reached them, each in its own try so that a second
// failure cannot prevent the resets below.
void ApplicationController::EndFailedMatch(std::exception_ptr failure) {
  GamePlayController& controller = *gamePlayController;
  IGamePlayData* rules = controller.currentGamePlayData;
  LogFailure(rules != nullptr ? engine::PlainTypeName(typeid(*rules)) : std::string("GamePlayController"), failure);
  if (rules != nullptr) {
    if (!controller.leaveGameCalled) {
      try {
        controller.CallOnLeaveGame();
      } catch (...) {
        LogFailure(engine::PlainTypeName(typeid(*rules)), std::current_exception());
      }
    }
    if (!controller.gameEndCalled) {
      try {
        controller.CallOnGameEnd();
      } catch (...) {
        LogFailure(engine::PlainTypeName(typeid(*rules)), std::current_exception());
      }
    }
  }
  controller.isGaming = false;
  controller.isPause = false;
  controller.isContinueing = false;
  controller.isQuiting = false;
  controller.isFailed = false;
  controller.gameResultRoutine = nullptr;
  // Routines left in the executers by the broken match could otherwise be resumed during the next
  // one.
  controller.gamePlayUpdateExecuter.Clear();
  controller.gamePlayUnpauseUpdateExecuter.Clear();
  gamePlayTask.reset();
  currentGameState = GameState::Playing;
}

engine::Routine ApplicationController::ApplicationTask() {
  for (;;) {
    // Lobby entry
    currentGameState = GameState::OutsideGamePlay;
    currentApplicationState = ApplicationState::Lobby;
    // Cleared before the lobby hooks run, so a hook that sets it to start a match at once is not
    // overruled.
    isInGame = false;
    if (IGamePlayData* rules = gamePlayController->currentGamePlayData) {
      try {
        gamePlayController->OnEnterLobby();
      } catch (...) {
        LogFailure(engine::PlainTypeName(typeid(*rules)), std::current_exception());
      }
    }
    CallEverySystem([](IApplicationLifeCycle& s) { s.OnEnterLobby(); });

    // Wait for a match, looking once in this frame, then once per frame.
    for (;;) {
      while (!isInGame) co_await engine::NextFrame{};
      if (gamePlayController->currentGamePlayData != nullptr) break;
      engine::Log::Error("StartGame: there is no rules object (IGamePlayData) on the ApplicationController", this);
      // Without this the inner while would not wait, and the loop would spin inside a single
      // frame.
      isInGame = false;
    }

    // Match start, then one match frame per frame.
    currentGameState = GameState::Playing;
    currentApplicationState = ApplicationState::Gaming;
    // C++ forbids co_await inside a catch handler, so the handlers note the failure here and the
    // frame wait follows outside them.
    bool failed = false;
    try {
      gamePlayTask = gamePlayController->GamePlayControllerCoreLoop(
          std::make_shared<engine::RoutineRunner>(GamePlayUpdateRunner()),
          std::make_shared<engine::RoutineRunner>(UnPauseGamePlayUpdateRunner()));
    } catch (...) {
      EndFailedMatch(std::current_exception());
      failed = true;
    }
    while (!failed && gamePlayTask && !gamePlayTask->Finished()) {
      try {
        const double dt = engine::RoutineDeltaTime();
        GamePlayController& controller = *gamePlayController;
        // Resumed in each match frame, paused or not, while the other executer and the match
        // itself stand still during a pause or a continue. As it goes first, a pause it sets or
        // lifts counts in this same frame.
        controller.gamePlayUnpauseUpdateExecuter.Resume(dt);
        if (!controller.isPause && !controller.isContinueing) {
          controller.gamePlayUpdateExecuter.Resume(dt);
          gamePlayTask->Resume(dt);
        }
        // The flags are read again after the resumes, and the first that holds wins: a pause
        // during the result shows as Pause.
        if (controller.isPause) {
          currentGameState = GameState::Pause;
        } else if (controller.isContinueing) {
          currentGameState = GameState::Continuing;
        } else if (controller.isInResult()) {
          currentGameState = GameState::Result;
        } else {
          currentGameState = GameState::Playing;
        }
      } catch (...) {
        EndFailedMatch(std::current_exception());
        failed = true;
        break;
      }
      co_await engine::NextFrame{};
    }
    // A failed match has skipped the wait in the loop above. Without this one, a match requested
    // by a lobby hook and failing at once would go round and round within one frame.
    if (failed) co_await engine::NextFrame{};
    gamePlayTask.reset();
  }
}

}  // namespace framework
