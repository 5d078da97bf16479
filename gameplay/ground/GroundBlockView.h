#pragma once
// One cell of the arena floor as a node: its grid position, and the child that holds its tile, which is
// switched off once the tiles are merged. Cells carry no collider: the lattice answers their contacts.
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Behaviour.h"

namespace engine {
class Node;
}

namespace gameplay {

class GroundBlockView : public engine::Cloneable<GroundBlockView, engine::Behaviour> {
 public:
  // Editor data: the node of the cell's tile mesh.
  engine::Ref<engine::Node> meshFilter;
  int id = -1;
  int x = 0;
  int y = 0;
  bool isInited = false;

  // Called by the controller when the cell is made: the cell starts colourless and available.
  void Init(int cellX, int cellY);
};

}  // namespace gameplay
