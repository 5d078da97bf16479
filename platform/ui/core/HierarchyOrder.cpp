/*
 * Builds sortable keys and readable paths by walking from a node up through its parents. Both
 * start at the node, so KeyOf reverses its list at the end and PathOf puts each name in front.
 */
#include "platform/ui/core/HierarchyOrder.h"

#include <algorithm>
#include <string>

#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"

namespace ui {

// For the third child of the second root in the first scene the walk gives 2, 1, then scene 0,
// reversed to {0, 1, 2}. Its parent's key {0, 1} is a prefix and so compares smaller, which puts
// parents before children.
HierarchyOrder::Key HierarchyOrder::KeyOf(const engine::Node& node) {
  Key key;
  for (const engine::Node* n = &node; n != nullptr; n = n->Parent()) key.push_back(n->GetTransform().GetSiblingIndex());
  // Stays -1 for a node without an engine or a loaded scene, so such nodes sort before the rest.
  int sceneIndex = -1;
  if (engine::Engine* e = node.OwnerEngine(); e != nullptr && node.GetScene() != nullptr) {
    const std::vector<engine::Scene*> scenes = e->LoadedScenes();
    auto it = std::find(scenes.begin(), scenes.end(), node.GetScene());
    if (it != scenes.end()) sceneIndex = static_cast<int>(it - scenes.begin());
  }
  key.push_back(sceneIndex);
  std::reverse(key.begin(), key.end());
  return key;
}

std::string HierarchyOrder::PathOf(const engine::Node& node) {
  std::string path = node.Name();
  for (const engine::Node* n = node.Parent(); n != nullptr; n = n->Parent()) path = n->Name() + "/" + path;
  return path;
}

}  // namespace ui
