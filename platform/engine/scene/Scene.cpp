/*
 * Stores a scene's identity and lists its roots as borrowed pointers; the destructor is defined
 * here because deleting the roots needs the complete Node.
 */
#include "platform/engine/scene/Scene.h"

#include "platform/engine/scene/Node.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int handle, bool persistent)
    : engine_(&engine), name_(std::move(name)), handle_(handle), persistent_(persistent) {}

Scene::~Scene() = default;

std::vector<Node*> Scene::GetRootNodes() const {
  std::vector<Node*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

}  // namespace engine
