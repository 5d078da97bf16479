#include "pages/element/ViewStateBehaviour.h"

#include "pages/element/ViewElement.h"
#include "platform/engine/loop/EngineLocal.h"
#include "platform/ui/animation/Animator.h"

namespace pages {
namespace {

const engine::EngineLocal<std::map<int, engine::Ref<ViewElement>>> gViewElements;

}  // namespace

std::map<int, engine::Ref<ViewElement>>& ViewStateBehaviour::viewElements() { return gViewElements.Get(); }

void ViewStateBehaviour::OnStateEnter(ui::Animator& animator, const std::string& state) {
  if (state != "Disable" || animator.IsInTransition(0)) return;
  const int id = animator.GetNode().GetInstanceID();
  auto& map = viewElements();
  if (map.count(id)) return;
  map[id] = animator.GetNode().GetComponentInParent<ViewElement>();
}

}  // namespace pages
