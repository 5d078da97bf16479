#pragma once
// A camera: perspective (vertical field of view in degrees) or orthographic (size = half the height),
// near and far planes, the aspect of its target, a clear, a layer mask, a depth (render order) and a
// target (a RenderTarget, or the screen). Enabled cameras render every frame in depth order (ties by
// instance id); a disabled one renders only when Render() is called, at once.
//
// World space is left-handed (+z forward); the view matrix is GL's, looking down −z.
#include <cstdint>
#include <memory>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Mat4.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/scene/Behaviour.h"
#include "platform/render/frame/CameraDrawList.h"
#include "platform/render/scene/ClearMode.h"

namespace render {

class RenderTarget;

class Camera : public engine::Cloneable<Camera, engine::Behaviour> {
 public:
  Camera() = default;
  Camera(const Camera& other);

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float NearClip() const { return near_; }
  void SetNearClip(float distance) { near_ = distance; }
  float FarClip() const { return far_; }
  void SetFarClip(float distance) { far_ = distance; }
  ClearMode Clear() const { return clear_; }
  void SetClear(ClearMode clear) { clear_ = clear; }
  engine::Color Background() const { return background_; }
  void SetBackground(engine::Color color) { background_ = color; }
  std::uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  const std::shared_ptr<RenderTarget>& Target() const { return target_; }
  void SetTarget(std::shared_ptr<RenderTarget> target) { target_ = std::move(target); }
  bool IsMain() const { return isMain_; }
  void SetMain(bool isMain) { isMain_ = isMain; }

  // The first enabled camera marked main, by instance id; null when none.
  static Camera* Main();

  // The target's size (the screen's this frame when there is no target).
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  engine::Mat4 WorldToCameraMatrix() const;
  engine::Mat4 ProjectionMatrix() const;
  engine::Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

  // Screen: pixels of the target from the bottom left; viewport: 0–1. z is the depth in world units in
  // front of the camera, both ways.
  engine::Vec3 WorldToScreen(engine::Vec3 world) const;
  engine::Vec3 WorldToViewport(engine::Vec3 world) const;
  engine::Vec3 ScreenToWorld(engine::Vec3 screen) const;
  engine::Vec3 ViewportToWorld(engine::Vec3 viewport) const;
  // From the near plane through the screen point.
  engine::Ray ScreenPointToRay(engine::Vec2 screen) const;

  // Renders into the target now, whether enabled or not.
  void Render();
  // What this camera drew last (in the render phase or by Render()).
  const CameraDrawList& LastDrawList() const { return last_; }
  void SetLastDrawList(CameraDrawList list) { last_ = std::move(list); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  ClearMode clear_ = ClearMode::Color;
  engine::Color background_{0.19f, 0.3f, 0.47f, 0.0f};
  std::uint32_t cullingMask_ = 0xFFFFFFFFu;
  float depth_ = 0.0f;
  std::shared_ptr<RenderTarget> target_;
  bool isMain_ = false;
  CameraDrawList last_;
};

}  // namespace render
