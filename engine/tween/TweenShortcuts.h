#pragma once
// Tween shortcuts for transforms, and target controls for any scene object. Each shortcut's
// tween is tied to its target (DOKill finds it; it stops once the target is destroyed). A null
// or dead target gives an empty handle and logs a warning.
//
//   engine::DOLocalMoveY(mark, 18.f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
//   engine::DOKill(mark);  // kills every free-standing tween of `mark`
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// World position.
Tween DOMove(const Handle<Transform>& t, Vector3 end, float duration);
Tween DOMoveX(const Handle<Transform>& t, float end, float duration);
Tween DOMoveY(const Handle<Transform>& t, float end, float duration);
Tween DOMoveZ(const Handle<Transform>& t, float end, float duration);
// Local position (the other axes are left as they are at every step, so axis tweens combine).
Tween DOLocalMove(const Handle<Transform>& t, Vector3 end, float duration);
Tween DOLocalMoveX(const Handle<Transform>& t, float end, float duration);
Tween DOLocalMoveY(const Handle<Transform>& t, float end, float duration);
Tween DOLocalMoveZ(const Handle<Transform>& t, float end, float duration);

// Local scale.
Tween DOScale(const Handle<Transform>& t, Vector3 end, float duration);
Tween DOScale(const Handle<Transform>& t, float end, float duration);
Tween DOScaleX(const Handle<Transform>& t, float end, float duration);
Tween DOScaleY(const Handle<Transform>& t, float end, float duration);
Tween DOScaleZ(const Handle<Transform>& t, float end, float duration);

// Rotation in Euler degrees: world (DORotate) or local (DOLocalRotate). With the *AxisAdd
// modes `euler` is an added turn: DOLocalRotate(t, {0, 0, 720}, 0.8f, RotateMode::LocalAxisAdd)
// spins twice about the object's own z axis.
Tween DORotate(const Handle<Transform>& t, Vector3 euler, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(const Handle<Transform>& t, Vector3 euler, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(const Handle<Transform>& t, Quaternion end, float duration);
Tween DOLocalRotateQuaternion(const Handle<Transform>& t, Quaternion end, float duration);

// Punch: from the current value out by `punch` and back, swinging `vibrato` times
// over the duration with the swing shrinking to 0 (elasticity 0..1: how far it swings back
// past the start).
Tween DOPunchScale(const Handle<Transform>& t, Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.f);
Tween DOPunchPosition(const Handle<Transform>& t, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.f);

// Controls of every free-standing tween whose target is `target` (or a component of it, when it
// is a game object). Each returns how many tweens it reached.
int DOKill(const detail::HandleBase& target, bool complete = false);
int DOComplete(const detail::HandleBase& target, bool withCallbacks = false);
int DOPause(const detail::HandleBase& target);
int DOPlay(const detail::HandleBase& target);
int DORestart(const detail::HandleBase& target, bool includeDelay = true);

}  // namespace engine
