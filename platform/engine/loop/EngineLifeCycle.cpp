// Engine: component life cycle, passes and destruction.
#include <algorithm>

#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/ScopedTimer.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/routine/HostedRoutine.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Template.h"
#include "platform/engine/scene/Transform.h"

namespace engine {
namespace {

// Drives behaviours through create, enable, start, per-frame passes, disable and destroy, with
// each hook called through CallHook. Activation changes reach RefreshHierarchyState, which updates
// the flags of a subtree and hands the affected components to the disable and creation batches;
// creation registers a behaviour in the sorted pass list and queues its start. Destruction runs
// the hooks first, then invalidates the object and moves it to the graveyard, so pointers still on
// the call stack stay readable until FlushGraveyard. passDepth_ counts the passes and hooks in
// progress, and DestroyImmediate frees nothing while it is above zero.
const char* HookName(int hook) {
  // Indexed by the numeric value of Hook, so the entries must keep the order of that enum; a hook
  // added in the middle there needs its name at the same place here.
  static const char* const names[] = {"OnCreate",   "OnEnable", "OnStart",     "OnPhysicsStep",
                                      "OnFrame",    "OnAfterFrame", "OnDisable", "OnDestroyed",
                                      "OnFocus",    "OnPause",  "OnQuit",      "OnImmediateGui"};
  return names[hook];
}

void CollectComponents(Node& root, std::vector<Component*>& out) {
  std::vector<Node*> nodes;
  root.CollectSubtree(nodes);
  for (Node* n : nodes) {
    for (const auto& c : n->Components()) out.push_back(c.get());
  }
}

}  // namespace

void Engine::CallHook(Behaviour& b, Hook hook, bool flag) {
  ScopedTimer timer(b.hookTimer);
  try {
    switch (hook) {
      case Hook::Create:
        b.OnCreate();
        break;
      case Hook::Enable:
        b.OnEnable();
        break;
      case Hook::Start:
        b.OnStart();
        break;
      case Hook::PhysicsStep:
        b.OnPhysicsStep();
        break;
      case Hook::Frame:
        b.OnFrame();
        break;
      case Hook::AfterFrame:
        b.OnAfterFrame();
        break;
      case Hook::Disable:
        b.OnDisable();
        break;
      case Hook::Destroyed:
        b.OnDestroyed();
        break;
      case Hook::Focus:
        b.OnFocus(flag);
        break;
      case Hook::Pause:
        b.OnPause(flag);
        break;
      case Hook::Quit:
        b.OnQuit();
        break;
      case Hook::ImmediateGui:
        b.OnImmediateGui();
        break;
    }
  } catch (...) {
    Log::Error("Exception in " + TypeName(b) + "." + HookName(static_cast<int>(hook)) + " , msg:" +
                   FullText(std::current_exception()),
               &b);
  }
}

namespace {

// Stable, and without the buffer std::stable_sort allocates: activation batches are mostly a handful.
template <class T, class Less>
void StableSortSmall(std::vector<T>& v, Less less) {
  constexpr std::size_t kInsertionLimit = 32;
  if (v.size() > kInsertionLimit) {
    std::stable_sort(v.begin(), v.end(), less);
    return;
  }
  // Insertion sort. The strict comparison stops at an equal element, which keeps ties in input
  // order: orders 5a, 0b, 0c become 0b, 5a, 0c and then 0b, 0c, 5a.
  for (std::size_t i = 1; i < v.size(); ++i) {
    T item = v[i];
    std::size_t j = i;
    for (; j > 0 && less(item, v[j - 1]); --j) v[j] = v[j - 1];
    v[j] = item;
  }
}

}  // namespace

// The creation sequence breaks ties between equal orders, which gives created behaviours a total
// order and lets RunPendingStarts use the unstable std::sort.
bool Engine::PassOrder(const Behaviour* a, const Behaviour* b) {
  if (a->CachedOrder() != b->CachedOrder()) return a->CachedOrder() < b->CachedOrder();
  return a->creationSequence_ < b->creationSequence_;
}

void Engine::RegisterBehaviour(Behaviour& b) {
  if (b.registered_) return;
  b.registered_ = true;
  auto it = std::upper_bound(behaviours_.begin(), behaviours_.end(), &b, PassOrder);
  behaviours_.insert(it, &b);
  hookListsStale_ = true;
}

void Engine::UnregisterBehaviour(Behaviour& b) {
  if (b.registered_) {
    // Dropped from the pass list in one sweep before the object is freed: removing each one at once
    // made tearing down a large scene quadratic. Passes skip destroyed entries meanwhile.
    b.registered_ = false;
    ++unregisteredBehaviours_;
  }
  // The start queue holds raw pointers, so the entry goes at once. If RunPendingStarts has already
  // swapped the queue into its local list, the erase finds nothing and the cleared flag makes that
  // loop skip the behaviour.
  if (b.startPending_) {
    std::erase(pendingStarts_, &b);
    b.startPending_ = false;
  }
}

// Queues a behaviour at most once and never after it has started. Disabling and enabling it again
// before the starts run therefore leaves a single entry.
void Engine::QueueStart(Behaviour& b) {
  if (b.started_ || b.startPending_) return;
  b.startPending_ = true;
  pendingStarts_.push_back(&b);
}

void Engine::RunPendingStarts() {
  for (int round = 0; round < 64 && !pendingStarts_.empty(); ++round) {
    std::vector<Behaviour*> starts = std::move(startsSpare_);
    starts.clear();
    starts.swap(pendingStarts_);
    std::sort(starts.begin(), starts.end(), PassOrder);
    ++passDepth_;
    for (Behaviour* b : starts) {
      if (b->IsDestroyed() || !b->startPending_) continue;
      b->startPending_ = false;
      if (b->started_ || !b->enabledState_ || b->IsDestroyQueued()) continue;
      b->started_ = true;
      CallHook(*b, Hook::Start);
    }
    --passDepth_;
    // Kept for the next swap, so that the queue keeps its room: elements pooled in and out queue starts
    // every frame.
    starts.clear();
    if (startsSpare_.capacity() < starts.capacity()) startsSpare_ = std::move(starts);
  }
}

int Engine::FrameHookIndex(Hook hook) {
  switch (hook) {
    case Hook::PhysicsStep:
      return 0;
    case Hook::Frame:
      return 1;
    case Hook::AfterFrame:
      return 2;
    default:
      return -1;
  }
}

const std::vector<Behaviour*>& Engine::PassList(Hook hook) {
  const int index = FrameHookIndex(hook);
  if (index < 0) return behaviours_;
  if (hookListsStale_) {
    hookListsStale_ = false;
    constexpr std::uint8_t kIdle[] = {Behaviour::kIdlePhysicsStep, Behaviour::kIdleFrame, Behaviour::kIdleAfterFrame};
    for (int i = 0; i < 3; ++i) {
      hookLists_[i].clear();
      for (Behaviour* b : behaviours_) {
        if ((b->idleHooks_ & kIdle[i]) == 0) hookLists_[i].push_back(b);
      }
    }
  }
  return hookLists_[index];
}

void Engine::RunPass(Hook hook, bool flag) {
  const std::vector<Behaviour*>& list = PassList(hook);
  if (list.empty()) return;
  // The list is copied, as hooks may add and remove behaviours; the copy's room is kept for the next
  // pass (a pass inside a hook makes its own).
  std::vector<Behaviour*> snapshot = std::move(passSpare_);
  snapshot.assign(list.begin(), list.end());
  const bool needsStart = FrameHookIndex(hook) >= 0;
  std::uint8_t idle = 0;
  if (hook == Hook::PhysicsStep) idle = Behaviour::kIdlePhysicsStep;
  if (hook == Hook::Frame) idle = Behaviour::kIdleFrame;
  if (hook == Hook::AfterFrame) idle = Behaviour::kIdleAfterFrame;
  ++passDepth_;
  for (Behaviour* b : snapshot) {
    if (b->IsDestroyed() || (b->idleHooks_ & idle) != 0 || !b->enabledState_) continue;
    if (needsStart && (!b->started_ || b->IsDestroyQueued())) continue;
    CallHook(*b, hook, flag);
    // Found to have no such hook: the lists leave it out from now on.
    if ((b->idleHooks_ & idle) != 0) hookListsStale_ = true;
  }
  --passDepth_;
  snapshot.clear();
  if (passSpare_.capacity() < snapshot.capacity()) passSpare_ = std::move(snapshot);
}

void Engine::RunCreationBatch(std::vector<Component*>& batch) {
  // Candidates come in hierarchy order (pre-order, components in add order), which breaks ties.
  StableSortSmall(batch, [](const Component* a, const Component* b) { return a->CachedOrder() < b->CachedOrder(); });
  ++passDepth_;
  for (Component* c : batch) {
    if (c->IsDestroyed()) continue;
    auto* b = c->AsBehaviour();
    if (b == nullptr || !c->GetNode().ActiveInHierarchy()) continue;
    if (!b->created_) {
      b->created_ = true;
      b->creationSequence_ = ++creationSequence_;
      RegisterBehaviour(*b);
      CallHook(*b, Hook::Create);
    }
    if (b->enabled_ && !b->enabledState_ && !b->IsDestroyed() && b->GetNode().ActiveInHierarchy()) {
      b->enabledState_ = true;
      QueueStart(*b);
      CallHook(*b, Hook::Enable);
    }
  }
  --passDepth_;
}

void Engine::RunDisableBatch(std::vector<Component*>& batch) {
  // The same order as every pass: execution order, then creation.
  std::erase_if(batch, [](Component* c) { return c->AsBehaviour() == nullptr; });
  StableSortSmall(batch, [](const Component* a, const Component* b) {
    return PassOrder(static_cast<const Behaviour*>(a), static_cast<const Behaviour*>(b));
  });
  ++passDepth_;
  for (Component* c : batch) {
    auto* b = static_cast<Behaviour*>(c);
    if (b->IsDestroyed()) continue;
    StopRoutinesOf(*b);
    if (b->enabledState_) {
      b->enabledState_ = false;
      CallHook(*b, Hook::Disable);
    }
  }
  --passDepth_;
}

// On an inactive node nothing happens yet; the component is picked up when RefreshHierarchyState
// or ActivateScene switches the node on.
void Engine::OnComponentAdded(Component& component) {
  if (component.GetNode().ActiveInHierarchy()) {
    std::vector<Component*> batch{&component};
    RunCreationBatch(batch);
  }
}

void Engine::OnBehaviourEnabledChanged(Behaviour& b) {
  if (b.IsDestroyed()) return;
  // Counts as a pass: a hook that destroys its own node at once must not free it under itself.
  ++passDepth_;
  if (b.enabled_) {
    // A behaviour that has not been created is left alone: the creation batch reads enabled_
    // itself and calls OnEnable after OnCreate.
    if (b.created_ && !b.enabledState_ && b.GetNode().ActiveInHierarchy()) {
      b.enabledState_ = true;
      QueueStart(b);
      CallHook(b, Hook::Enable);
    }
  } else if (b.enabledState_) {
    b.enabledState_ = false;
    CallHook(b, Hook::Disable);
  }
  --passDepth_;
}

void Engine::OnNodeActiveChanged(Node& node, bool wasActiveInHierarchy) { RefreshHierarchyState(node, wasActiveInHierarchy); }

// Recomputes the active flag of the whole subtree and compares it with the stored one, so the
// caller's previous value is not needed. A root without a parent counts as active only once its
// scene is activated, which holds back hooks while a scene is being built.
void Engine::RefreshHierarchyState(Node& root, bool /*wasActive*/) {
  const bool parentActive = root.Parent() != nullptr ? root.Parent()->ActiveInHierarchy()
                                                     : (root.GetScene() != nullptr && root.GetScene()->IsActivated());
  if (activationLists_.size() <= activationDepth_) activationLists_.emplace_back();
  ActivationLists& lists = activationLists_[activationDepth_];
  struct Level {
    std::size_t& depth;
    ~Level() { --depth; }
  } level{++activationDepth_};
  std::vector<Component*>& activated = lists.activated;
  std::vector<Component*>& deactivated = lists.deactivated;
  activated.clear();
  deactivated.clear();
  struct Walker {
    std::vector<Component*>& on;
    std::vector<Component*>& off;
    void Walk(Node& n, bool parentOn) {
      // A node is on only if its ancestors are. Switching on a root whose child is off by itself
      // collects the root's components but none from the child or anything below it.
      const bool now = parentOn && n.ActiveSelf();
      const bool before = n.ActiveInHierarchy();
      NodeInternals::SetActiveInHierarchy(n, now);
      if (now && !before) {
        for (const auto& c : n.Components()) on.push_back(c.get());
      } else if (!now && before) {
        for (const auto& c : n.Components()) off.push_back(c.get());
      }
      for (const auto& child : n.Children()) Walk(*child, now);
    }
  };
  // The walk finishes before any hook runs, so hooks see the final flags of the entire subtree and
  // cannot change the child lists under the recursion.
  Walker{activated, deactivated}.Walk(root, parentActive);
  if (!deactivated.empty()) RunDisableBatch(deactivated);
  if (!activated.empty()) RunCreationBatch(activated);
}

// Marking covers the descendants and their components too, so none of them gets another start or
// stepping hook, and a separate Destroy on one of them is ignored.
void Engine::MarkQueued(Object& object) {
  ObjectInternals::SetDestroyQueued(object, true);
  if (auto* node = dynamic_cast<Node*>(&object)) {
    std::vector<Node*> nodes;
    node->CollectSubtree(nodes);
    for (Node* n : nodes) {
      ObjectInternals::SetDestroyQueued(*n, true);
      for (const auto& c : n->Components()) ObjectInternals::SetDestroyQueued(*c, true);
    }
  }
}

// Takes effect in RunDestroyPass, and until then the object exists with its queued mark. A delayed
// request sets no mark, so the object goes on as usual.
void Engine::Destroy(Object* object, double delay) {
  if (object == nullptr || object->IsDestroyed() || object->IsDestroyQueued()) return;
  if (dynamic_cast<Transform*>(object) != nullptr) {
    Log::Error("Destroying the transform component is not permitted. Destroy the node instead.", object);
    return;
  }
  if (delay > 0.0) {
    // The first delay stands: at time 10 a delay of 2 is due at 12, and a second call with 0.5
    // changes nothing. A call without delay still queues the object at once.
    for (const auto& d : delayedDestroys_) {
      if (d.target.Get() == object) return;
    }
    delayedDestroys_.push_back({Ref<Object>(object), time + delay});
    return;
  }
  MarkQueued(*object);
  destroyQueue_.push_back(Ref<Object>(object));
}

// The hooks run inside this call, but the memory is released here only when the engine is idle and
// no pass or hook is on the stack. An object already queued by Destroy is accepted too.
void Engine::DestroyImmediate(Object* object) {
  if (object == nullptr || object->IsDestroyed()) return;
  if (dynamic_cast<Transform*>(object) != nullptr) {
    Log::Error("Destroying the transform component is not permitted. Destroy the node instead.", object);
    return;
  }
  MarkQueued(*object);
  DestroyNow(*object);
  if (phase_ == FramePhase::Idle && passDepth_ == 0) FlushGraveyard();
}

void Engine::RunDestroyPass() {
  ++passDepth_;
  // Hooks may queue more objects, which are destroyed in a later round of the same pass. After 64
  // rounds the remainder stays queued for the next pass.
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    std::vector<Ref<Object>> queue;
    queue.swap(destroyQueue_);
    for (const Ref<Object>& ref : queue) {
      if (Object* o = ref.Get()) DestroyNow(*o);
    }
  }
  --passDepth_;
  // Routines whose host or guard is gone stop now, so a joiner goes on at its next poll.
  const std::vector<std::shared_ptr<HostedRoutine>> routines = routines_;
  for (const auto& r : routines) {
    if (!r->ended && (!r->host || (r->hasGuard && !r->guard))) StopRoutine(*r);
  }
}

