/*
 * Keeps a tree of local poses and derives world poses from it on demand. A local setter stores its
 * value, marks the cached world pose of the subtree stale and then calls OnLocalPoseChanged; the
 * next read that needs the cache goes through UpdateWorld, which asks the parent first. The world
 * setters convert their argument into the parent's space and reuse the local ones. Hierarchy edits
 * use Unlink and LinkTo, which work on the parent's child list or, for a root, on the root list of
 * its scene in World.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

std::unique_ptr<Component> Transform::Clone() const {
  return std::unique_ptr<Component>(new Transform(*this));
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  // Marked before the hook runs, so a subclass that reads the world pose in OnLocalPoseChanged
  // gets the new one.
  MarkWorldDirty();
  OnLocalPoseChanged();
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.normalized();
  MarkWorldDirty();
  OnLocalPoseChanged();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkWorldDirty();
  OnLocalPoseChanged();
}

void Transform::MarkWorldDirty() {
  // Moving a clean parent twice with no world read in its subtree between walks the subtree once;
  // the second call ends here.
  if (worldDirty_) return;
  MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
  worldDirty_ = true;
  inverseDirty_ = true;
  for (Transform* c : children_) c->MarkWorldDirty();
}

// Parents first, so a clean transform always has clean ancestors.
void Transform::UpdateWorld() const {
  if (!worldDirty_) return;
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  // Asking the parent brings it up to date first, recursing up to the root. Scale is a plain
  // product per axis: parent (2,1,1) and local (3,1,1) give (6,1,1).
  if (parent_) {
    world_ = parent_->localToWorldMatrix() * local;
    worldRotation_ = (parent_->rotation() * localRotation_).normalized();
    worldScale_ = Vector3::Scale(parent_->lossyScale(), localScale_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldDirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}
const Matrix4x4& Transform::worldToLocalMatrix() const {
  UpdateWorld();
  // UpdateWorld leaves inverseDirty_ alone, so the inverse is computed on the first request after
  // a change, from a world_ that is already current.
  if (inverseDirty_) {
    inverse_ = world_.inverse();
    inverseDirty_ = false;
  }
  return inverse_;
}

// Needs only the parent's matrix, so this transform's own cache is not refreshed.
Vector3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}
void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  UpdateWorld();
  return worldRotation_;
}
void Transform::SetRotation(Quaternion q) {
  // World rotation is parent * local, so local is inverse(parent) * world.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  SetPosition(p);
  SetRotation(q);
}
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  UpdateWorld();
  return worldScale_;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  return localToWorldMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  return worldToLocalMatrix().MultiplyPoint3x4(p);
}
// Undoes rotation only, so the length is kept; InverseTransformVector goes through the matrix and
// undoes scale too.
Vector3 Transform::InverseTransformDirection(Vector3 d) const {
  return Quaternion::Inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(Vector3 v) const {
  return localToWorldMatrix().MultiplyVector(v);
}
Vector3 Transform::InverseTransformVector(Vector3 v) const {
  return worldToLocalMatrix().MultiplyVector(v);
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  // A Self delta is rotated but not scaled: a step of 3 stays 3 world units even under a parent of
  // scale 2.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
  Quaternion e = Quaternion::Euler(eulers);
  // The side of the product picks the axes: e on the right turns about the transform's own axes, e
  // on the left about the world's.
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * e);
  else
    SetRotation(e * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  Vector3 f = worldPosition - position();
  // Nearer than about 1e-6 units there is no usable direction, so the rotation is left as it was.
  if (f.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(f, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("GetChild(" + std::to_string(index) + ") out of range on '" + name() + "' with " +
               std::to_string(childCount()) + " children");
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  // A leading slash is dropped, not read as "start at the root": the search still begins at this
  // transform.
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // "A//B" fails here, while "A/" still finds A because the loop ends once the rest is empty.
    if (part.empty()) return nullptr;
    const Transform* next = nullptr;
    if (part == "..") {
      next = cur->parent_;
    } else {
      // The first sibling of that name is taken and the search does not go back: with two children
      // A, only the first is searched for B in "A/B".
      for (Transform* c : cur->children_)
        if (c->gameObject()->name() == part) {
          next = c;
          break;
        }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list =
      parent_ ? &parent_->children_ : detail::World::Get().RootList(this);
  // No list means a root whose scene is not loaded; it reports 0, as does a transform that is not
  // in its list.
  if (!list) return 0;
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>* list =
      parent_ ? &parent_->children_ : detail::World::Get().RootList(this);
  if (!list) return;
  auto it = std::find(list->begin(), list->end(), this);
  if (it == list->end()) return;
  list->erase(it);
  // Clamped after the erase, so the index is the final place: moving A to 2 in [A,B,C] leaves
  // [B,C], then gives [B,C,A].
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::Unlink() {
  std::vector<Transform*>* list =
      parent_ ? &parent_->children_ : detail::World::Get().RootList(this);
  if (list) {
    auto it = std::find(list->begin(), list->end(), this);
    if (it != list->end()) list->erase(it);
  }
  // Cleared last, because parent_ decides above which list holds this transform.
  parent_ = nullptr;
}

void Transform::LinkTo(Transform* parent, int index) {
  // Set before the list is looked up: RootList gives null for a transform that has a parent. A new
  // root also needs its sceneHandle_ set by then.
  parent_ = parent;
  MarkWorldDirty();
  std::vector<Transform*>* list = parent ? &parent->children_ : detail::World::Get().RootList(this);
  if (!list) return;
  // A negative or too large index appends; SetParent passes -1 for this.
  if (index < 0 || index > static_cast<int>(list->size())) index = static_cast<int>(list->size());
  list->insert(list->begin() + index, this);
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return true;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Cannot make '" + parent->name() + "' the parent of its own ancestor '" + name() +
               "'");
    return false;
  }
  GameObject* go = gameObject();
  bool wasActive = go->activeInHierarchy();
  // The world pose and the scene handle are read while the old parent is still linked; after
  // Unlink they would describe a root.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  // A root that leaves stays in its scene when it becomes a root again.
  int sceneHandle = root()->gameObject()->sceneHandle_;
  Transform* old = parent_;
  Unlink();
  // A child's own sceneHandle_ is not updated when it is linked, so the handle taken from the old
  // root is the one to use.
  if (!parent) go->sceneHandle_ = sceneHandle;
  LinkTo(parent, -1);
  if (worldPositionStays) {
    if (parent) {
      // The fields are written directly so that OnLocalPoseChanged runs once, after the whole pose
      // is in place.
      localPosition_ = parent->InverseTransformPoint(wp);
      localRotation_ = (Quaternion::Inverse(parent->rotation()) * wr).normalized();
      Vector3 ps = parent->lossyScale();
      // World scale 6 under a parent scale of 2 gives local 3; under a parent scale of 0 the world
      // value is kept, avoiding a division by zero.
      auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
      localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
    MarkWorldDirty();
    OnLocalPoseChanged();
  }
  NotifyParentChanged(old);
  bool nowActive = go->activeInHierarchy();
  // Runs after links and pose are final, since OnEnable and OnDisable callbacks may read both.
  if (wasActive != nowActive) detail::World::Get().HierarchyActiveChanged(go);
  return true;
}

void Transform::NotifyParentChanged(Transform* oldParent) {
  OnParentChanged(oldParent);
  // Handles are gathered before the first callback, because a callback may destroy components or
  // change the tree being walked. Those that died meanwhile are skipped.
  std::vector<Handle<Component>> all;
  std::function<void(Transform*)> walk = [&](Transform* t) {
    for (Component* c : t->gameObject()->GetAllComponents()) all.emplace_back(c);
    for (Transform* ch : t->children_) walk(ch);
  };
  walk(this);
  for (auto& c : all)
    if (c) detail::World::Guard("OnTransformParentChanged", [&] { c->OnTransformParentChanged(); });
}

void Transform::DetachChildren() {
  // A copy, because SetParent removes each child from children_ during the loop.
  std::vector<Transform*> kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace engine
