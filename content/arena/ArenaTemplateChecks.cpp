#include "content/arena/ArenaTemplateChecks.h"

#include "gameplay/arena/TagDefine.h"
#include "gameplay/arena/zones/TriggerableBase.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/physics/Collider.h"

namespace content {
namespace {

std::string Find(const engine::Node& node, const std::string& path) {
  if (node.CompareTag(gameplay::TagDefine::triggerableTag) && node.GetComponent<physics::Collider>() != nullptr &&
      node.GetComponent<gameplay::TriggerableBase>() == nullptr) {
    return path;
  }
  for (const auto& child : node.Children()) {
    std::string found = Find(*child, path + "/" + child->Name());
    if (!found.empty()) return found;
  }
  return {};
}

}  // namespace

std::string ArenaTemplateChecks::TriggerableWithoutZone(const engine::Template& t) {
  return Find(t.Root(), t.Root().Name());
}

}  // namespace content
