/*
 * Two flags on each transform drive the per-engine journal: Watch opens a transform to recording,
 * and Record adds it once until Take empties the list.
 */
#include "platform/engine/scene/TransformChanges.h"

#include "platform/engine/loop/EngineLocal.h"
#include "platform/engine/scene/Transform.h"

namespace engine {
namespace {
EngineLocal<TransformChanges> journals;
}

TransformChanges& TransformChanges::Of(Engine& engine) { return journals.Get(engine); }

void TransformChanges::Watch(Transform& t) {
  for (Transform* at = &t; at != nullptr; at = at->Parent()) at->change_.watched = true;
}

void TransformChanges::Record(Transform& t) {
  if (!t.change_.watched || t.change_.recorded) return;
  Engine* engine = t.OwnerEngine();
  // Leaving before the flag is set lets a later write still be recorded once t has an engine.
  if (engine == nullptr) return;
  t.change_.recorded = true;
  Of(*engine).entries_.emplace_back(&t);
}

std::vector<Ref<Transform>> TransformChanges::Take() {
  std::vector<Ref<Transform>> taken;
  taken.swap(entries_);
  for (const Ref<Transform>& t : taken) {
    // Clearing the flag re-arms Record.
    if (Transform* live = t.Get()) live->change_.recorded = false;
  }
  return taken;
}

}  // namespace engine
