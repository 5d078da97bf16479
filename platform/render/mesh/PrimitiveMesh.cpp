/*
 * Builds the primitive shapes by filling a Builder with vertices and triangles and turning it into
 * a Mesh. Shapes add geometry through Face, Grid or Cap, which need not care about winding,
 * because Triangle orients each one by the normals of its vertices. Those normals must therefore
 * be in place before the triangle is added. Finish moves the arrays out, so it is the last call on
 * a Builder.
 */
#include "platform/render/mesh/PrimitiveMesh.h"

#include <cmath>
#include <vector>

#include "platform/engine/math/Mathf.h"

namespace render {
namespace {

using engine::Vec2;
using engine::Vec3;

// Steps of 15 degrees around and, on the sphere, 11.25 degrees from pole to pole.
constexpr int kSegments = 24;  // around
constexpr int kRings = 16;     // pole to pole

struct Builder {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;

  std::uint32_t Add(Vec3 p, Vec3 n, Vec2 uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
  }
  // Keeps the front (the side the vertex normals point to) clockwise; drops degenerate triangles.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 cross = Vec3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
    // The squared length is tested, so the limit is a doubled area of 1e-6. At a sphere's pole a
    // whole row falls on one point, and each quad there keeps just one of its two triangles.
    if (cross.SqrMagnitude() < 1e-12f) return;
    const Vec3 outward = normals[a] + normals[b] + normals[c];
    // Swapping two corners reverses the winding, and so the side that counts as front.
    if (Vec3::Dot(cross, outward) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  // A face seen from outside: its centre, its normal, and half-size axes up and right as its viewer sees
  // them. UV (0, 0) at the bottom left.
  void Face(Vec3 centre, Vec3 normal, Vec3 up) {
    // Takes its length from up, given a unit normal at right angles to it. For the quad, up (0,
    // 0.5, 0) and normal (0, 0, -1) give right (0.5, 0, 0), hence an edge of 1.
    const Vec3 right = Vec3::Cross(up, -normal);
    const std::uint32_t bl = Add(centre - right - up, normal, {0, 0});
    const std::uint32_t tl = Add(centre - right + up, normal, {0, 1});
    const std::uint32_t tr = Add(centre + right + up, normal, {1, 1});
    const std::uint32_t br = Add(centre + right - up, normal, {1, 0});
    Triangle(bl, tl, tr);
    Triangle(bl, tr, br);
  }
  // A grid of (columns + 1) × (rows + 1) vertices from `vertex(u, v)`, joined into quads.
  template <class Fn>
  void Grid(int columns, int rows, Fn vertex) {
    const auto start = static_cast<std::uint32_t>(positions.size());
    for (int r = 0; r <= rows; ++r) {
      for (int c = 0; c <= columns; ++c) {
        // Reaches both 0 and 1, so on a closed shape the first and last columns share positions
        // but differ in u. Sharing those vertices would squeeze the whole texture backwards into
        // the last segment.
        const float u = static_cast<float>(c) / static_cast<float>(columns);
        const float v = static_cast<float>(r) / static_cast<float>(rows);
        Vec3 p, n;
        vertex(u, v, p, n);
        Add(p, n, {u, v});
      }
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        // Vertices lie row by row. With 24 columns the stride is 25, so row 1, column 2 is start +
        // 27.
        const std::uint32_t a = start + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
        Triangle(a, a + stride, a + stride + 1);
        Triangle(a, a + stride + 1, a + 1);
      }
    }
  }
  // A flat disc at height y facing up (+1) or down (−1).
  void Cap(float y, float radius, float facing) {
    const Vec3 normal(0, facing, 0);
    // The cap has vertices of its own instead of reusing the side's, whose normals point outwards;
    // this keeps the edge sharp.
    const std::uint32_t centre = Add({0, y, 0}, normal, {0.5f, 0.5f});
    std::vector<std::uint32_t> rim;
    // The last rim point repeats the first, so s + 1 below stays in range and closes the disc.
    for (int s = 0; s <= kSegments; ++s) {
      const float angle = 2.0f * engine::Mathf::Pi * static_cast<float>(s) / kSegments;
      const float x = std::cos(angle), z = std::sin(angle);
      rim.push_back(Add({x * radius, y, z * radius}, normal, {0.5f + 0.5f * x, 0.5f + 0.5f * z}));
    }
    for (int s = 0; s < kSegments; ++s) Triangle(centre, rim[static_cast<std::size_t>(s)], rim[static_cast<std::size_t>(s) + 1]);
  }