void Engine::DestroyNow(Object& object) {
  if (object.IsDestroyed()) return;
  if (auto* node = dynamic_cast<Node*>(&object)) {
    DestroyNodeNow(*node);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    DestroyComponentNow(*component);
  } else if (auto* asset = dynamic_cast<DataAsset*>(&object)) {
    // Assets and templates are invalidated first, then moved from the engine's list to the
    // graveyard. One that is not in the list is owned elsewhere and is only invalidated.
    ObjectInternals::Invalidate(*asset);
    auto it = std::find_if(assets_.begin(), assets_.end(), [asset](const auto& a) { return a.get() == asset; });
    if (it != assets_.end()) {
      std::unique_ptr<Object> owned = std::move(*it);
      assets_.erase(it);
      Bury(std::move(owned));
    }
  } else if (auto* tmpl = dynamic_cast<Template*>(&object)) {
    ObjectInternals::Invalidate(*tmpl);
    auto it = std::find_if(templates_.begin(), templates_.end(), [tmpl](const auto& t) { return t.get() == tmpl; });
    if (it != templates_.end()) {
      std::unique_ptr<Object> owned = std::move(*it);
      templates_.erase(it);
      Bury(std::move(owned));
    }
  } else {
    ObjectInternals::Invalidate(object);
  }
}

