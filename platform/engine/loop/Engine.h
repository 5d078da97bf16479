#pragma once
// One simulated world: scenes, templates, assets, modules, clocks and the fixed-phase frame loop.
// Several engines may live in one process; Step and EngineScope make one current on this thread.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/input/PlatformEvent.h"
#include "platform/engine/loop/EngineConfig.h"
#include "platform/engine/loop/EngineModule.h"
#include "platform/engine/loop/Platform.h"
#include "platform/engine/math/Random.h"
#include "platform/engine/routine/Task.h"
#include "platform/engine/scene/SceneManager.h"

namespace engine {

class Behaviour;
class Component;
class DataAsset;
class Node;
class Object;
class Scene;
class Template;
struct HostedRoutine;

// Where the frame loop is; routines and tests read it.
enum class FramePhase {
  Idle,
  Events,
  Time,
  Scenes,
  EarlyUpdate,
  Physics,
  Frame,
  Routines,
  AfterRoutines,
  AfterFrame,
  LateUpdate,
  Destroy,
  Render,
  EndOfFrame,
  Present,
};

class Engine {
 public:
  Engine(EngineConfig config, Platform& platform);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void AddModule(std::unique_ptr<EngineModule> module);
  template <class T>
  T* GetModule() const {
    for (const auto& m : modules_) {
      if (auto* t = dynamic_cast<T*>(m.get())) return t;
    }
    return nullptr;
  }

  // One frame with the given real time.
  void Step(double realDt);
  // Raises Quitting, sends OnQuit, then destroys every scene, template and asset. Also run by the destructor.
  void Shutdown();
  bool IsShutDown() const { return shutDown_; }

  const std::string& Name() const { return config_.name; }
  const EngineConfig& Config() const { return config_; }
  Platform& GetPlatform() const { return platform_; }
  Random& GetRandom() { return random_; }
  prefs::PrefsStore& Prefs() const { return *config_.prefs; }
  FramePhase Phase() const { return phase_; }
  const std::vector<PlatformEvent>& FrameEvents() const { return frameEvents_; }

  // Time
  long long frameCount = 0;
  double deltaTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  double timeScale = 1.0;
  double fixedDeltaTime = 0.02;
  bool inPhysicsStep = false;

  // Application
  int targetFrameRate = -1;
  bool focused = true;
  bool quitRequested = false;
  Signal<bool> focusChanged;
  Signal<bool> pauseChanged;
  Signal<> quitting;

  // Objects
  void Destroy(Object* object, double delay);
  void DestroyImmediate(Object* object);
  void AdoptAsset(std::unique_ptr<DataAsset> asset);
  Template* AddTemplate(std::unique_ptr<Template> t);
  Template* FindTemplate(const std::string& name) const;
  void AddNamedAsset(const std::string& name, DataAsset* asset);
  DataAsset* FindNamedAsset(const std::string& name) const;

