#pragma once
// A loaded scene: its root nodes in order. Scenes live as long as their engine; an unloaded scene is
// empty and no longer valid.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"

namespace engine {

class Node;
class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int handle, bool persistent);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }
  bool IsValid() const { return loaded_; }
  bool IsPersistent() const { return persistent_; }
  // True once its activation batch has begun: nodes count as active in the hierarchy from then on.
  bool IsActivated() const { return activated_; }
  Engine& OwnerEngine() const { return *engine_; }

  std::vector<Node*> GetRootNodes() const;
  const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }

 private:
  friend class Engine;
  friend class SceneInternals;

  Engine* engine_;
  std::string name_;
  int handle_;
  bool persistent_;
  bool loaded_ = false;
  bool activated_ = false;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<Ref<Node>> keepAcrossLoads_;  // roots asked to persist before activation; moved then
};

class SceneInternals {
 public:
  static std::vector<std::unique_ptr<Node>>& Roots(Scene& s) { return s.roots_; }
};

}  // namespace engine
