#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
// Every GameObject has exactly one Transform (a subclass such as a UI rect transform may take
// its place: GameObject::AddComponent<Sub>() swaps it in, keeping pose and hierarchy).
// Subclasses are notified through OnParentChanged.
// The world pose (matrix, its inverse, rotation and scale) is kept once computed and computed
// again only after the local pose of this transform or of an ancestor, or the parent, changed.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // World scale, ignoring skew from rotated parents.
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

  const Matrix4x4& localToWorldMatrix() const;
  const Matrix4x4& worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const;
  Vector3 TransformVector(Vector3 v) const;
  Vector3 InverseTransformVector(Vector3 v) const;

  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform* target, Vector3 worldUp = Vector3::up());

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, else keeps the local values. A parent that is
  // this transform or one of its descendants is refused with an error (false).
  bool SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  // Null (and an error) when out of range.
  Transform* GetChild(int index) const;
  // Child by name, or by a path of names separated by '/' relative to this transform
  // ("Panel/Button"). Searches inactive children too. Null when missing.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();
  const std::vector<Transform*>& children() const { return children_; }

  // Copies only the local pose; the engine places the copy in the hierarchy.
  std::unique_ptr<Component> Clone() const override;

 protected:
  Transform(const Transform& other);
  // After the parent changed (oldParent may be null).
  virtual void OnParentChanged(Transform* oldParent) { (void)oldParent; }
  // After the local pose changed (used by subclasses that cache layout).
  virtual void OnLocalPoseChanged() {}

 private:
  friend class GameObject;
  friend class detail::World;
  void NotifyParentChanged(Transform* oldParent);
  void Unlink();
  void LinkTo(Transform* parent, int index);
  // The world pose of this transform and of every descendant is to be computed again. A dirty
  // transform's descendants are all dirty, so the walk stops at one already dirty.
  void MarkWorldDirty();
  // The same, also when this transform is already dirty (its children may not be: they were
  // moved under it).
  void MarkSubtreeDirty();
  void UpdateWorld() const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  // The world pose, valid while worldDirty_ is false; the inverse while inverseDirty_ is false.
  mutable Matrix4x4 world_;
  mutable Matrix4x4 inverse_;
  mutable Quaternion worldRotation_;
  mutable Vector3 worldScale_ = Vector3::one();
  mutable bool worldDirty_ = true;
  mutable bool inverseDirty_ = true;
};

}  // namespace engine
