#pragma once
// Position, rotation and scale of a node relative to its parent, and the hierarchy operations.
#include <cstdint>
#include <string>

#include "platform/engine/math/Mat4.h"
#include "platform/engine/math/Quat.h"
#include "platform/engine/math/Vec3.h"
#include "platform/engine/scene/Component.h"

namespace engine {

enum class Space { Self, World };

class Transform : public Cloneable<Transform, Component> {
 public:
  Transform() = default;
  Transform(const Transform&) = default;

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkChanged();
    OnLocalChanged();
  }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) {
    localRotation_ = q;
    MarkChanged();
    OnLocalChanged();
  }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkChanged();
    OnLocalChanged();
  }
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 LossyScale() const;
  void SetPositionAndRotation(Vec3 position, Quat rotation);

  Mat4 LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
  Vec3 TransformPoint(Vec3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
  Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return Quat::Inverse(Rotation()) * d; }
  Vec3 TransformVector(Vec3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }
  Vec3 InverseTransformVector(Vec3 v) const { return WorldToLocalMatrix().MultiplyVector(v); }

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  void Translate(Vec3 delta, Space relativeTo = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
  void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());

  // Null means the root of the scene. A cycle logs an error and is ignored.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* Parent() const;
  Transform* Root() const;
  int ChildCount() const;
  Transform* GetChild(int index) const;
  // "a/b/c": the first child of each name, inactive ones included.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  // Differs from an earlier reading exactly when this transform, its parent link or an ancestor was
  // written since: the largest write stamp along the parent chain (stamps only grow).
  std::uint64_t WorldChangeStamp() const;

 protected:
  // Hooks for the UI layout, which keeps rect values in step with the local position.
  virtual void OnLocalChanged() {}
  virtual void OnParentChanged(bool /*worldPositionStays*/) {}

  Vec3 localPosition_{};
  Quat localRotation_ = Quat::Identity();
  Vec3 localScale_ = Vec3::One();

 private:
  friend class TransformChanges;
  // Not copied: a copy is a new transform with a fresh stamp that nobody watches yet.
  struct ChangeState {
    ChangeState();
    ChangeState(const ChangeState&) : ChangeState() {}
    ChangeState& operator=(const ChangeState&) { return *this; }
    std::uint64_t stamp;
    bool watched = false;   // a consumer of TransformChanges follows this transform or a descendant
    bool recorded = false;  // already in the journal since the last Take
  };
  void MarkChanged();
  ChangeState change_;
};

}  // namespace engine
