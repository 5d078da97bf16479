#pragma once
// The one scene component that starts the game: it builds the match controller, collects the game
// systems (configured assets, scene components, resolve targets), injects them, initialises and
// registers each by exact type, and steps the lobby / match / result task every frame.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/AssetLifeCycle.h"
#include "framework/ComponentLifeCycle.h"
#include "framework/GamePlayController.h"
#include "framework/IApplicationLifeCycle.h"
#include "framework/IGamePlayData.h"
#include "framework/IInjectable.h"
#include "framework/Injector.h"
#include "framework/ResolveTargets.h"
#include "platform/engine/core/Error.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/routine/Executor.h"
#include "platform/engine/scene/Behaviour.h"

namespace framework {

class ApplicationController : public engine::Cloneable<ApplicationController, engine::Behaviour> {
 public:
  enum class GameState { OutsideGamePlay = 0, Playing = 1, Pause = 2, Result = 3, Continuing = 4 };
  enum class ApplicationState { Lobby = 0, Gaming = 1 };

  struct ResolvedInstance {
    std::type_index type = typeid(void);
    std::string name;
    std::shared_ptr<void> instance;
    IInjectable* injectable = nullptr;
    IApplicationLifeCycle* lifeCycle = nullptr;
  };
  struct RegisteredSystem {
    std::type_index type = typeid(void);
    IApplicationLifeCycle* system = nullptr;
    engine::Ref<engine::Object> object;  // engine systems: turns null if the system is destroyed
    bool isObject = false;
  };

  ApplicationController() = default;
  // Copies the editor-set values only.
  ApplicationController(const ApplicationController& other);
  ~ApplicationController() override;

  // The application object of the current engine, or null.
  static ApplicationController* Instance();
  int ExecutionOrder() const override { return -1000; }

  // Editor-set values.
  engine::Ref<engine::Object> gamePlayData;
  std::vector<engine::Ref<AssetLifeCycle>> assetLifeCycle;
  // The resolve-target classes; null means the game's registered list.
  const ResolveTargets* resolveTargets = nullptr;

  IGamePlayData* _gamePlayData() const { return dynamic_cast<IGamePlayData*>(gamePlayData.Get()); }

  std::vector<engine::Ref<AssetLifeCycle>> assetLifeCycleInstances;
  std::vector<engine::Ref<ComponentLifeCycle>> componentLifeCycleInstance;
  std::vector<ResolvedInstance> resolveTargetInstance;
  std::vector<RegisteredSystem> allApplicationLifeCycles;  // insertion order is hook order
  bool IsInit = false;

  // Start-up; does nothing once it has completed.
  void Init();
  void ResolveInjection(IInjectable& injectable) { InjectByClass(injectable, nullptr); }
  // Only members whose declared type is in `types`; null means all.
  void InjectByClass(IInjectable& injectable, const std::vector<std::type_index>* types);

  template <class T>
  std::unique_ptr<T> CreateInstance(bool inject) {
    auto instance = std::make_unique<T>();
    if constexpr (std::is_base_of_v<IInjectable, T>) {
      if (IsInit && inject) InjectByClass(*instance, nullptr);
    }
    return instance;
  }
  // By registered type; throws when the type has no factory.
  std::shared_ptr<void> CreateInstance(const std::type_index& type, bool inject);

  engine::Object* GetAssetLifeCycle(const std::type_index& type) const;
  template <class T>
  T* GetAssetLifeCycle() const {
    return Single<T>(assetLifeCycleInstances);
  }
  engine::Object* GetComponentLifeCycle(const std::type_index& type) const;
  template <class T>
  T* GetComponentLifeCycle() const {
    return Single<T>(componentLifeCycleInstance);
  }
  void* GetRegisterInstance(const std::type_index& type) const;
  GamePlayController* GetGamePlayController() const { return gamePlayController.get(); }

  // Task loop
  void StartGame() { isInGame = true; }
  void RegistApplicationExecuter(const std::shared_ptr<engine::IResumable>& resumable);
  void UnRegistApplicationExecuter(const std::shared_ptr<engine::IResumable>& resumable);
  GameState CurrentGameState() const { return currentGameState; }
  ApplicationState CurrentApplicationState() const { return currentApplicationState; }

  std::unique_ptr<GamePlayController> gamePlayController;
  std::unique_ptr<engine::Executor> applicationExecutor;
  std::shared_ptr<engine::Executor> gamePlayTask;
  bool isInGame = false;
  GameState currentGameState = GameState::OutsideGamePlay;
  ApplicationState currentApplicationState = ApplicationState::Lobby;

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnImmediateGui() override;
  void OnDestroyed() override;

 private:
  template <class T, class List>
  static T* Single(const List& list) {
    T* found = nullptr;
    for (const auto& ref : list) {
      if (auto* t = dynamic_cast<T*>(ref.Get())) {
        if (found != nullptr) {
          throw engine::Error("More than one system is a " + engine::PlainTypeName<T>());
        }
        found = t;
      }
    }
    return found;
  }

  void Register(IApplicationLifeCycle& system, const std::type_index& type, engine::Object* object);
  template <class Hook>
  void CallEverySystem(Hook hook);
  void EndFailedMatch(std::exception_ptr failure);

  engine::Routine ApplicationTask();
  engine::Routine ApplicationUpdateRunner();
  engine::Routine GamePlayUpdateRunner();
  engine::Routine UnPauseGamePlayUpdateRunner();
};

}  // namespace framework
