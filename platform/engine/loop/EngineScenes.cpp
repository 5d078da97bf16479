// Engine: scenes, node placement and scene queries.
#include <algorithm>
#include <map>
#include <mutex>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/loop/EngineScope.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"

namespace engine {
namespace {

// Builds, activates and unloads scenes, and moves nodes between the lists that own them. A builder
// found by name in a table shared by all engines of the process fills a new scene while
// buildTarget_ points to it; ActivateScene then sets the active flags and runs the hooks for the
// whole scene. LoadScene does this in one call, while the asynchronous requests are queued and
// worked off by RunSceneOperations. Unloading clears loaded_ but leaves the Scene object in
// scenes_, so the lookups test that flag.
struct BuilderTable {
  std::mutex mutex;
  std::map<std::string, SceneManager::Builder> builders;
};

// A function-local static is made on first use, so registering from a static initialiser in
// another source file does not depend on initialisation order.
BuilderTable& Builders() {
  static BuilderTable table;
  return table;
}

// Returns a copy, so the lock is released before the builder runs and a builder may itself use
// SceneManager without blocking on the mutex. An unknown name gives an empty function.
SceneManager::Builder FindBuilder(const std::string& name) {
  BuilderTable& table = Builders();
  std::lock_guard lock(table.mutex);
  auto it = table.builders.find(name);
  return it == table.builders.end() ? SceneManager::Builder() : it->second;
}

void CollectSceneComponents(const Scene& scene, bool includeInactive, std::vector<Component*>& out) {
  std::vector<Node*> nodes;
  for (const auto& root : scene.Roots()) root->CollectSubtree(nodes);
  for (Node* n : nodes) {
    if (!includeInactive && !n->ActiveInHierarchy()) continue;
    for (const auto& c : n->Components()) out.push_back(c.get());
  }
}

// Walks instead of listing the subtree first: re-parenting a node is a per-frame operation of pages.
void SetSubtreeScene(Node& node, Scene* scene) {
  NodeInternals::SetScene(node, scene);
  for (const auto& child : node.Children()) SetSubtreeScene(*child, scene);
}

}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
  BuilderTable& table = Builders();
  std::lock_guard lock(table.mutex);
  // Registering a name again replaces its builder.
  table.builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return static_cast<bool>(FindBuilder(name)); }

Scene* Engine::NewScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(*this, name, nextSceneHandle_++, false));
  return scenes_.back().get();
}

// Without a build in progress or a loaded active scene, the oldest loaded scene takes the node,
// and the persistent scene is the last resort.
Scene& Engine::NodeTargetScene() {
  if (buildTarget_ != nullptr) return *buildTarget_;
  if (activeScene_ != nullptr && activeScene_->loaded_) return *activeScene_;
  for (auto& s : scenes_) {
    if (s->loaded_ && !s->persistent_) return *s;
  }
  return *persistent_;
}

bool Engine::BuildScene(Scene& scene, const std::string& name) {
  SceneManager::Builder builder = FindBuilder(name);
  if (!builder) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return false;
  }
  // Saved and restored on both paths, so a build started from within another builder returns to
  // the outer target.
  Scene* previous = buildTarget_;
  buildTarget_ = &scene;
  try {
    builder(scene);
    buildTarget_ = previous;
    return true;
  } catch (...) {
    buildTarget_ = previous;
    Log::Error("Scene '" + name + "' failed to build: " + FullText(std::current_exception()));
    // Nothing in it was notified: drop it whole.
    auto roots = std::move(scene.roots_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. The nodes are
    // buried and not freed, as code further up the stack may still point to them.
    scene.roots_.clear();
    for (auto& root : roots) {
      std::vector<Node*> nodes;
      root->CollectSubtree(nodes);
      for (Node* n : nodes) {
        for (const auto& c : n->Components()) ObjectInternals::Invalidate(*c);
        ObjectInternals::Invalidate(*n);
      }
      Bury(std::move(root));
    }
    return false;
  }
}

