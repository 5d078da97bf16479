#include "pages/asset/ViewPageItem.h"

#include <cstdio>

#include "pages/element/ViewElement.h"
#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/scene/Node.h"

namespace pages {

ViewElement* ViewPageItem::viewElement() const {
  engine::Template* t = viewElementObject.Get();
  return t == nullptr ? nullptr : t->Root().GetComponent<ViewElement>();
}

std::string ViewPageItem::displayName() const {
  if (!name.empty()) return name;
  if (engine::Template* t = viewElementObject.Get()) return t->Root().Name();
  return "ViewElement not Set";
}

void ViewPageItem::GenerateId() {
  if (!Id.empty()) return;
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(engine::CurrentEngine().GetRandom().NextUInt()));
  Id = text;
}

const ViewElementTransform& ViewPageItem::GetCurrentViewElementTransform(const std::map<std::string, bool>* breakPoints) const {
  if (breakPoints == nullptr || breakPointViewElementTransforms.empty()) return defaultTransformDatas;
  for (const BreakPointViewElementTransform& placement : breakPointViewElementTransforms) {
    auto it = breakPoints->find(placement.breakPointName);
    if (it != breakPoints->end() && it->second) return placement.transformData;
  }
  return defaultTransformDatas;
}

}  // namespace pages
