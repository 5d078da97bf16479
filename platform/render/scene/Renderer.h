#pragma once
// Base of what cameras draw: a list of materials (one per sub-mesh), shadow and probe flags (kept, no
// effect) and a world box for culling. Material() is the shared material; OwnMaterial() copies it on
// first call and keeps the copy, so changing it changes only this renderer.
#include <memory>
#include <vector>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/render/frame/DrawItem.h"
#include "platform/render/material/Material.h"
#include "platform/render/scene/CameraView.h"

namespace render {

class Renderer : public engine::Behaviour {
 public:
  // The first material; null when none.
  std::shared_ptr<render::Material> Material() const;
  void SetMaterial(std::shared_ptr<render::Material> material);
  std::shared_ptr<render::Material> OwnMaterial();
  const std::vector<std::shared_ptr<render::Material>>& Materials() const { return materials_; }
  void SetMaterials(std::vector<std::shared_ptr<render::Material>> materials);
  // Every material copied on first call.
  const std::vector<std::shared_ptr<render::Material>>& OwnMaterials();

  bool CastShadows() const { return castShadows_; }
  void SetCastShadows(bool value) { castShadows_ = value; }
  bool ReceiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool value) { receiveShadows_ = value; }
  bool UseProbes() const { return useProbes_; }
  void SetUseProbes(bool value) { useProbes_ = value; }

  // The world box; needs no GPU.
  virtual engine::Bounds Bounds() const = 0;
  // Appends this renderer's draws for a camera, unsorted.
  virtual void CollectDraws(const CameraView& view, std::vector<DrawItem>& out) const = 0;

 protected:
  Renderer() = default;
  // Shares the source's materials; its own copies are not its own here.
  Renderer(const Renderer& other);

  void OnEnable() override;
  void OnDisable() override;
  // The item for one sub-mesh with its material.
  DrawItem MakeItem(const std::shared_ptr<const Mesh>& mesh, int subMesh, const std::shared_ptr<render::Material>& material,
                    const engine::Mat4& objectToWorld) const;

 private:
  std::vector<std::shared_ptr<render::Material>> materials_;
  std::vector<bool> owned_;
  bool castShadows_ = true;
  bool receiveShadows_ = true;
  bool useProbes_ = true;
};

}  // namespace render
