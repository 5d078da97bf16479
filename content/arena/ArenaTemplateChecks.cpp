#include "content/arena/ArenaTemplateChecks.h"

#include "content/load/ContentErrors.h"
#include "gameplay/arena/TagDefine.h"
#include "gameplay/arena/zones/TriggerableBase.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Template.h"
#include "platform/physics/Collider.h"

namespace content {
namespace {

constexpr const char* kZoneTemplates[] = {"zone/BouncePad", "zone/Bumper", "zone/ForceZone", "zone/JumpPad",
                                          "ground/Wall"};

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

void ArenaTemplateChecks::Check(ContentErrors& errors) {
  for (const char* name : kZoneTemplates) {
    const engine::Template* t = engine::Template::Find(name);
    if (t == nullptr) continue;
    const std::string path = TriggerableWithoutZone(*t);
    if (!path.empty()) {
      errors.Add(std::string("template:") + name, path, "-",
                 "a collider tagged \"Triggerable\" has no TriggerableBase");
    }
  }
}

}  // namespace content
