/*
 * Lays out a small world in the current engine, viewed from straight above, and works out where a
 * test can sample the picture. The cell helpers turn a column and row into world space, with the
 * grid spanning x from -3 to 3 and z from -2 to 2, and Build places its cubes by the same mapping.
 * TexelCentre and AssertedPoints go through the pointers that Build fills in, so they need a built
 * scene whose nodes still exist.
 */
#include "tests/support/RenderTestScene.h"

#include "platform/engine/math/Quat.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/mesh/PrimitiveMesh.h"

namespace testsupport {

using engine::Color;
using engine::Vec3;

namespace {

const Color kPalette[6] = {
    {0.90f, 0.20f, 0.20f, 1.0f},  // red team
    {0.20f, 0.40f, 0.90f, 1.0f},  // blue team
    {0.20f, 0.80f, 0.30f, 1.0f},  // green team
    {0.95f, 0.80f, 0.10f, 1.0f},  // yellow team
    {0.60f, 0.25f, 0.80f, 1.0f},  // purple team
    {1.00f, 1.00f, 1.00f, 1.0f},  // white
};

render::Camera* TopCamera(const char* name, float size, Color clear) {
  engine::Node* node = engine::Node::Create(name);
  node->GetTransform().SetPosition({0, 10, 0});
  node->GetTransform().SetEulerAngles({90, 0, 0});
  auto* camera = node->AddComponent<render::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(size);
  camera->SetBackground(clear);
  return camera;
}

// The texture comes as the base type, so the same helper shows the CPU texture and the render
// target.
render::MeshRenderer* Quad(const char* name, Vec3 position, std::shared_ptr<render::TextureBase> texture) {
  engine::Node* node = engine::Node::Create(name);
  node->GetTransform().SetPosition(position);
  node->GetTransform().SetEulerAngles({90, 0, 0});  // faces up, towards the cameras
  auto* renderer = node->AddComponent<render::MeshRenderer>();
  renderer->SetMesh(render::PrimitiveMesh::Make(render::PrimitiveType::Quad));
  auto material = std::make_shared<render::Material>("Unlit");
  material->SetMainTexture(std::move(texture));
  renderer->SetMaterial(material);
  return renderer;
}

}  // namespace

// The step of 2 per row keeps neighbours different both ways: 1 apart along a row, 2 apart between
// rows. Cell (5, 3) gives 11 % 6 = 5, white. Column and row must not be negative, or the index
// falls outside the palette.
Color RenderTestScene::CellColor(int column, int row) { return kPalette[(column + 2 * row) % 6]; }

// Cell (0, 0) gives (-2.5, 0.45, -1.5). The cubes are centred on y = 0, so their top lies at half
// of the 0.9 edge.
Vec3 RenderTestScene::CellTop(int column, int row) {
  return {static_cast<float>(column) + 0.5f - 3.0f, 0.45f, static_cast<float>(row) + 0.5f - 2.0f};
}

// Cubes 0.9 wide on a pitch of 1 leave a gap of 0.1, centred on the cell border: x = -2 for column
// 0.
Vec3 RenderTestScene::GapRightOf(int column, int row) {
  return {static_cast<float>(column) + 1.0f - 3.0f, 0.0f, static_cast<float>(row) + 0.5f - 2.0f};
}

Color RenderTestScene::SphereColor(int index) { return index == 0 ? Color(0.95f, 0.35f, 0.05f, 1.0f) : Color(0.1f, 0.9f, 0.9f, 1.0f); }

// Works in the quad's own space, where four texels span -0.5 to 0.5: x = 0 gives -0.375 and x = 3
// gives 0.375. The quad's transform then adds its rotation and position.
Vec3 RenderTestScene::TexelCentre(int x, int y) const {
  const Vec3 local(-0.5f + (static_cast<float>(x) + 0.5f) / 4.0f, -0.5f + (static_cast<float>(y) + 0.5f) / 4.0f, 0.0f);
  return textureQuad->GetTransform().TransformPoint(local);
}

std::vector<Vec3> RenderTestScene::AssertedPoints() const {
  std::vector<Vec3> points;
  // With `gap` set, the cell on the right counts too, because a gap borders both. The sphere over
  // (1, 1) thus rules out the gaps right of columns 0 and 1 in row 1.
  auto nearSphere = [](int column, int row, bool gap) {
    for (auto [c, r] : SphereCells()) {
      if (r == row && (c == column || (gap && c == column + 1))) return true;
    }
    return false;
  };
  // After Build this gives 22 cell centres, 16 gaps, 2 sphere centres and 16 texels, 56 points in
  // that order.
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (!nearSphere(column, row, false)) points.push_back(camera->WorldToScreen(CellTop(column, row)));
      if (column + 1 < kColumns && !nearSphere(column, row, true)) points.push_back(camera->WorldToScreen(GapRightOf(column, row)));
    }
  }
  for (const auto* sphere : spheres) points.push_back(camera->WorldToScreen(sphere->GetTransform().Position()));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) points.push_back(camera->WorldToScreen(TexelCentre(x, y)));
  }
  return points;
}

