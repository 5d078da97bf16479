#pragma once
// What a component is to the toolkit (a canvas, a group, a graphic, a layout source…), found by
// dynamic_cast once per component and kept in the component's class bits, since the per-frame walks ask
// it of every component of every node.
#include <cstdint>

namespace engine {
class Component;
}  // namespace engine

namespace ui {

class LayoutController;
class LayoutSource;
class MeshModifier;

struct ComponentRole {
  enum Bits : std::uint16_t {
    kBehaviour = 1 << 0,
    kCanvas = 1 << 1,
    kGroup = 1 << 2,
    kMask = 1 << 3,
    kGraphic = 1 << 4,
    kLayoutGroup = 1 << 5,
    kLayoutElement = 1 << 6,
    kLayoutSource = 1 << 7,
    kLayoutController = 1 << 8,
    kMeshModifier = 1 << 9,
    kUi = 1 << 10,
    kRaycaster = 1 << 11,
    kKnown = 1 << 15,  // the bits are worked out (a component may have no role at all)
  };
  std::uint16_t bits = 0;

  bool Is(std::uint16_t bit) const { return (bits & bit) != 0; }
};

class ComponentRoles {
 public:
  static ComponentRole Of(const engine::Component& component);
  // Has the role and, for behaviours, is enabled.
  static bool Enabled(const engine::Component& component, std::uint16_t bit);

  // The component as one of the toolkit's interfaces, null when it is not one.
  static LayoutSource* Source(engine::Component& component);
  static LayoutController* Controller(engine::Component& component);
  static MeshModifier* Modifier(engine::Component& component);
};

}  // namespace ui