void Engine::ActivateScene(Scene& scene) {
  // Loaded and valid from the start of activation, so systems can be found before they are notified.
  scene.loaded_ = true;
  scene.activated_ = true;
  std::vector<Component*> components;
  std::vector<Node*> roots;
  // Recorded before the kept roots move out of the scene, so that they are still part of the
  // creation batch below.
  for (const auto& r : scene.roots_) roots.push_back(r.get());
  // Roots kept across loads while the scene was built move now, and are notified with it.
  for (const Ref<Node>& kept : scene.keepAcrossLoads_) {
    // The builder may have reparented, moved or destroyed the node after asking to keep it; only
    // one that is still a root of this scene moves.
    if (Node* n = kept.Get(); n != nullptr && n->GetScene() == &scene && n->Parent() == nullptr) {
      if (std::unique_ptr<Node> owned = DetachNode(*n)) PlaceNode(std::move(owned), nullptr, persistent_);
    }
  }
  scene.keepAcrossLoads_.clear();
  for (Node* root : roots) {
    std::vector<Node*> nodes;
    root->CollectSubtree(nodes);
    for (Node* n : nodes) {
      // Depends on the subtree order putting parents first, since each node reads the flag its
      // parent has just been given.
      const bool active = n->ActiveSelf() && (n->Parent() == nullptr || n->Parent()->ActiveInHierarchy());
      NodeInternals::SetActiveInHierarchy(*n, active);
      if (active) {
        for (const auto& c : n->Components()) components.push_back(c.get());
      }
    }
  }
  // Runs once for all roots, so execution order applies across the whole scene and the first hook
  // already sees every flag set.
  RunCreationBatch(components);
}

void Engine::UnloadSceneNow(Scene& scene) {
  // Held as refs because the hooks of one root may destroy another before its turn. The scene
  // still counts as loaded while those hooks run.
  std::vector<Ref<Node>> roots;
  for (const auto& r : scene.roots_) roots.emplace_back(r.get());
  for (const Ref<Node>& r : roots) {
    if (Node* n = r.Get()) {
      MarkQueued(*n);
      DestroyNow(*n);
    }
  }
  scene.loaded_ = false;
  scene.activated_ = false;
  // The oldest scene that is still loaded becomes the active one, or none if this was the last.
  if (activeScene_ == &scene) {
    activeScene_ = nullptr;
    for (auto& s : scenes_) {
      if (s->loaded_ && !s->persistent_) {
        activeScene_ = s.get();
        break;
      }
    }
  }
}