  // Scenes
  Scene* LoadScene(const std::string& name, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  Scene* FindScene(const std::string& name) const;
  Scene* ActiveScene() const { return activeScene_; }
  bool SetActiveScene(Scene* scene);
  std::vector<Scene*> LoadedScenes() const;
  Scene& PersistentScene() { return *persistent_; }
  // Where a parentless new node goes: the scene being built, else the active scene.
  Scene& NodeTargetScene();
  void KeepAcrossLoads(Node* node);
  std::vector<Component*> SceneComponents(bool includeInactive) const;

  // Life cycle (called by nodes and behaviours)
  void OnComponentAdded(Component& component);
  void OnNodeActiveChanged(Node& node, bool wasActiveInHierarchy);
  void OnBehaviourEnabledChanged(Behaviour& behaviour);
  void PlaceNode(std::unique_ptr<Node> node, Node* parent, Scene* scene, int index = -1);
  std::unique_ptr<Node> DetachNode(Node& node);
  void RefreshHierarchyState(Node& root, bool wasActive);

  // Routines hosted by behaviours
  std::shared_ptr<HostedRoutine> StartRoutine(Behaviour& host, Routine routine, const Object* guard);
  void StopRoutine(HostedRoutine& routine);
  void StopRoutinesOf(const Behaviour& host);
  std::size_t RunningRoutineCount() const;

  // Storage for EngineLocal<T>.
  std::shared_ptr<void>& LocalSlot(const void* key) { return locals_[key]; }

  // Passes over behaviours in (execution order, creation order) that tests and modules may add to.
  std::size_t BehaviourCount() const { return behaviours_.size() - unregisteredBehaviours_; }

 private:
  struct DelayedDestroy {
    Ref<Object> target;
    double dueTime;
  };
  struct SceneOperation {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> operation;
    Scene* built = nullptr;  // a load waiting for activation
  };
  enum class Hook { Create, Enable, Start, PhysicsStep, Frame, AfterFrame, Disable, Destroyed, Focus, Pause, Quit, ImmediateGui };

  // Frame phases
  void RunPlatformEvents();
  void RunSceneOperations();
  void RunPhysics();
  void RunPendingStarts();
  void RunPass(Hook hook, bool flag = false);
  static int FrameHookIndex(Hook hook);  // 0..2 for the hooks with lists of their own, else -1
  const std::vector<Behaviour*>& PassList(Hook hook);
  void RunDestroyPass();
  void RunFrameRoutines();
  void RunEndOfFrameRoutines();
  void RunPhysicsRoutines();

  // Life cycle helpers
  // Passes run by (execution order, order of the creation notifications).
  static bool PassOrder(const Behaviour* a, const Behaviour* b);
  void CallHook(Behaviour& b, Hook hook, bool flag = false);
  // Both sort `candidates` in place (and the disable batch drops what is not a behaviour).
  void RunCreationBatch(std::vector<Component*>& candidates);
  void RunDisableBatch(std::vector<Component*>& candidates);
  void RegisterBehaviour(Behaviour& b);
  void UnregisterBehaviour(Behaviour& b);
  void QueueStart(Behaviour& b);
  void MarkQueued(Object& object);
  void DestroyNow(Object& object);
  void DestroyNodeNow(Node& node);
  void DestroyComponentNow(Component& component);
  void Bury(std::unique_ptr<Object> object);
  void FlushGraveyard();
  bool BuildScene(Scene& scene, const std::string& name);
  void ActivateScene(Scene& scene);
  void UnloadSceneNow(Scene& scene);
  Scene* NewScene(const std::string& name);
  void ResumeRoutine(const std::shared_ptr<HostedRoutine>& routine);
  void CompactRoutines();

  EngineConfig config_;
  Platform& platform_;
  Random random_;
  FramePhase phase_ = FramePhase::Idle;
  bool shutDown_ = false;
  double physicsAccumulator_ = 0.0;
  std::vector<PlatformEvent> frameEvents_;
  std::vector<std::unique_ptr<EngineModule>> modules_;

  std::vector<std::unique_ptr<Scene>> scenes_;  // every scene made, loaded or not
  Scene* persistent_ = nullptr;
  Scene* activeScene_ = nullptr;
  Scene* buildTarget_ = nullptr;
  int nextSceneHandle_ = 1;
  std::vector<SceneOperation> sceneOperations_;

  std::vector<std::unique_ptr<Template>> templates_;
  std::vector<std::unique_ptr<DataAsset>> assets_;
  std::unordered_map<std::string, Ref<DataAsset>> namedAssets_;

  std::vector<Behaviour*> behaviours_;
  std::size_t unregisteredBehaviours_ = 0;  // entries of behaviours_ to sweep before the next free  // created, sorted by (order, id)
  std::vector<Behaviour*> pendingStarts_;
  std::vector<Behaviour*> startsSpare_;  // the last pass's list, for the next one's room
  std::vector<Behaviour*> passSpare_;    // the same for RunPass
  // For each hook run every frame or step, behaviours_ less those whose class has no such hook; made
  // again from behaviours_ when that changes or a behaviour is found to have none.
  std::array<std::vector<Behaviour*>, 3> hookLists_;
  bool hookListsStale_ = true;
  // The activation walk's lists, kept for reuse so that pooling objects in and out allocates nothing;
  // one pair per nesting level, since enable and disable hooks may activate nodes themselves (a deque
  // keeps the outer levels' lists in place while inner ones are added).
  struct ActivationLists {
    std::vector<Component*> activated;
    std::vector<Component*> deactivated;
  };
  std::deque<ActivationLists> activationLists_;
  std::size_t activationDepth_ = 0;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  int passDepth_ = 0;
  std::uint64_t creationSequence_ = 0;

  std::vector<std::shared_ptr<HostedRoutine>> routines_;  // in start order
  std::uint64_t waitSequence_ = 0;

  std::unordered_map<const void*, std::shared_ptr<void>> locals_;
};

}  // namespace engine
