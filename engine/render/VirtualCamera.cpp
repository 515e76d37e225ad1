/*
 * Runs the camera step late in each frame and decides which virtual camera is live. The first
 * virtual camera or brain constructed installs the hook. It first lets eligible virtual cameras
 * follow and aim, then updates the active brains, which read those poses through Live() and
 * State(); in the reverse order they would show the previous frame's poses. Ties in priority are
 * settled by activation_, a stamp taken from a shared counter on enabling.
 */
#include "engine/render/VirtualCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/CameraBrain.h"
#include "engine/scene/GameObject.h"
#include "engine/script/PlayerLoop.h"

namespace engine {

namespace {
std::vector<VirtualCamera*>& Registry() {
  static std::vector<VirtualCamera*> r;
  return r;
}
std::uint64_t& ActivationCounter() {
  static std::uint64_t n = 0;
  return n;
}
}  // namespace

namespace detail {
// Late in the frame: virtual cameras follow their targets, then brains move their cameras.
void UpdateCameraRigs(float) {
  // Works on a copy of the registry, which changes whenever a virtual camera is built or
  // destroyed; the handles let the loop skip one that has gone meanwhile.
  std::vector<Handle<VirtualCamera>> vcams;
  for (VirtualCamera* v : Registry()) vcams.emplace_back(v);
  for (auto& h : vcams)
    if (h && h->IsEligible()) h->UpdateCameraState();
  ForEachActive(CameraBrain::All(), [](CameraBrain& b) {
    b.ManualUpdate(b.IgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
  });
}

void EnsureCameraRigHook() {
  // Both classes call this from every constructor; without the flag the rigs would update several
  // times a frame.
  static bool added = false;
  if (added) return;
  added = true;
  PlayerLoop::AddSystemHook(Phase::LateUpdate, UpdateCameraRigs, 1000);
}
}  // namespace detail

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  CameraState s;
  s.position = Vector3::Lerp(a.position, b.position, t);
  s.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
  s.lens.FieldOfView = Mathf::Lerp(a.lens.FieldOfView, b.lens.FieldOfView, t);
  s.lens.OrthographicSize = Mathf::Lerp(a.lens.OrthographicSize, b.lens.OrthographicSize, t);
  s.lens.NearClipPlane = Mathf::Lerp(a.lens.NearClipPlane, b.lens.NearClipPlane, t);
  s.lens.FarClipPlane = Mathf::Lerp(a.lens.FarClipPlane, b.lens.FarClipPlane, t);
  return s;
}

VirtualCamera::VirtualCamera() {
  detail::EnsureCameraRigHook();
  Registry().push_back(this);
}

// activation_ is not copied: it stays 0 until OnEnable gives the copy a stamp of its own.
VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : Cloneable<VirtualCamera, Behaviour>(other),
      Priority(other.Priority),
      Follow(other.Follow),
      LookAt(other.LookAt),
      FollowOffset(other.FollowOffset),
      Lens(other.Lens) {
  detail::EnsureCameraRigHook();
  Registry().push_back(this);
}

VirtualCamera::~VirtualCamera() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<VirtualCamera*>& VirtualCamera::All() { return Registry(); }

// Stamps start at 1 and grow, so enabling a camera again puts it ahead of others with equal
// priority.
void VirtualCamera::OnEnable() { activation_ = ++ActivationCounter(); }

bool VirtualCamera::IsEligible() const { return gameObject() && isActiveAndEnabled(); }

CameraState VirtualCamera::State() const {
  CameraState s;
  s.position = transform()->position();
  s.rotation = transform()->rotation();
  s.lens = Lens;
  return s;
}

void VirtualCamera::UpdateCameraState() {
  Transform* t = transform();
  // Moves before aiming, since the direction to LookAt must be measured from the new position.
  if (Transform* f = Follow.Get()) t->SetPosition(f->position() + FollowOffset);
  if (Transform* l = LookAt.Get()) {
    Vector3 d = l->position() - t->position();
    // Within a millionth of a unit of the target there is no usable direction, so the rotation is
    // kept.
    if (d.sqrMagnitude() > 1e-12f) t->SetRotation(Quaternion::LookRotation(d));
  }
}

bool VirtualCamera::IsLive() const {
  for (CameraBrain* b : CameraBrain::All())
    if (b->ActiveVirtualCamera() == this || b->BlendFrom() == this) return true;
  return false;
}

VirtualCamera* VirtualCamera::Live() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : Registry()) {
    if (!v->IsEligible()) continue;
    // With priority and stamp of (10, 3), (10, 5) and (8, 9), the second wins: the stamp counts
    // only between equal priorities.
    if (!best || v->Priority > best->Priority ||
        (v->Priority == best->Priority && v->activation_ > best->activation_))
      best = v;
  }
  return best;
}

}  // namespace engine
