/*
 * Keeps a renderer's materials beside a parallel list of flags that mark which entries are its own
 * copies. The setters store shared materials with the flag off; the Own calls copy an entry once
 * and turn its flag on, so both lists must keep the same length. Enabling and disabling register
 * the renderer with its RenderWorld and remove it, and MakeItem fills the draw record for one
 * sub-mesh.
 */
#include "platform/render/scene/Renderer.h"

#include "platform/render/frame/RenderWorld.h"

namespace render {

Renderer::Renderer(const Renderer& other)
    : engine::Behaviour(other),
      materials_(other.materials_),
      owned_(other.materials_.size(), false),
      castShadows_(other.castShadows_),
      receiveShadows_(other.receiveShadows_),
      useProbes_(other.useProbes_) {}

std::shared_ptr<render::Material> Renderer::Material() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetMaterial(std::shared_ptr<render::Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
  } else {
    materials_.front() = std::move(material);
    owned_.front() = false;
  }
}

std::shared_ptr<render::Material> Renderer::OwnMaterial() {
  // With no first material there is nothing to copy, so the result is null.
  if (materials_.empty() || materials_.front() == nullptr) return Material();
  if (!owned_.front()) {
    materials_.front() = std::make_shared<render::Material>(*materials_.front());
    owned_.front() = true;
  }
  return materials_.front();
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<render::Material>> materials) {
  materials_ = std::move(materials);
  // Sized from the new list, so it must follow the move; clearing the flags makes the next Own
  // call copy again.
  owned_.assign(materials_.size(), false);
}

const std::vector<std::shared_ptr<render::Material>>& Renderer::OwnMaterials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    // A null slot stays null and unowned, as there is nothing to dereference.
    if (!owned_[i] && materials_[i] != nullptr) {
      materials_[i] = std::make_shared<render::Material>(*materials_[i]);
      owned_[i] = true;
    }
  }
  return materials_;
}

void Renderer::OnEnable() { RenderWorld::For(*this).Add(*this); }

void Renderer::OnDisable() { RenderWorld::For(*this).Remove(*this); }

DrawItem Renderer::MakeItem(const std::shared_ptr<const Mesh>& mesh, int subMesh,
                            const std::shared_ptr<render::Material>& material, const engine::Mat4& objectToWorld) const {
  DrawItem item;
  item.renderer = engine::Ref<Renderer>(const_cast<Renderer*>(this));
  item.rendererId = GetInstanceID();
  item.material = material;
  item.mesh = mesh;
  item.subMesh = subMesh;
  item.objectToWorld = objectToWorld;
  // Dereferences the material, so callers must pass a non-null one.
  item.queue = material->Queue();
  return item;
}

}  // namespace render
