#pragma once
// While an Instantiate copies a subtree, every Ref copied that points into the source is pointed at the
// reserved slot of the matching copy. The map is per thread and only set inside the copy.
#include <unordered_map>

namespace engine {

struct ObjectSlot;

class RefRemap {
 public:
  using Map = std::unordered_map<const ObjectSlot*, ObjectSlot*>;

  explicit RefRemap(Map& map);
  ~RefRemap();
  RefRemap(const RefRemap&) = delete;
  RefRemap& operator=(const RefRemap&) = delete;

  // The slot to copy into a new Ref: the reserved one when `slot` is inside the source.
  static ObjectSlot* Translate(ObjectSlot* slot);
  static bool Active();

 private:
  Map* previous_;
};

}  // namespace engine
