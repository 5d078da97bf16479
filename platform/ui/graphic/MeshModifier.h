#pragma once
// A component that changes the mesh of the graphic on its node after the graphic built it. Enabled
// modifiers run in component order.
namespace ui {

class Graphic;
class UiMesh;

class MeshModifier {
 public:
  virtual ~MeshModifier() = default;
  virtual void ModifyMesh(UiMesh& mesh, const Graphic& graphic) = 0;
};

}  // namespace ui