Scene* Engine::LoadScene(const std::string& name, LoadSceneMode mode) {
  EngineScope scope(*this);
  // Tested before anything is unloaded, so an unregistered name leaves the current scenes in
  // place.
  if (!SceneManager::IsRegistered(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  if (mode == LoadSceneMode::Single) {
    for (Scene* s : LoadedScenes()) UnloadSceneNow(*s);
  }
  Scene* scene = NewScene(name);
  if (!BuildScene(*scene, name)) return nullptr;
  // Set before activation, so that nodes created by the hooks go to the new scene.
  if (mode == LoadSceneMode::Single || activeScene_ == nullptr) activeScene_ = scene;
  ActivateScene(*scene);
  return scene;
}

// Only queues the request. An unregistered name is reported when RunSceneOperations gets to it,
// and the operation then ends as done, so a caller that waits on it is not held up.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto operation = std::make_shared<AsyncOperation>();
  sceneOperations_.push_back({SceneOperation::Kind::Load, name, mode, operation, nullptr});
  return operation;
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(const std::string& name) {
  auto operation = std::make_shared<AsyncOperation>();
  sceneOperations_.push_back({SceneOperation::Kind::Unload, name, LoadSceneMode::Additive, operation, nullptr});
  return operation;
}

// A load takes at least two calls: the first builds the scene and stops at progress 0.9, a later
// one activates it once allowActivation is set. Handled entries are erased, so the loop works on
// the front of the queue throughout.
void Engine::RunSceneOperations() {
  // In request order; a load whose activation is held keeps the later ones waiting.
  std::size_t i = 0;
  while (i < sceneOperations_.size()) {
    SceneOperation& op = sceneOperations_[i];
    if (op.kind == SceneOperation::Kind::Unload) {
      if (Scene* s = FindScene(op.name)) {
        UnloadSceneNow(*s);
      } else {
        Log::Error("Scene '" + op.name + "' couldn't be unloaded because it is not loaded");
      }
      op.operation->progress = 1.0f;
      op.operation->isDone = true;
      sceneOperations_.erase(sceneOperations_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (op.built == nullptr) {
      Scene* scene = NewScene(op.name);
      if (!BuildScene(*scene, op.name)) {
        op.operation->progress = 1.0f;
        op.operation->isDone = true;
        sceneOperations_.erase(sceneOperations_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      op.built = scene;
      op.operation->progress = 0.9f;
      break;  // activation comes at a later scene phase
    }
    if (!op.operation->allowActivation) break;
    Scene* scene = op.built;
    // Copied out because the erase ends the life of op, and the hooks run below may append new
    // requests to the queue.
    std::shared_ptr<AsyncOperation> operation = op.operation;
    const LoadSceneMode mode = op.mode;
    sceneOperations_.erase(sceneOperations_.begin() + static_cast<std::ptrdiff_t>(i));
    if (mode == LoadSceneMode::Single) {
      // The scene being loaded is not marked loaded until ActivateScene, so it is not among those
      // unloaded here.
      for (Scene* s : LoadedScenes()) UnloadSceneNow(*s);
    }
    if (mode == LoadSceneMode::Single || activeScene_ == nullptr) activeScene_ = scene;
    ActivateScene(*scene);
    operation->progress = 1.0f;
    operation->isDone = true;
  }
}

// Names need not be unique: the oldest loaded scene with this name is returned. The persistent
// scene is never found this way.
Scene* Engine::FindScene(const std::string& name) const {
  for (const auto& s : scenes_) {
    if (s->loaded_ && !s->persistent_ && s->name_ == name) return s.get();
  }
  return nullptr;
}

bool Engine::SetActiveScene(Scene* scene) {
  if (scene == nullptr || !scene->loaded_ || scene->persistent_) return false;
  activeScene_ = scene;
  return true;
}

std::vector<Scene*> Engine::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) {
    if (s->loaded_ && !s->persistent_) out.push_back(s.get());
  }
  return out;
}

// Includes the persistent scene, unlike LoadedScenes. Sorting by instance ID makes the result
// independent of where the nodes sit in the hierarchy.
std::vector<Component*> Engine::SceneComponents(bool includeInactive) const {
  std::vector<Component*> out;
  for (const auto& s : scenes_) {
    if (s->loaded_) CollectSceneComponents(*s, includeInactive, out);
  }
  std::sort(out.begin(), out.end(),
            [](const Component* a, const Component* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return out;
}

void Engine::PlaceNode(std::unique_ptr<Node> node, Node* parent, Scene* scene, int index) {
  Node* raw = node.get();
  std::vector<std::unique_ptr<Node>>& list = parent != nullptr ? NodeInternals::Children(*parent) : scene->roots_;
  const auto position = index < 0 || index > static_cast<int>(list.size()) ? list.end()
                                                                             : list.begin() + index;
  list.insert(position, std::move(node));
  NodeInternals::SetParent(*raw, parent);
  SetSubtreeScene(*raw, parent != nullptr ? parent->GetScene() : scene);
}

// Hands ownership to the caller, or null when the node is in no list. The node keeps its scene
// pointer until PlaceNode sets a new one, and dropping the result frees the subtree.
std::unique_ptr<Node> Engine::DetachNode(Node& node) {
  std::vector<std::unique_ptr<Node>>* list = nullptr;
  if (node.Parent() != nullptr) {
    list = &NodeInternals::Children(*node.Parent());
  } else if (node.GetScene() != nullptr) {
    list = &node.GetScene()->roots_;
  }
  if (list == nullptr) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [&](const auto& n) { return n.get() == &node; });
  if (it == list->end()) return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  list->erase(it);
  NodeInternals::SetParent(node, nullptr);
  return owned;
}

// Applies to the root above the given node, so the whole tree moves with it. The move within
// activated scenes runs no hooks, and a root already in the persistent scene stays where it is.
void Engine::KeepAcrossLoads(Node* node) {
  if (node == nullptr) return;
  Node* root = node;
  while (root->Parent() != nullptr) root = root->Parent();
  if (root->GetScene() == nullptr || root->GetScene() == persistent_) return;
  if (!root->GetScene()->activated_) {
    // Built whole, then notified: the move waits for the scene's activation.
    root->GetScene()->keepAcrossLoads_.emplace_back(root);
    return;
  }
  std::unique_ptr<Node> owned = DetachNode(*root);
  if (owned) PlaceNode(std::move(owned), nullptr, persistent_);
}

}  // namespace engine