RenderTestScene RenderTestScene::Build() {
  RenderTestScene s;
  s.camera = TopCamera("MainCamera", 3.0f, s.clearColor);
  s.camera->SetMain(true);

  std::vector<render::Mesh::MergeEntry> entries;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      auto cube = render::PrimitiveMesh::Make(render::PrimitiveType::Cube);
      cube->SetColor(engine::Color32(CellColor(column, row)));
      const Vec3 centre(static_cast<float>(column) + 0.5f - 3.0f, 0.0f, static_cast<float>(row) + 0.5f - 2.0f);
      // The placement is baked into the merged mesh and the colour sits in the vertices, so one
      // renderer with one material draws all 24 cells.
      entries.push_back({cube, 0, engine::Mat4::TRS(centre, engine::Quat::Identity(), Vec3(0.9f, 0.9f, 0.9f))});
    }
  }
  engine::Node* gridNode = engine::Node::Create("Grid");
  gridNode->SetLayer(kGridLayer);
  s.grid = gridNode->AddComponent<render::MeshRenderer>();
  s.grid->SetMesh(render::Mesh::Merge(entries));
  s.grid->SetMaterial(std::make_shared<render::Material>("Unlit"));

  int index = 0;
  for (auto [column, row] : SphereCells()) {
    engine::Node* node = engine::Node::Create(index == 0 ? "SphereA" : "SphereB");
    const Vec3 top = CellTop(column, row);
    node->GetTransform().SetPosition({top.x, 1.0f, top.z});
    auto* sphere = node->AddComponent<render::MeshRenderer>();
    sphere->SetMesh(render::PrimitiveMesh::Make(render::PrimitiveType::Sphere));
    auto material = std::make_shared<render::Material>("Lit");
    material->SetColor(SphereColor(index));
    sphere->SetMaterial(material);
    s.spheres.push_back(sphere);
    ++index;
  }

  s.texture = std::make_shared<render::Texture>(4, 4);
  s.texture->SetFilter(render::FilterMode::Point);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // Red encodes x and green encodes y, so all 16 texels differ and a flipped or swapped axis
      // shows up. Texel (2, 1) is about (0.67, 0.33, 0.2).
      s.texture->SetPixel(x, y, Color(static_cast<float>(x) / 3.0f, static_cast<float>(y) / 3.0f, x == y ? 1.0f : 0.2f, 1.0f));
    }
  }
  s.texture->Upload();
  s.textureQuad = Quad("TextureQuad", {3.5f, 0.5f, 1.5f}, s.texture);

  s.target = std::make_shared<render::RenderTarget>(96, 64, 16);
  s.gridCamera = TopCamera("GridCamera", 2.2f, Color(0, 0, 0, 1));
  s.gridCamera->SetTarget(s.target);
  // Bit 8 alone keeps the spheres and quads out, including TargetQuad, which samples the very
  // target this camera draws into.
  s.gridCamera->SetCullingMask(1u << kGridLayer);
  s.gridCamera->SetDepth(-1.0f);
  s.targetQuad = Quad("TargetQuad", {-3.5f, 0.5f, 1.5f}, s.target);
  return s;
}

}  // namespace testsupport
