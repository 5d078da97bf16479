#include "platform/ui/core/ComponentRoles.h"

#include <cstddef>
#include <new>
#include <typeinfo>

#include "platform/engine/scene/Behaviour.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/graphic/Graphic.h"
#include "platform/ui/graphic/MeshModifier.h"
#include "platform/ui/layout/LayoutController.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/LayoutSource.h"

namespace ui {
namespace {

std::uint16_t Classify(const engine::Component& c) {
  std::uint16_t bits = ComponentRole::kKnown;
  if (c.AsBehaviour() != nullptr) bits |= ComponentRole::kBehaviour;
  if (dynamic_cast<const UiBehaviour*>(&c) != nullptr) bits |= ComponentRole::kUi;
  if (dynamic_cast<const Canvas*>(&c) != nullptr) bits |= ComponentRole::kCanvas;
  if (dynamic_cast<const CanvasGroup*>(&c) != nullptr) bits |= ComponentRole::kGroup;
  if (dynamic_cast<const RectMask*>(&c) != nullptr) bits |= ComponentRole::kMask;
  if (dynamic_cast<const GraphicRaycaster*>(&c) != nullptr) bits |= ComponentRole::kRaycaster;
  if (dynamic_cast<const Graphic*>(&c) != nullptr) bits |= ComponentRole::kGraphic;
  if (dynamic_cast<const LayoutGroup*>(&c) != nullptr) bits |= ComponentRole::kLayoutGroup;
  if (dynamic_cast<const LayoutElement*>(&c) != nullptr) bits |= ComponentRole::kLayoutElement;
  if (dynamic_cast<const LayoutSource*>(&c) != nullptr) bits |= ComponentRole::kLayoutSource;
  if (dynamic_cast<const LayoutController*>(&c) != nullptr) bits |= ComponentRole::kLayoutController;
  if (dynamic_cast<const MeshModifier*>(&c) != nullptr) bits |= ComponentRole::kMeshModifier;
  return bits;
}

// Where interface I sits in an object is fixed by the object's class: the layout walks ask it of the same
// few classes again and again, so a dynamic_cast per class is kept (per thread, a small table).
template <class I>
I* Cast(engine::Component& c) {
  struct Entry {
    const std::type_info* type;
    std::ptrdiff_t offset;
  };
  constexpr std::size_t kEntries = 16;
  thread_local Entry entries[kEntries] = {};
  thread_local std::size_t next = 0;
  const std::type_info* type = &typeid(c);
  char* base = reinterpret_cast<char*>(&c);
  for (const Entry& e : entries) {
    if (e.type == type) return std::launder(reinterpret_cast<I*>(base + e.offset));
  }
  I* found = dynamic_cast<I*>(&c);
  if (found == nullptr) return nullptr;
  entries[next] = {type, reinterpret_cast<char*>(found) - base};
  next = (next + 1) % kEntries;
  return found;
}

}  // namespace

ComponentRole ComponentRoles::Of(const engine::Component& component) {
  std::uint16_t bits = component.ClassBits();
  if (bits == 0) {
    bits = Classify(component);
    component.SetClassBits(bits);
  }
  return {bits};
}

bool ComponentRoles::Enabled(const engine::Component& component, std::uint16_t bit) {
  const ComponentRole r = Of(component);
  if (!r.Is(bit)) return false;
  // A component that is not a behaviour has no enabled flag and counts as enabled. The static_cast
  // relies on kBehaviour having been set by a dynamic_cast.
  return !r.Is(ComponentRole::kBehaviour) || static_cast<const engine::Behaviour&>(component).Enabled();
}

LayoutSource* ComponentRoles::Source(engine::Component& component) {
  return Of(component).Is(ComponentRole::kLayoutSource) ? Cast<LayoutSource>(component) : nullptr;
}

LayoutController* ComponentRoles::Controller(engine::Component& component) {
  return Of(component).Is(ComponentRole::kLayoutController) ? Cast<LayoutController>(component) : nullptr;
}

MeshModifier* ComponentRoles::Modifier(engine::Component& component) {
  return Of(component).Is(ComponentRole::kMeshModifier) ? Cast<MeshModifier>(component) : nullptr;
}

}  // namespace ui
