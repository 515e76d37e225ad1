/*
 * Steers a real camera by the live virtual camera. Each update compares VirtualCamera::Live() with
 * active_, starts, advances or ends a blend, then writes output_ to the transform and to the
 * Camera found on the same object. output_ is kept between updates because the next blend starts
 * from it. Brains enter themselves in a registry, which the late-frame hook walks to update them.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace detail {
void EnsureCameraRigHook();
}

namespace {
std::vector<CameraBrain*>& Registry() {
  static std::vector<CameraBrain*> r;
  return r;
}
// Smoothstep: flat at both ends, so a blend starts and stops gently. A t of 0.25 gives 0.0625 *
// 2.5 = 0.156.
float EaseInOut(float t) {
  t = Mathf::Clamp01(t);
  return t * t * (3.f - 2.f * t);
}
}  // namespace

CameraBrain::CameraBrain() {
  detail::EnsureCameraRigHook();
  Registry().push_back(this);
}

// Blend state is not copied: started_ is false in the copy, so it takes its first virtual camera
// at once.
CameraBrain::CameraBrain(const CameraBrain& other)
    : Cloneable<CameraBrain, Behaviour>(other),
      DefaultBlend(other.DefaultBlend),
      IgnoreTimeScale(other.IgnoreTimeScale) {
  detail::EnsureCameraRigHook();
  Registry().push_back(this);
}

CameraBrain::~CameraBrain() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<CameraBrain*>& CameraBrain::All() { return Registry(); }

Camera* CameraBrain::OutputCamera() const { return GetComponent<Camera>(); }

float CameraBrain::BlendWeight() const {
  if (!blending_ || duration_ <= 0.f) return 1.f;
  float t = elapsed_ / duration_;
  return DefaultBlend.style == CameraBlendDefinition::Style::Linear ? Mathf::Clamp01(t)
                                                                    : EaseInOut(t);
}

void CameraBrain::ManualUpdate(float deltaTime) {
  // A NaN added to elapsed_ would keep the end test false for good, and the blend would never
  // finish.
  if (!std::isfinite(deltaTime) || deltaTime < 0.f) deltaTime = 0.f;
  VirtualCamera* live = VirtualCamera::Live();
  if (!live) {
    // started_ and output_ stay, so the next live camera is blended to from the pose last shown.
    active_.Reset();
    blending_ = false;
    return;
  }
  if (live != active_.Get()) {
    float blend = DefaultBlend.BlendTime();
    if (started_ && blend > 0.f && std::isfinite(blend)) {
      blendStart_ = output_;  // what the camera shows now, mid-blend included
      from_ = active_;
      blending_ = true;
      elapsed_ = 0.f;
      duration_ = blend;
    } else {
      blending_ = false;
    }
    active_ = live;
  } else if (blending_) {
    elapsed_ += deltaTime;
    if (elapsed_ >= duration_) blending_ = false;
  }
  started_ = true;
  // Read anew on each update, so a blend runs from a frozen start towards a target that may still
  // be moving.
  CameraState target = live->State();
  output_ = blending_ ? CameraState::Lerp(blendStart_, target, BlendWeight()) : target;
  if (!blending_) from_.Reset();
  Apply(output_);
}

void CameraBrain::Apply(const CameraState& s) {
  Transform* t = transform();
  t->SetPositionAndRotation(s.position, s.rotation);
  if (Camera* cam = OutputCamera()) {
    cam->fieldOfView = s.lens.FieldOfView;
    cam->orthographicSize = s.lens.OrthographicSize;
    cam->nearClipPlane = s.lens.NearClipPlane;
    cam->farClipPlane = s.lens.FarClipPlane;
  }
}

}  // namespace engine