  std::shared_ptr<Mesh> Finish(const char* name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(name);
    // Read before the move empties positions. SetPositions then goes first, since the other
    // setters check against its count.
    const std::size_t count = positions.size();
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetColors(std::vector<engine::Color32>(count, engine::Color32(255, 255, 255, 255)));
    mesh->SetTriangles(std::move(indices));
    return mesh;
  }
};

// A point on a sphere of radius r at longitude u (0–1) and latitude v (0 south pole, 1 north pole).
Vec3 SpherePoint(float u, float v) {
  // The result has length 1, so callers use it as the normal and halve it for the position. For
  // example, u = 0 and v = 0.5 give (1, 0, 0).
  const float lon = 2.0f * engine::Mathf::Pi * u;
  const float lat = engine::Mathf::Pi * (v - 0.5f);
  return {std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
}

std::shared_ptr<Mesh> Cube() {
  Builder b;
  const float h = 0.5f;
  b.Face({h, 0, 0}, {1, 0, 0}, {0, h, 0});
  b.Face({-h, 0, 0}, {-1, 0, 0}, {0, h, 0});
  b.Face({0, 0, h}, {0, 0, 1}, {0, h, 0});
  b.Face({0, 0, -h}, {0, 0, -1}, {0, h, 0});
  // Top and bottom need an up along z: one along y would be parallel to the normal and make right
  // zero.
  b.Face({0, h, 0}, {0, 1, 0}, {0, 0, h});
  b.Face({0, -h, 0}, {0, -1, 0}, {0, 0, -h});
  return b.Finish("Cube");
}

std::shared_ptr<Mesh> Sphere() {
  Builder b;
  b.Grid(kSegments, kRings, [](float u, float v, Vec3& p, Vec3& n) {
    n = SpherePoint(u, v);
    p = n * 0.5f;
  });
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Cylinder() {
  Builder b;
  // One row is enough because the side is straight between its ends.
  b.Grid(kSegments, 1, [](float u, float v, Vec3& p, Vec3& n) {
    const float angle = 2.0f * engine::Mathf::Pi * u;
    n = Vec3(std::cos(angle), 0, std::sin(angle));
    p = Vec3(n.x * 0.5f, -1.0f + 2.0f * v, n.z * 0.5f);
  });
  b.Cap(1.0f, 0.5f, 1.0f);
  b.Cap(-1.0f, 0.5f, -1.0f);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Capsule() {
  // Two hemispheres of radius 0.5 joined by a cylinder from y = -0.5 to 0.5: v runs over the 2 units.
  Builder b;
  constexpr int half = kRings / 2;
  b.Grid(kSegments, kRings + 1, [](float u, float v, Vec3& p, Vec3& n) {
    // Grid passes only v, so the row is recovered from it; rounding avoids losing a row to a
    // product just below a whole number.
    const int row = static_cast<int>(std::lround(v * static_cast<float>(kRings + 1)));
    const bool upper = row > half;
    // The equator ring is used twice. Rows 8 and 9 both map to sphere row 8, at y = -0.5 and y =
    // 0.5, and the quads between them form the straight wall. Row 17 maps to 16, the north pole.
    const int sphereRow = upper ? row - 1 : row;
    n = SpherePoint(u, static_cast<float>(sphereRow) / static_cast<float>(kRings));
    p = n * 0.5f + Vec3(0, upper ? 0.5f : -0.5f, 0);
  });
  // UVs by height, not by ring.
  for (std::size_t i = 0; i < b.positions.size(); ++i) b.uvs[i].y = (b.positions[i].y + 1.0f) * 0.5f;
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Quad() {
  Builder b;
  b.Face({0, 0, 0}, {0, 0, -1}, {0, 0.5f, 0});
  return b.Finish("Quad");
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Make(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube: return Cube();
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Capsule: return Capsule();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Quad: return Quad();
  }
  // Reached only by a value outside the enumeration.
  return Cube();
}

}  // namespace render
