/*
 * Turns a transform and lens settings into view and projection matrices, and converts points
 * between world, viewport (0 to 1) and screen pixels. The third component of a viewport or screen
 * point is the distance ahead of the camera, positive in front. Pixel sizes come from the render
 * target if there is one, else from the world's screen. Enabling a camera adds it to its world and
 * disabling removes it, and Main looks only among the enabled ones.
 */
#include "platform/render/scene/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/frame/RenderWorld.h"
#include "platform/render/texture/RenderTarget.h"

namespace render {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

// last_ is not copied, so the result of the source's last Render stays behind.
Camera::Camera(const Camera& other)
    : Cloneable(other),
      orthographic_(other.orthographic_),
      fieldOfView_(other.fieldOfView_),
      orthographicSize_(other.orthographicSize_),
      near_(other.near_),
      far_(other.far_),
      clear_(other.clear_),
      background_(other.background_),
      cullingMask_(other.cullingMask_),
      depth_(other.depth_),
      target_(other.target_),
      isMain_(other.isMain_) {}

Camera* Camera::Main() {
  RenderWorld* world = RenderWorld::CurrentOrNull();
  if (world == nullptr) return nullptr;
  // Several cameras can carry the flag, since a copy keeps it; the first in the list wins.
  for (Camera* c : world->EnabledCameras()) {
    if (c->IsMain()) return c;
  }
  return nullptr;
}

int Camera::PixelWidth() const {
  if (target_ != nullptr) return target_->Width();
  RenderWorld* world = RenderWorld::CurrentOrNull();
  // At least 1, so a screen without size does not make Aspect divide by zero.
  return world != nullptr ? std::max(1, world->ScreenSize().x) : 1;
}

int Camera::PixelHeight() const {
  if (target_ != nullptr) return target_->Height();
  RenderWorld* world = RenderWorld::CurrentOrNull();
  return world != nullptr ? std::max(1, world->ScreenSize().y) : 1;
}

float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Mat4 Camera::WorldToCameraMatrix() const {
  // Position and rotation only: a scaled camera node does not scale what it sees.
  const engine::Transform& t = GetTransform();
  const Mat4 cameraToWorld = Mat4::TRS(t.Position(), t.Rotation(), Vec3::One());
  // Flips z because the projection expects the view along -z: a point 5 ahead gets eye z = -5 and,
  // in perspective, w = 5.
  return Mat4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  const float depth = far_ - near_;
  Mat4 p = Mat4::Zero();
  if (orthographic_) {
    // orthographicSize_ is half the visible height: size 5 at aspect 2 shows 10 units by 20.
    p.Set(0, 0, 1.0f / (orthographicSize_ * aspect));
    p.Set(1, 1, 1.0f / orthographicSize_);
    p.Set(2, 2, -2.0f / depth);
    p.Set(2, 3, -(far_ + near_) / depth);
    p.Set(3, 3, 1.0f);
  } else {
    const float f = 1.0f / std::tan(fieldOfView_ * engine::Mathf::Deg2Rad * 0.5f);
    p.Set(0, 0, f / aspect);
    p.Set(1, 1, f);
    // Maps near to -1 and far to 1 after the division by w. With near 1 and far 3 the terms are -2
    // and -3: z = -1 gives -1 / 1, z = -3 gives 3 / 3.
    p.Set(2, 2, -(far_ + near_) / depth);
    p.Set(2, 3, -2.0f * far_ * near_ / depth);
    p.Set(3, 2, -1.0f);
  }
  return p;
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
  const Vec4 eye = WorldToCameraMatrix() * Vec4(world.x, world.y, world.z, 1.0f);
  const Vec4 clip = ProjectionMatrix() * eye;
  const float w = clip.w != 0.0f ? clip.w : 1e-20f;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Vec3 v = WorldToViewport(world);
  return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
  const float nx = viewport.x * 2.0f - 1.0f;
  const float ny = viewport.y * 2.0f - 1.0f;
  Vec3 local;
  if (orthographic_) {
    local = Vec3(nx * orthographicSize_ * Aspect(), ny * orthographicSize_, viewport.z);
  } else {
    // At distance z half the view height is z times this. With 90 degrees and aspect 1, viewport
    // (1, 0.5, 4) becomes local (4, 0, 4).
    const float tanHalf = std::tan(fieldOfView_ * engine::Mathf::Deg2Rad * 0.5f);
    local = Vec3(nx * tanHalf * Aspect() * viewport.z, ny * tanHalf * viewport.z, viewport.z);
  }
  const engine::Transform& t = GetTransform();
  return t.Position() + t.Rotation() * local;
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
  return ViewportToWorld({screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z});
}

engine::Ray Camera::ScreenPointToRay(engine::Vec2 screen) const {
  // Starts on the near plane, so nothing closer than near_ is hit. Orthographic rays are parallel,
  // while perspective rays fan out from the camera's position.
  const Vec3 origin = ScreenToWorld({screen.x, screen.y, near_});
  if (orthographic_) return {origin, GetTransform().Forward()};
  return {origin, origin - GetTransform().Position()};
}

void Camera::Render() { last_ = RenderWorld::For(*this).RenderCamera(*this); }

void Camera::OnEnable() { RenderWorld::For(*this).Add(*this); }

void Camera::OnDisable() { RenderWorld::For(*this).Remove(*this); }

}  // namespace render
