/*
 * Turns a sprite and its fill settings into quads or a triangle fan. Setters ignore equal values
 * and otherwise mark the vertices dirty; at the next rebuild PopulateMesh takes the drawing
 * rectangle and picks the simple, sliced or filled builder by type. The builders share one rule:
 * positions and texture coordinates are derived from the same rectangle, so a partial fill cuts
 * the picture instead of squeezing it.
 */
#include "platform/ui/graphic/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/math/Mathf.h"
#include "platform/render/texture/Sprite.h"

namespace ui {
namespace {

// The point where a ray from `from` leaves the rectangle (from lies inside or on its edge).
engine::Vec2 Exit(const engine::Rect& r, engine::Vec2 from, engine::Vec2 dir) {
  // Takes the nearest crossing among the sides the ray heads for. From (50, 50) in a 100 by 100
  // rectangle at 0,0, direction (0.6, 0.8) gives 83.3 for the right side and 62.5 for the top, so
  // the ray leaves at (87.5, 100). Components within 1e-7 of zero count as parallel, which avoids
  // dividing by almost nothing.
  float t = 1e30f;
  if (dir.x > 1e-7f) t = std::min(t, (r.XMax() - from.x) / dir.x);
  if (dir.x < -1e-7f) t = std::min(t, (r.XMin() - from.x) / dir.x);
  if (dir.y > 1e-7f) t = std::min(t, (r.YMax() - from.y) / dir.y);
  if (dir.y < -1e-7f) t = std::min(t, (r.YMin() - from.y) / dir.y);
  // No side was ahead of the ray, as with a zero direction, so the point stays where it started.
  if (t > 1e29f) t = 0.0f;
  return from + dir * t;
}

engine::Vec2 Dir(float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  return {std::cos(a), std::sin(a)};
}

}  // namespace

void Image::Changed() {
  SetVerticesDirty();
}

void Image::SetSprite(std::shared_ptr<render::Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  Changed();
  // The preferred size comes from the sprite, so the layout must run again; the other setters
  // affect the mesh alone.
  SetLayoutDirty();
}

void Image::SetType(ImageType type) {
  if (type == type_) return;
  type_ = type;
  Changed();
}

void Image::SetFillMethod(FillMethod method) {
  if (method == fillMethod_) return;
  fillMethod_ = method;
  Changed();
}

void Image::SetFillOrigin(int origin) {
  if (origin == fillOrigin_) return;
  fillOrigin_ = origin;
  Changed();
}

void Image::SetFillAmount(float amount) {
  // Clamped before the comparison, so setting 1.5 on a full image causes no rebuild.
  amount = engine::Mathf::Clamp01(amount);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  Changed();
}

void Image::SetFillClockwise(bool clockwise) {
  if (clockwise == fillClockwise_) return;
  fillClockwise_ = clockwise;
  Changed();
}

void Image::SetPreserveAspect(bool preserve) {
  if (preserve == preserveAspect_) return;
  preserveAspect_ = preserve;
  Changed();
}

std::shared_ptr<render::TextureBase> Image::MainTexture() const {
  return sprite_ != nullptr ? sprite_->Texture() : nullptr;
}

float Image::PreferredWidth() const { return sprite_ != nullptr ? sprite_->PixelRect().width : 0.0f; }
float Image::PreferredHeight() const { return sprite_ != nullptr ? sprite_->PixelRect().height : 0.0f; }

engine::Rect Image::SpriteUv() const { return sprite_ != nullptr ? sprite_->UVRect() : engine::Rect{0, 0, 1, 1}; }

// Shrinks the rectangle on one axis to the sprite's aspect and shares the spare room by the pivot.
// For a 200 by 100 sprite in a 100 by 100 rectangle at (-50, -50), the height becomes 50 and y
// moves up by 50 × 0.5 to -25. Empty sizes return early because the ratios would divide by zero.
engine::Rect Image::DrawingRect() const {
  engine::Rect r = LocalRect();
  if (!preserveAspect_ || sprite_ == nullptr || type_ == ImageType::Sliced) return r;
  const engine::Rect px = sprite_->PixelRect();
  if (px.width <= 0.0f || px.height <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
  const float spriteAspect = px.width / px.height;
  const float rectAspect = r.width / r.height;
  // The local origin as a fraction of the rectangle. Splitting the slack by it leaves the origin
  // at the same fraction of the shrunken rectangle.
  const engine::Vec2 pivot{-r.x / r.width, -r.y / r.height};
  if (spriteAspect > rectAspect) {
    const float h = r.width / spriteAspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    const float w = r.height * spriteAspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

void Image::PopulateMesh(UiMesh& mesh) {
  const engine::Rect r = DrawingRect();
  switch (type_) {
    case ImageType::Simple:
      AddSimple(mesh, r);
      break;
    case ImageType::Sliced:
      // AddSliced reads the sprite without a null check and relies on this test. With no border at
      // all, one quad gives the same picture as the grid.
      if (sprite_ != nullptr && (sprite_->Border().x > 0.0f || sprite_->Border().y > 0.0f ||
                                 sprite_->Border().z > 0.0f || sprite_->Border().w > 0.0f)) {
        AddSliced(mesh, r);
      } else {
        AddSimple(mesh, r);
      }
      break;
    case ImageType::Filled:
      AddFilled(mesh, r);
      break;
  }
}

void Image::AddSimple(UiMesh& mesh, const engine::Rect& r) const {
  const engine::Rect uv = SpriteUv();
  const engine::Color c = Color();
  UiMeshPart& part = mesh.PartFor(MainTexture());
  mesh.AddQuad(part, {{r.XMin(), r.YMin(), 0}, c, {uv.XMin(), uv.YMin()}},
               {{r.XMin(), r.YMax(), 0}, c, {uv.XMin(), uv.YMax()}},
               {{r.XMax(), r.YMax(), 0}, c, {uv.XMax(), uv.YMax()}},
               {{r.XMax(), r.YMin(), 0}, c, {uv.XMax(), uv.YMin()}});
}

// Draws up to nine quads: corners keep their border size while the edges and the middle stretch.
// Needs a sprite.
void Image::AddSliced(UiMesh& mesh, const engine::Rect& r) const {
  const engine::Vec4 border = sprite_->Border();  // left, bottom, right, top in pixels
  const engine::Rect px = sprite_->PixelRect();
  const engine::Rect uv = SpriteUv();
  float left = border.x, bottom = border.y, right = border.z, top = border.w;
  // Borders wider than the rectangle shrink together.
  if (left + right > r.width && left + right > 0.0f) {
    // Borders of 30 and 30 in a width of 40 give k = 2/3, so both become 20 and the middle column
    // vanishes.
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0.0f) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
  const float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
  // Uses the unshrunk border, so a squeezed corner still shows its whole part of the sprite,
  // scaled down.
  const float us[4] = {uv.XMin(), uv.XMin() + border.x / px.width * uv.width, uv.XMax() - border.z / px.width * uv.width,
                       uv.XMax()};
  const float vs[4] = {uv.YMin(), uv.YMin() + border.y / px.height * uv.height,
                       uv.YMax() - border.w / px.height * uv.height, uv.YMax()};
  const engine::Color c = Color();
  UiMeshPart& part = mesh.PartFor(MainTexture());
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      // Columns or rows without extent, from a zero border or a used-up middle, add no vertices.
      if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
      mesh.AddQuad(part, {{xs[x], ys[y], 0}, c, {us[x], vs[y]}}, {{xs[x], ys[y + 1], 0}, c, {us[x], vs[y + 1]}},
                   {{xs[x + 1], ys[y + 1], 0}, c, {us[x + 1], vs[y + 1]}}, {{xs[x + 1], ys[y], 0}, c, {us[x + 1], vs[y]}});
    }
  }
}

// An empty fill adds neither a part nor vertices, and a full one is the simple quad, so the code
// below sees amounts strictly between 0 and 1. A quarter fill from the right of a 200 wide
// rectangle starts at 150, and its texture starts at three quarters of the sprite. For the two
// straight methods, an origin other than 1 means left or bottom.
void Image::AddFilled(UiMesh& mesh, const engine::Rect& r) const {
  if (fillAmount_ <= 0.0f) return;
  if (fillAmount_ >= 1.0f) {
    AddSimple(mesh, r);
    return;
  }
  if (fillMethod_ != FillMethod::Horizontal && fillMethod_ != FillMethod::Vertical) {
    AddRadial(mesh, r);
    return;
  }
  const engine::Rect uv = SpriteUv();
  engine::Rect q = r, u = uv;
  if (fillMethod_ == FillMethod::Horizontal) {
    if (fillOrigin_ == 1) {
      q.SetXMin(r.XMax() - r.width * fillAmount_);
      u.SetXMin(uv.XMax() - uv.width * fillAmount_);
    } else {
      q.width = r.width * fillAmount_;
      u.width = uv.width * fillAmount_;
    }
  } else {
    if (fillOrigin_ == 1) {
      q.SetYMin(r.YMax() - r.height * fillAmount_);
      u.SetYMin(uv.YMax() - uv.height * fillAmount_);
    } else {
      q.height = r.height * fillAmount_;
      u.height = uv.height * fillAmount_;
    }
  }
  const engine::Color c = Color();
  UiMeshPart& part = mesh.PartFor(MainTexture());
  mesh.AddQuad(part, {{q.XMin(), q.YMin(), 0}, c, {u.XMin(), u.YMin()}}, {{q.XMin(), q.YMax(), 0}, c, {u.XMin(), u.YMax()}},
               {{q.XMax(), q.YMax(), 0}, c, {u.XMax(), u.YMax()}}, {{q.XMax(), q.YMin(), 0}, c, {u.XMax(), u.YMin()}});
}

// Builds a fan from the centre to points on the rectangle's edge. Angles are in degrees,
// counterclockwise from the right. For Radial360 from the bottom, clockwise, at 0.25 on a square,
// start is -90 and sweep is -90; the bottom left corner at -135 falls inside, so the edge points
// lie at -90, -135 and -180 and make two triangles.
void Image::AddRadial(UiMesh& mesh, const engine::Rect& r) const {
  // The fan's centre, the start direction and the sweep (clockwise is negative), by method and origin.
  engine::Vec2 centre = r.Center();
  float start = 0.0f, range = 360.0f;
  // Wraps an origin of any sign into 0 to 3, as the tables need: -1 becomes 3 and 5 becomes 1.
  const int o = ((fillOrigin_ % 4) + 4) % 4;
  if (fillMethod_ == FillMethod::Radial90) {
    // Directions from a corner into the rectangle, halfway between its two sides. Going clockwise
    // from the bottom left, the sweep starts at 45 + 45 = 90, along the left side, and runs
    // towards 0, along the bottom.
    static constexpr float kDiagonal[4] = {45.0f, -45.0f, -135.0f, 135.0f};
    const engine::Vec2 corners[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    centre = corners[o];
    range = 90.0f;
    start = fillClockwise_ ? kDiagonal[o] + 45.0f : kDiagonal[o] - 45.0f;
  } else if (fillMethod_ == FillMethod::Radial180) {
    // Directions from the middle of a side straight inwards. From the bottom, clockwise, the sweep
    // starts at 180 and passes 90 on its way to 0.
    static constexpr float kInward[4] = {90.0f, 0.0f, -90.0f, 180.0f};
    const engine::Vec2 edges[4] = {{r.Center().x, r.YMin()}, {r.XMin(), r.Center().y}, {r.Center().x, r.YMax()},
                                   {r.XMax(), r.Center().y}};
    centre = edges[o];
    range = 180.0f;
    start = fillClockwise_ ? kInward[o] + 90.0f : kInward[o] - 90.0f;
  } else {
    static constexpr float kOrigin[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    start = kOrigin[o];
  }
  const float sweep = (fillClockwise_ ? -1.0f : 1.0f) * range * fillAmount_;
  // Boundary points at the start, at every corner inside the sweep, and at the end.
  std::vector<float> angles{start};
  const engine::Vec2 corners[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
  std::vector<float> inside;
  for (const engine::Vec2& c : corners) {
    const engine::Vec2 d = c - centre;
    // In Radial90 the centre is itself a corner, which has no direction from itself.
    if (d.SqrMagnitude() < 1e-8f) continue;
    float a = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    // Unwrap into the sweep's direction from the start.
    float rel = a - start;
    // With start -90 and a clockwise sweep of -90, the bottom right corner of a square at -45
    // gives 45, unwrapped to -315. That is beyond the sweep, so the corner is left out.
    if (sweep < 0.0f) {
      while (rel > 0.0f) rel -= 360.0f;
      while (rel <= -360.0f) rel += 360.0f;
      if (rel > sweep) inside.push_back(start + rel);
    } else {
      while (rel < 0.0f) rel += 360.0f;
      while (rel >= 360.0f) rel -= 360.0f;
      if (rel < sweep) inside.push_back(start + rel);
    }
  }
  // The corners were visited in a fixed order; the fan needs them in sweep order or its triangles
  // would overlap.
  std::sort(inside.begin(), inside.end(), [&](float a, float b) { return sweep < 0.0f ? a > b : a < b; });
  for (float a : inside) {
    // A corner lying exactly on the start direction would repeat the first point and add an empty
    // triangle.
    if (a != start) angles.push_back(a);
  }
  angles.push_back(start + sweep);
  const engine::Rect uv = SpriteUv();
  // Texture coordinates follow the point's place in the whole rectangle, so the sprite stays still
  // while the fill uncovers it. A zero side maps to 0 instead of dividing by zero.
  auto toVertex = [&](engine::Vec2 p) {
    const float u = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
    const float v = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
    return UiVertex{{p.x, p.y, 0.0f}, Color(), {uv.x + uv.width * u, uv.y + uv.height * v}};
  };
  UiMeshPart& part = mesh.PartFor(MainTexture());
  const std::uint32_t c = mesh.AddVertex(toVertex(centre));
  std::uint32_t previous = mesh.AddVertex(toVertex(Exit(r, centre, Dir(angles[0]))));
  // Neighbouring triangles share an edge vertex, so n angles give n - 1 triangles.
  for (std::size_t i = 1; i < angles.size(); ++i) {
    const std::uint32_t next = mesh.AddVertex(toVertex(Exit(r, centre, Dir(angles[i]))));
    part.indices.insert(part.indices.end(), {c, previous, next});
    previous = next;
  }
}

}  // namespace ui
