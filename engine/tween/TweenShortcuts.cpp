/*
 * Builds transform tweens by pairing a getter and a setter for one property and handing both to
 * DOTween::To. Each transform shortcut first checks the handle and returns an empty Tween if the
 * transform is gone, so chained settings do nothing. The lambdas hold their own copy of the handle
 * and test it again on each call, since the transform can be destroyed while the tween lives.
 * Move, scale and rotate tweens run the property itself to an end value, while axis-add rotations
 * and punches run an offset or a progress and add it to a start value stored by the getter. The
 * functions at the end forward to DOTween to control tweens by target.
 */
#include "engine/tween/TweenShortcuts.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/DOTween.h"

namespace engine {
namespace {

using TH = Handle<Transform>;

bool Live(const TH& t, const char* what) {
  if (t) return true;
  Log::Warning(std::string("tween: ") + what + " on a transform that is gone");
  return false;
}

// The lambdas are wrapped in std::function here so that T is fixed for DOTween::To. SetTarget is
// what lets DOKill and the other by-target calls find the tween.
template <class T, class G, class S>
Tween Tie(const TH& t, G getter, S setter, T end, float duration) {
  return DOTween::To(std::function<T()>(std::move(getter)),
                     std::function<void(T)>(std::move(setter)), end, duration)
      .SetTarget(t);
}

// One axis of a vector property; the other axes are read fresh at every step.
template <class Get, class Set>
Tween Axis(const TH& t, int axis, float end, float duration, Get get, Set set) {
  return Tie<float>(
      t, [t, axis, get] { return t ? (t.Get()->*get)()[axis] : 0.f; },
      [t, axis, get, set](float v) {
        if (!t) return;
        // Reading the whole vector again lets tweens on different axes run together: while DOMoveY
        // changes y, DOMoveX writes back the y it has just read. A vector remembered from the
        // start would undo the other tween's work.
        Vector3 p = (t.Get()->*get)();
        p[axis] = v;
        (t.Get()->*set)(p);
      },
      end, duration);
}

// `local` picks the getter and setter pair once, so each mode below works for both world and local
// rotation.
Tween Rotate(const TH& t, Vector3 euler, float duration, RotateMode mode, bool local) {
  using QGet = Quaternion (Transform::*)() const;
  using QSet = void (Transform::*)(Quaternion);
  const QGet get = local ? &Transform::localRotation : &Transform::rotation;
  const QSet set = local ? &Transform::SetLocalRotation : &Transform::SetRotation;
  switch (mode) {
    case RotateMode::Fast:
      // The end is turned into a quaternion up front, which loses whole turns: (0, 0, 720) is the
      // same orientation as no turn at all.
      return Tie<Quaternion>(
          t, [t, get] { return t ? (t.Get()->*get)() : Quaternion::identity(); },
          [t, set](Quaternion q) {
            if (t) (t.Get()->*set)(q);
          },
          Quaternion::Euler(euler), duration);
    case RotateMode::FastBeyond360:
      // Here the three angles are interpolated and only the result becomes a quaternion, so whole
      // turns survive: from 0 to 720 the halfway value is 360.
      return Tie<Vector3>(
          t, [t, get] { return t ? (t.Get()->*get)().eulerAngles() : Vector3::zero(); },
          [t, set](Vector3 e) {
            if (t) (t.Get()->*set)(Quaternion::Euler(e));
          },
          euler, duration);
    case RotateMode::WorldAxisAdd:
    case RotateMode::LocalAxisAdd: {
      // The tweened value is the turn added so far; the start rotation is read when the tween
      // starts (the getter runs exactly then).
      auto start = std::make_shared<Quaternion>();
      // The order of the product picks the axes: `start * turn` turns about the object's own axes,
      // `turn * start` about the outer ones. With the local accessors the outer axes are the
      // parent's.
      const bool own = mode == RotateMode::LocalAxisAdd;
      return Tie<Vector3>(
          t,
          [t, get, start] {
            // Getter and setter are separate objects, so the start rotation sits behind a
            // shared_ptr for the setter to see what was stored here.
            if (t) *start = (t.Get()->*get)();
            return Vector3::zero();
          },
          [t, set, start, own](Vector3 e) {
            if (!t) return;
            // The turn is applied to the stored start, not to the current rotation, so steps don't
            // pile up: for (0, 90, 0) the half-way value is the start turned by 45 degrees.
            const Quaternion turn = Quaternion::Euler(e);
            (t.Get()->*set)(own ? *start * turn : turn * *start);
          },
          euler, duration);
    }
  }
  // Reached only for a mode value outside the enum.
  return {};
}

// The tweened value is a progress p from 0 to 1, and the offset is punch * sin(p * swings * pi) *
// (1 - p). With vibrato 2 and elasticity 0.5, p = 0.25 gives 0.75 of the punch and p = 0.75 gives
// -0.125 of it. The ease is set to Linear so that the default ease doesn't distort the swings.
Tween Punch(const TH& t, Vector3 punch, float duration, int vibrato, float elasticity, bool scale) {
  auto start = std::make_shared<Vector3>();
  // Each swing is half a sine wave. Zero would make the sine 0 throughout and nothing would move,
  // so 1 is the least.
  const float swings = static_cast<float>(vibrato < 1 ? 1 : vibrato);
  // Scales the swings against the punch direction: 0 removes them, 1 keeps them in full. A value
  // that isn't finite counts as 1.
  const float back = std::isfinite(elasticity) ? std::fmax(0.f, std::fmin(1.f, elasticity)) : 1.f;
  return Tie<float>(
             t,
             [t, start, scale] {
               // Stored when the tween starts, not when it is made. A punch that starts during
               // another takes the displaced value as its rest value.
               if (t) *start = scale ? t->localScale() : t->localPosition();
               return 0.f;
             },
             [t, start, punch, swings, back, scale](float p) {
               if (!t) return;
               float s = std::sin(p * swings * 3.14159265f);
               if (s < 0.f) s *= back;
               // The factor (1 - p) shrinks the swings and reaches 0 at p = 1, so the last step
               // writes the start value itself.
               const Vector3 v = *start + punch * (s * (1.f - p));
               if (scale) {
                 t->SetLocalScale(v);
               } else {
                 t->SetLocalPosition(v);
               }
             },
             1.f, duration)
      .SetEase(Ease::Linear);
}

}  // namespace

// Writes the world position at each step, so a parent that moves meanwhile doesn't carry the
// transform along.
Tween DOMove(const TH& t, Vector3 end, float duration) {
  if (!Live(t, "DOMove")) return {};
  return Tie<Vector3>(
      t, [t] { return t ? t->position() : Vector3::zero(); },
      [t](Vector3 v) {
        if (t) t->SetPosition(v);
      },
      end, duration);
}
// Only world x is driven; y and z stay free for other tweens or for game code.
Tween DOMoveX(const TH& t, float end, float duration) {
  if (!Live(t, "DOMoveX")) return {};
  return Axis(t, 0, end, duration, &Transform::position, &Transform::SetPosition);
}
Tween DOMoveY(const TH& t, float end, float duration) {
  if (!Live(t, "DOMoveY")) return {};
  return Axis(t, 1, end, duration, &Transform::position, &Transform::SetPosition);
}
Tween DOMoveZ(const TH& t, float end, float duration) {
  if (!Live(t, "DOMoveZ")) return {};
  return Axis(t, 2, end, duration, &Transform::position, &Transform::SetPosition);
}

// Works in the parent's space, so the transform still follows its parent while it moves.
Tween DOLocalMove(const TH& t, Vector3 end, float duration) {
  if (!Live(t, "DOLocalMove")) return {};
  return Tie<Vector3>(
      t, [t] { return t ? t->localPosition() : Vector3::zero(); },
      [t](Vector3 v) {
        if (t) t->SetLocalPosition(v);
      },
      end, duration);
}
Tween DOLocalMoveX(const TH& t, float end, float duration) {
  if (!Live(t, "DOLocalMoveX")) return {};
  return Axis(t, 0, end, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tween DOLocalMoveY(const TH& t, float end, float duration) {
  if (!Live(t, "DOLocalMoveY")) return {};
  return Axis(t, 1, end, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}
Tween DOLocalMoveZ(const TH& t, float end, float duration) {
  if (!Live(t, "DOLocalMoveZ")) return {};
  return Axis(t, 2, end, duration, &Transform::localPosition, &Transform::SetLocalPosition);
}

Tween DOScale(const TH& t, Vector3 end, float duration) {
  if (!Live(t, "DOScale")) return {};
  // The fallback for a transform that is gone is one, the neutral scale, where positions use zero.
  return Tie<Vector3>(
      t, [t] { return t ? t->localScale() : Vector3::one(); },
      [t](Vector3 v) {
        if (t) t->SetLocalScale(v);
      },
      end, duration);
}
// All three axes end at the same value but start from their own: (1, 2, 1) to 3 ends at (3, 3, 3).
// The handle check is left to the overload, so a dead transform is warned about once.
Tween DOScale(const TH& t, float end, float duration) {
  return DOScale(t, Vector3{end, end, end}, duration);
}
Tween DOScaleX(const TH& t, float end, float duration) {
  if (!Live(t, "DOScaleX")) return {};
  return Axis(t, 0, end, duration, &Transform::localScale, &Transform::SetLocalScale);
}
Tween DOScaleY(const TH& t, float end, float duration) {
  if (!Live(t, "DOScaleY")) return {};
  return Axis(t, 1, end, duration, &Transform::localScale, &Transform::SetLocalScale);
}
Tween DOScaleZ(const TH& t, float end, float duration) {
  if (!Live(t, "DOScaleZ")) return {};
  return Axis(t, 2, end, duration, &Transform::localScale, &Transform::SetLocalScale);
}

// `euler` is an end rotation in the Fast modes and an amount to add in the AxisAdd modes.
Tween DORotate(const TH& t, Vector3 euler, float duration, RotateMode mode) {
  if (!Live(t, "DORotate")) return {};
  return Rotate(t, euler, duration, mode, false);
}
Tween DOLocalRotate(const TH& t, Vector3 euler, float duration, RotateMode mode) {
  if (!Live(t, "DOLocalRotate")) return {};
  return Rotate(t, euler, duration, mode, true);
}
// Takes the end orientation as it is, like RotateMode::Fast without the conversion from Euler
// angles.
Tween DORotateQuaternion(const TH& t, Quaternion end, float duration) {
  if (!Live(t, "DORotateQuaternion")) return {};
  return Tie<Quaternion>(
      t, [t] { return t ? t->rotation() : Quaternion::identity(); },
      [t](Quaternion q) {
        if (t) t->SetRotation(q);
      },
      end, duration);
}
Tween DOLocalRotateQuaternion(const TH& t, Quaternion end, float duration) {
  if (!Live(t, "DOLocalRotateQuaternion")) return {};
  return Tie<Quaternion>(
      t, [t] { return t ? t->localRotation() : Quaternion::identity(); },
      [t](Quaternion q) {
        if (t) t->SetLocalRotation(q);
      },
      end, duration);
}

// `punch` is an offset from the current scale, and the damping keeps the peak below it: from scale
// 1 with punch 0.2 and vibrato 1, the halfway value is 1 + 0.2 * 0.5 = 1.1. It ends at the scale
// it started from.
Tween DOPunchScale(const TH& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!Live(t, "DOPunchScale")) return {};
  return Punch(t, punch, duration, vibrato, elasticity, true);
}
// Swings the local position, so the shake rides along with a moving parent. Don't run it beside a
// DOLocalMove on the same transform: both write the whole vector at each step and the later write
// wins.
Tween DOPunchPosition(const TH& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!Live(t, "DOPunchPosition")) return {};
  return Punch(t, punch, duration, vibrato, elasticity, false);
}

// Reaches each tween tied to the target, whatever property it drives, so killing a move this way
// also kills a scale on the same transform. To stop just one, keep its handle.
int DOKill(const detail::HandleBase& target, bool complete) {
  return DOTween::Kill(target, complete);
}
int DOComplete(const detail::HandleBase& target, bool withCallbacks) {
  return DOTween::Complete(target, withCallbacks);
}
int DOPause(const detail::HandleBase& target) { return DOTween::Pause(target); }
int DOPlay(const detail::HandleBase& target) { return DOTween::Play(target); }
int DORestart(const detail::HandleBase& target, bool includeDelay) {
  return DOTween::Restart(target, includeDelay);
}

}  // namespace engine
