// Meshes: primitives, merging, bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/core/Error.h"
#include "platform/engine/math/Quat.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/PrimitiveMesh.h"
#include "tests/platform/engine/math/MathExpect.h"

namespace render::test {
namespace {

using engine::Mat4;
using engine::Vec3;

struct PrimitiveCase {
  const char* name;
  PrimitiveType type;
  Vec3 size;
};

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitives, HaveTheirSizeAndOutwardClockwiseFronts) {
  const PrimitiveCase& c = GetParam();
  auto mesh = PrimitiveMesh::Make(c.type);
  EXPECT_TRUE(engine::test::Near(mesh->LocalBounds().center, Vec3::Zero(), 1e-5f));
  EXPECT_TRUE(engine::test::Near(mesh->LocalBounds().Size(), c.size, 1e-4f));
  ASSERT_EQ(mesh->Normals().size(), mesh->VertexCount());
  ASSERT_EQ(mesh->UVs().size(), mesh->VertexCount());
  ASSERT_EQ(mesh->Colors().size(), mesh->VertexCount());
  for (auto color : mesh->Colors()) ASSERT_EQ(color, engine::Color32(255, 255, 255, 255));
  for (auto uv : mesh->UVs()) ASSERT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1);
  const auto& p = mesh->Positions();
  const auto& n = mesh->Normals();
  const auto& tri = mesh->Triangles();
  ASSERT_FALSE(tri.empty());
  for (std::size_t t = 0; t < tri.size(); t += 3) {
    // Clockwise seen from the front in a left-handed world: (b − a) × (c − a) points out of the front.
    const Vec3 face = Vec3::Cross(p[tri[t + 1]] - p[tri[t]], p[tri[t + 2]] - p[tri[t]]);
    ASSERT_GT(Vec3::Dot(face, n[tri[t]] + n[tri[t + 1]] + n[tri[t + 2]]), 0.0f) << c.name << " triangle " << t / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, Primitives,
                         ::testing::Values(PrimitiveCase{"Cube", PrimitiveType::Cube, {1, 1, 1}},
                                           PrimitiveCase{"Sphere", PrimitiveType::Sphere, {1, 1, 1}},
                                           PrimitiveCase{"Capsule", PrimitiveType::Capsule, {1, 2, 1}},
                                           PrimitiveCase{"Cylinder", PrimitiveType::Cylinder, {1, 2, 1}},
                                           PrimitiveCase{"Quad", PrimitiveType::Quad, {1, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveQuad, FacesMinusZ) {
  auto quad = PrimitiveMesh::Make(PrimitiveType::Quad);
  for (const Vec3& normal : quad->Normals()) EXPECT_EQ(normal, Vec3(0, 0, -1));
}

TEST(MeshMerge, TwelveHundredCubesInThreeMergesKeepPositionsNormalsAndColours) {
  std::vector<std::shared_ptr<Mesh>> parts;
  std::vector<Mat4> allMatrices;
  std::vector<engine::Color32> allColors;
  for (int group = 0; group < 3; ++group) {
    std::vector<Mesh::MergeEntry> entries;
    for (int i = 0; i < 400; ++i) {
      const int k = group * 400 + i;
      auto cube = PrimitiveMesh::Make(PrimitiveType::Cube);
      const engine::Color32 color(static_cast<std::uint8_t>(k % 256), static_cast<std::uint8_t>(k / 256), 7, 255);
      cube->SetColor(color);
      const Mat4 m = Mat4::TRS({static_cast<float>(k % 40), 0.0f, static_cast<float>(k / 40)}, engine::Quat::Euler(0, static_cast<float>(k % 4) * 90.0f, 0),
                               {0.9f, 0.5f + static_cast<float>(k % 3), 0.9f});
      entries.push_back({cube, 0, m});
      allMatrices.push_back(m);
      allColors.push_back(color);
    }
    parts.push_back(Mesh::Merge(entries));
  }
  std::vector<Mesh::MergeEntry> top;
  for (const auto& part : parts) top.push_back({part, 0, Mat4::Identity()});
  auto merged = Mesh::Merge(top);

  const auto cube = PrimitiveMesh::Make(PrimitiveType::Cube);
  const std::size_t perCube = cube->VertexCount();
  ASSERT_EQ(merged->VertexCount(), perCube * 1200);
  ASSERT_EQ(merged->Triangles().size(), cube->Triangles().size() * 1200);
  for (std::size_t k = 0; k < 1200; ++k) {
    const Mat4& m = allMatrices[k];
    const Mat4 normalMatrix = m.Inverse().Transpose();
    for (std::size_t v = 0; v < perCube; ++v) {
      const std::size_t i = k * perCube + v;
      ASSERT_TRUE(engine::test::Near(merged->Positions()[i], m.MultiplyPoint3x4(cube->Positions()[v]), 1e-4f)) << k;
      const Vec3 normal = normalMatrix.MultiplyVector(cube->Normals()[v]).Normalized();
      ASSERT_TRUE(engine::test::Near(merged->Normals()[i], normal, 1e-5f)) << k;
      ASSERT_NEAR(merged->Normals()[i].Magnitude(), 1.0f, 1e-5f);
      ASSERT_EQ(merged->Colors()[i], allColors[k]);
    }
  }
  // Indices point at the copied vertices of their own cube.
  const std::size_t perCubeIndices = cube->Triangles().size();
  EXPECT_EQ(merged->Triangles()[perCubeIndices * 1199], cube->Triangles()[0] + perCube * 1199);
  EXPECT_NEAR(merged->LocalBounds().Min().x, -0.45f, 1e-5f);
}

TEST(MeshMerge, SeparateSubMeshesAndMissingAttributesFilled) {
  auto bare = std::make_shared<Mesh>();
  bare->SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  bare->SetTriangles({0, 1, 2});
  auto cube = PrimitiveMesh::Make(PrimitiveType::Cube);
  const std::vector<Mesh::MergeEntry> entries = {{bare, 0, Mat4::Identity()}, {cube, 0, Mat4::Translate({5, 0, 0})}};
  auto merged = Mesh::Merge(entries, false);
  ASSERT_EQ(merged->SubMeshCount(), 2);
  EXPECT_EQ(merged->Triangles(0).size(), 3u);
  EXPECT_EQ(merged->Triangles(1).front(), cube->Triangles().front() + 3);
  EXPECT_EQ(merged->Colors()[0], engine::Color32(255, 255, 255, 255));
  EXPECT_EQ(merged->Normals()[0], Vec3::Zero());
}

TEST(MeshChecks, BadTrianglesAndAttributeLengthsThrow) {
  Mesh m;
  m.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_THROW(m.SetTriangles({0, 1}), engine::Error);
  EXPECT_THROW(m.SetTriangles({0, 1, 3}), engine::Error);
  EXPECT_THROW(m.SetNormals({{0, 0, 1}}), engine::Error);
  EXPECT_THROW(m.Triangles(1), engine::Error);
  m.SetTriangles({0, 1, 2});
  // Fewer vertices drop the triangles that would point past them.
  m.SetPositions({{0, 0, 0}});
  EXPECT_TRUE(m.Triangles().empty());
  const Mesh::MergeEntry missing{nullptr, 0, Mat4::Identity()};
  EXPECT_THROW(Mesh::Merge(std::span<const Mesh::MergeEntry>(&missing, 1)), engine::Error);
}

TEST(MeshBounds, FollowThePositions) {
  Mesh m;
  m.SetPositions({{-1, 2, 0}, {3, -4, 5}});
  EXPECT_EQ(m.LocalBounds().Min(), Vec3(-1, -4, 0));
  EXPECT_EQ(m.LocalBounds().Max(), Vec3(3, 2, 5));
}

}  // namespace
}  // namespace render::test