void Engine::DestroyNodeNow(Node& node) {
  std::vector<Component*> components;
  CollectComponents(node, components);
  std::sort(components.begin(), components.end(),
            [](const Component* a, const Component* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  ++passDepth_;
  for (Component* c : components) {
    auto* b = c->AsBehaviour();
    if (b == nullptr || b->IsDestroyed()) continue;
    StopRoutinesOf(*b);
    if (b->enabledState_) {
      b->enabledState_ = false;
      CallHook(*b, Hook::Disable);
    }
    // Its OnDisable may have destroyed the node already, hooks and all.
    if (b->created_ && !b->IsDestroyed()) CallHook(*b, Hook::Destroyed);
    UnregisterBehaviour(*b);
  }
  --passDepth_;
  if (node.IsDestroyed()) return;  // a hook destroyed it already
  std::unique_ptr<Node> owned = DetachNode(node);
  std::vector<Node*> nodes;
  node.CollectSubtree(nodes);
  for (Node* n : nodes) {
    for (const auto& c : n->Components()) {
      if (auto* b = c->AsBehaviour()) UnregisterBehaviour(*b);
      ObjectInternals::Invalidate(*c);
    }
    ObjectInternals::Invalidate(*n);
  }
  if (owned) Bury(std::move(owned));
}

void Engine::DestroyComponentNow(Component& component) {
  if (auto* b = component.AsBehaviour()) {
    ++passDepth_;  // keeps it out of a flush that a hook's DestroyImmediate would run
    StopRoutinesOf(*b);
    if (b->enabledState_) {
      b->enabledState_ = false;
      CallHook(*b, Hook::Disable);
    }
    if (b->created_ && !b->IsDestroyed()) CallHook(*b, Hook::Destroyed);
    UnregisterBehaviour(*b);
    --passDepth_;
  }
  if (component.IsDestroyed()) return;
  ObjectInternals::Invalidate(component);
  auto& list = NodeInternals::Components(component.GetNode());
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  if (it != list.end()) {
    std::unique_ptr<Object> owned = std::move(*it);
    list.erase(it);
    Bury(std::move(owned));
  }
}

void Engine::Bury(std::unique_ptr<Object> object) { graveyard_.push_back(std::move(object)); }

void Engine::FlushGraveyard() {
  if (unregisteredBehaviours_ > 0) {
    std::erase_if(behaviours_, [](const Behaviour* b) { return !b->registered_; });
    unregisteredBehaviours_ = 0;
    for (std::vector<Behaviour*>& list : hookLists_) list.clear();
    hookListsStale_ = true;
  }
  while (!graveyard_.empty()) {
    std::vector<std::unique_ptr<Object>> dead;
    dead.swap(graveyard_);
    dead.clear();
  }
}

}  // namespace engine
