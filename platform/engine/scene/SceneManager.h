#pragma once
// Scene loading by name on the current engine. Builders are C++ functions registered once per process;
// a builder creates nodes and components with their values and nothing is notified while it runs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class Node;

enum class LoadSceneMode { Single, Additive };

struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool allowActivation = true;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);

  static Scene* Load(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadAsync(const std::string& name);

  static Scene* GetByName(const std::string& name);
  static Scene* Active();
  static bool SetActive(Scene* scene);
  // Loaded scenes in load order, the persistent one excluded.
  static std::vector<Scene*> Loaded();
  static bool IsValid(const Scene* scene);
  static bool IsLoaded(const std::string& name);
  static std::vector<Node*> GetRootNodes(const Scene* scene);
};

// Moves the node's root into the persistent scene, which no Single load unloads.
void KeepAcrossSceneLoads(Node* node);

}  // namespace engine
