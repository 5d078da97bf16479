/*
 * Draws one quad over the full local rectangle with a chosen part of a texture, rebuilding after a
 * texture or UV change.
 */
#include "platform/ui/graphic/RawImage.h"

namespace ui {

void RawImage::SetTexture(std::shared_ptr<render::TextureBase> texture) {
  if (texture == texture_) return;
  texture_ = std::move(texture);
  SetVerticesDirty();
}

void RawImage::SetUvRect(engine::Rect uv) {
  if (uv == uvRect_) return;
  uvRect_ = uv;
  SetVerticesDirty();
}

// The UV corners are passed on unclamped, so a rectangle reaching beyond 0 to 1 leaves the result
// to the texture's sampling.
void RawImage::PopulateMesh(UiMesh& mesh) {
  const engine::Rect r = LocalRect();
  const engine::Rect& u = uvRect_;
  const engine::Color c = Color();
  UiMeshPart& part = mesh.PartFor(texture_);
  mesh.AddQuad(part, {{r.XMin(), r.YMin(), 0}, c, {u.XMin(), u.YMin()}}, {{r.XMin(), r.YMax(), 0}, c, {u.XMin(), u.YMax()}},
               {{r.XMax(), r.YMax(), 0}, c, {u.XMax(), u.YMax()}}, {{r.XMax(), r.YMin(), 0}, c, {u.XMax(), u.YMin()}});
}

}  // namespace ui
