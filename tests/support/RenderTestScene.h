#pragma once
// The renderer's test scene, built in the current engine (320 × 240 screen expected): an orthographic
// camera at (0, 10, 0) looking down (size 3, clear 0.1 grey); a 6 × 4 grid of unit cubes scaled 0.9 with
// per-cell vertex colours (five team colours and white), merged into one Unlit mesh on the grid layer;
// two Lit spheres at y = 1 over known cells; a quad showing a 4 × 4 point-filtered CPU texture; and a
// second camera drawing only the grid into a render target shown on another quad.
#include <memory>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vec3.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/texture/RenderTarget.h"
#include "platform/render/texture/Texture.h"

namespace testsupport {

struct RenderTestScene {
  static constexpr int kColumns = 6;
  static constexpr int kRows = 4;
  static constexpr int kGridLayer = 8;

  render::Camera* camera = nullptr;
  render::Camera* gridCamera = nullptr;
  render::MeshRenderer* grid = nullptr;
  std::vector<render::MeshRenderer*> spheres;
  render::MeshRenderer* textureQuad = nullptr;
  render::MeshRenderer* targetQuad = nullptr;
  std::shared_ptr<render::Texture> texture;
  std::shared_ptr<render::RenderTarget> target;
  engine::Color clearColor{0.1f, 0.1f, 0.1f, 1.0f};

  static RenderTestScene Build();

  static engine::Color CellColor(int column, int row);
  // The centre of a cell's top face.
  static engine::Vec3 CellTop(int column, int row);
  // The middle of the gap between a cell and its right neighbour, on the cells' row.
  static engine::Vec3 GapRightOf(int column, int row);
  // The cells the spheres hover over, and the spheres' colours.
  static std::vector<std::pair<int, int>> SphereCells() { return {{1, 1}, {4, 2}}; }
  static engine::Color SphereColor(int index);
  // The texture quad's texel centre in the world.
  engine::Vec3 TexelCentre(int x, int y) const;
  // The screen points the capture tests check: free cell centres, gaps beside no sphere, sphere
  // centres and texel centres, in the main camera's pixels.
  std::vector<engine::Vec3> AssertedPoints() const;
};

}  // namespace testsupport
