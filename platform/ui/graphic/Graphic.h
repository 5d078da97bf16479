#pragma once
// Something drawn on a canvas: its mesh is built, then the mesh modifiers on the node change it. The drawn
// colour is color × the modifiers' colours × the selectable tint × the effective group alpha. A graphic
// is hit when it is active and enabled, a registered raycast target, on a canvas with a raycaster, and
// the point is in its rectangle.
#include <memory>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/ui/core/UiBehaviour.h"
#include "platform/ui/graphic/UiMesh.h"

namespace render {
class Material;
class TextureBase;
}  // namespace render

namespace ui {

class Canvas;

class Graphic : public UiBehaviour {
 public:
  engine::Color Color() const { return color_; }
  void SetColor(engine::Color color);
  bool raycastTarget = true;

  const std::shared_ptr<const render::Material>& Material() const { return material_; }
  void SetMaterial(std::shared_ptr<const render::Material> material);
  // A selectable's colour state, multiplied in when drawn.
  engine::Color Tint() const { return tint_; }
  void SetTint(engine::Color tint) { tint_ = tint; }

  Canvas* GetCanvas() const;
  // Out of hits only (still drawn) until it is enabled, activated, re-parented or its canvas changes.
  void UnregisterFromCanvas() { registered_ = false; }
  void RegisterWithCanvas() { registered_ = true; }
  bool IsRegistered() const { return registered_; }

  void SetVerticesDirty() { dirty_ = true; }
  bool VerticesDirty() const { return dirty_; }
  // Asks the layout to run again (sizes this graphic reports changed).
  void SetLayoutDirty();

  // The mesh in local space, rebuilt when dirty.
  const UiMesh& Mesh();
  // The texture of the main part (null: white).
  virtual std::shared_ptr<render::TextureBase> MainTexture() const { return nullptr; }
  // Whether the mesh depends on the canvas scale (texts rasterise at it); rebuilt when it changes.
  virtual bool DependsOnScale() const { return false; }
  // The mesh refers to texture places that are gone (a glyph atlas that started again).
  virtual bool MeshStale() const { return false; }
  float MeshScale() const { return meshScale_; }
  void SetMeshScale(float scale);

  engine::Rect LocalRect() const;
  // A point in the rectangle's local plane.
  virtual bool HitLocal(engine::Vec2 local) const;

 protected:
  Graphic() = default;
  Graphic(const Graphic& other);

  // The mesh before the modifiers: by default a quad of the rectangle in color.
  virtual void PopulateMesh(UiMesh& mesh);

  void OnEnable() override;
  void OnDisable() override;
  void OnRectSizeChanged() override { SetVerticesDirty(); }
  void OnParentChanged() override { registered_ = true; }
  void OnCanvasHierarchyChanged() override { registered_ = true; }

 private:
  engine::Color color_ = engine::Color::White();
  engine::Color tint_ = engine::Color::White();
  std::shared_ptr<const render::Material> material_;
  bool registered_ = false;
  bool dirty_ = true;
  float meshScale_ = 1.0f;
  UiMesh mesh_;
};

}  // namespace ui
