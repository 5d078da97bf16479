#include "pages/element/ViewElementGroup.h"

#include <algorithm>

#include "pages/element/ViewElement.h"
#include "platform/engine/scene/Node.h"

namespace pages {

void ViewElementGroup::SetupChild() {
  viewElement = GetComponent<ViewElement>();
  std::vector<ViewElementGroup*> inner;
  for (ViewElementGroup* group : GetNode().GetComponentsInChildren<ViewElementGroup>(false)) {
    if (group == this) continue;
    inner.push_back(group);
    // The outermost inner groups set up their own inner ones.
    engine::Node* parent = group->GetNode().Parent();
    if (parent != nullptr && parent->GetComponentInParent<ViewElementGroup>() == this) group->SetupChild();
  }
  childViewElements.clear();
  for (ViewElement* element : GetNode().GetComponentsInChildren<ViewElement>(false)) {
    if (element == viewElement.Get()) continue;
    bool ownedByInner = false;
    for (ViewElementGroup* group : inner) {
      for (const auto& child : group->childViewElements) {
        if (child.Get() == element) ownedByInner = true;
      }
    }
    if (!ownedByInner) childViewElements.emplace_back(element);
  }
}

void ViewElementGroup::DropDestroyed() {
  childViewElements.erase(std::remove_if(childViewElements.begin(), childViewElements.end(),
                                         [](const engine::Ref<ViewElement>& e) { return !e || e->IsDestroyQueued(); }),
                          childViewElements.end());
}

const std::vector<engine::Ref<ViewElement>>& ViewElementGroup::GetChildElement() {
  DropDestroyed();
  return childViewElements;
}

void ViewElementGroup::OnShowChild() {
  DropDestroyed();
  for (std::size_t i = 0; i < childViewElements.size(); ++i) {
    if (ViewElement* child = childViewElements[i].Get()) child->OnShow(false);
  }
}

void ViewElementGroup::OnLeaveChild(bool ignoreTransition) {
  DropDestroyed();
  for (std::size_t i = 0; i < childViewElements.size(); ++i) {
    if (ViewElement* child = childViewElements[i].Get()) child->OnLeave(false, ignoreTransition);
  }
}

float ViewElementGroup::GetInDuration() {
  float d = 0.0f;
  for (const auto& child : GetChildElement()) {
    if (child) d = std::max(d, child->GetInDuration());
  }
  return d;
}

float ViewElementGroup::GetOutDuration() {
  float d = 0.0f;
  for (const auto& child : GetChildElement()) {
    if (child) d = std::max(d, child->GetOutDuration());
  }
  return d;
}

}  // namespace pages
