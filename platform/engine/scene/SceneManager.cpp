/*
 * Forwards scene requests to the current engine, which is looked up anew on each call, so no state
 * is kept here. Queries that take a scene pointer accept null.
 */
#include "platform/engine/scene/SceneManager.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Scene.h"

namespace engine {

Scene* SceneManager::Load(const std::string& name, LoadSceneMode mode) {
  return CurrentEngine().LoadScene(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadAsync(const std::string& name, LoadSceneMode mode) {
  return CurrentEngine().LoadSceneAsync(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadAsync(const std::string& name) {
  return CurrentEngine().UnloadSceneAsync(name);
}

Scene* SceneManager::GetByName(const std::string& name) { return CurrentEngine().FindScene(name); }
Scene* SceneManager::Active() { return CurrentEngine().ActiveScene(); }
bool SceneManager::SetActive(Scene* scene) { return CurrentEngine().SetActiveScene(scene); }
std::vector<Scene*> SceneManager::Loaded() { return CurrentEngine().LoadedScenes(); }
bool SceneManager::IsValid(const Scene* scene) { return scene != nullptr && scene->IsValid(); }
// Rests on FindScene giving null for a scene that is not loaded.
bool SceneManager::IsLoaded(const std::string& name) { return GetByName(name) != nullptr; }

// Null gives an empty list, as does a scene without roots.
std::vector<Node*> SceneManager::GetRootNodes(const Scene* scene) {
  return scene != nullptr ? scene->GetRootNodes() : std::vector<Node*>{};
}

// Goes to the node's own engine, which need not be the current one; a null node or one without an
// engine is ignored.
void KeepAcrossSceneLoads(Node* node) {
  if (node != nullptr && node->OwnerEngine() != nullptr) node->OwnerEngine()->KeepAcrossLoads(node);
}

}  // namespace engine
