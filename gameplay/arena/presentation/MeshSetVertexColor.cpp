#include "gameplay/arena/presentation/MeshSetVertexColor.h"

#include <algorithm>

#include "platform/engine/math/Color32.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/scene/MeshRenderer.h"

namespace gameplay {

void MeshSetVertexColor::OnStart() {
  auto* filter = GetComponent<render::MeshRenderer>();
  if (filter == nullptr) return;
  if (useMesh) filter->SetMesh(useMesh);
  // Its own copy: a shared primitive mesh stays untinted elsewhere.
  mesh = filter->OwnMesh();
  if (!mesh) return;
  vertices = mesh->Positions();
  colors.assign(vertices.size(), vertexColor);
  Apply();
}

void MeshSetVertexColor::OnFrame() {
  if (isKeepUpdate) Apply();
}

void MeshSetVertexColor::Apply() {
  if (vertexColor == applyColor || !mesh) return;
  std::fill(colors.begin(), colors.end(), vertexColor);
  std::vector<engine::Color32> packed(colors.size(), engine::Color32(vertexColor));
  mesh->SetColors(std::move(packed));
  applyColor = vertexColor;
  ++appliedCount;
}

}  // namespace gameplay
