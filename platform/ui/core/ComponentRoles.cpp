#include "platform/ui/core/ComponentRoles.h"

#include <vector>

#include "platform/engine/loop/EngineLocal.h"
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

// Instance ids are never reused, so an entry can only go stale, never wrong; stale ones are dropped in
// one sweep when the table grows large.
constexpr std::size_t kSweepAt = 1 << 18;

ComponentRole Classify(const engine::Component& c) {
  auto& m = const_cast<engine::Component&>(c);
  ComponentRole r;
  if (dynamic_cast<const engine::Behaviour*>(&c) != nullptr) r.bits |= ComponentRole::kBehaviour;
  if (dynamic_cast<const UiBehaviour*>(&c) != nullptr) r.bits |= ComponentRole::kUi;
  if (dynamic_cast<const Canvas*>(&c) != nullptr) r.bits |= ComponentRole::kCanvas;
  if (dynamic_cast<const CanvasGroup*>(&c) != nullptr) r.bits |= ComponentRole::kGroup;
  if (dynamic_cast<const RectMask*>(&c) != nullptr) r.bits |= ComponentRole::kMask;
  if (dynamic_cast<const GraphicRaycaster*>(&c) != nullptr) r.bits |= ComponentRole::kRaycaster;
  if (dynamic_cast<const Graphic*>(&c) != nullptr) r.bits |= ComponentRole::kGraphic;
  if (dynamic_cast<const LayoutGroup*>(&c) != nullptr) r.bits |= ComponentRole::kLayoutGroup;
  if (dynamic_cast<const LayoutElement*>(&c) != nullptr) r.bits |= ComponentRole::kLayoutElement;
  if ((r.source = dynamic_cast<LayoutSource*>(&m)) != nullptr) r.bits |= ComponentRole::kLayoutSource;
  if ((r.controller = dynamic_cast<LayoutController*>(&m)) != nullptr) r.bits |= ComponentRole::kLayoutController;
  if ((r.modifier = dynamic_cast<MeshModifier*>(&m)) != nullptr) r.bits |= ComponentRole::kMeshModifier;
  return r;
}

class RoleTable;

// The last engine asked about on this thread and its table: the per-frame walks stay on one engine, so
// this saves the engine's slot lookup. Trivially destructible, so it is still there while statics (an
// engine among them) are torn down after the thread's own objects.
struct LastTable {
  const engine::Engine* engine = nullptr;
  RoleTable* table = nullptr;
};
thread_local LastTable last;

// An open-addressing table by instance id (ids start at 1, so 0 marks a free slot). One per engine, made
// on first use and destroyed with the engine's other locals, after its scenes.
class RoleTable {
 public:
  RoleTable() = default;
  RoleTable(const RoleTable&) = delete;
  RoleTable& operator=(const RoleTable&) = delete;
  ~RoleTable() {
    if (last.table == this) last = {};
  }

  ComponentRole Find(const engine::Component& c) {
    const int id = c.GetInstanceID();
    if (slots_.empty()) Grow(1024);
    std::size_t i = Hash(id);
    while (true) {
      Slot& s = slots_[i];
      if (s.id == id) return s.role;
      if (s.id == 0) break;
      i = (i + 1) & (slots_.size() - 1);
    }
    if (used_ + 1 > slots_.size() / 2) {
      if (slots_.size() >= kSweepAt) {
        slots_.assign(slots_.size(), Slot{});
        used_ = 0;
      } else {
        Grow(slots_.size() * 2);
      }
    }
    const ComponentRole role = Classify(c);
    Insert(id, role);
    return role;
  }

 private:
  struct Slot {
    int id = 0;
    ComponentRole role;
  };
  std::size_t Hash(int id) const {
    return (static_cast<std::size_t>(static_cast<unsigned>(id)) * 0x9E3779B97F4A7C15ull >> 20) & (slots_.size() - 1);
  }
  void Insert(int id, const ComponentRole& role) {
    std::size_t i = Hash(id);
    while (slots_[i].id != 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {id, role};
    ++used_;
  }
  void Grow(std::size_t size) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(size, Slot{});
    used_ = 0;
    for (const Slot& s : old) {
      if (s.id != 0) Insert(s.id, s.role);
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

const engine::EngineLocal<RoleTable>& Tables() {
  static const engine::EngineLocal<RoleTable> local;
  return local;
}

}  // namespace

ComponentRole ComponentRoles::Of(const engine::Component& component) {
  engine::Engine* owner = component.OwnerEngine();
  if (owner == nullptr) return Classify(component);
  if (last.engine != owner) last = {owner, &Tables().Get(*owner)};
  return last.table->Find(component);
}

bool ComponentRoles::Enabled(const engine::Component& component, std::uint16_t bit) {
  const ComponentRole r = Of(component);
  if (!r.Is(bit)) return false;
  return !r.Is(ComponentRole::kBehaviour) || static_cast<const engine::Behaviour&>(component).Enabled();
}

}  // namespace ui
