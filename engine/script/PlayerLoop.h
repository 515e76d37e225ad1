#pragma once
// One frame of the engine, and the hook registry other modules use to take part in it.
//
// Step(realDelta) runs, in order:
//   1. Time advances (Time::Advance)
//   2. Phase::EarlyUpdate hooks          (input)
//   3. Start of behaviours that have not started; then each physics step the frame owes
//      (Time.h): FixedUpdate of started behaviours, then Phase::FixedUpdate hooks; then Update
//      of started behaviours
//   4. Phase::Update hooks
//   5. routine pass: due invokes, then due routines and tasks (Routine.h)
//   6. Phase::Animation hooks            (animators)
//   7. Phase::Tweens hooks               (tweens)
//   8. LateUpdate of behaviours, then Phase::LateUpdate hooks
//   9. end of frame: WaitForEndOfFrame routines, Phase::EndOfFrame hooks, delayed destroys that
//      are due and pending destroys take effect, pending scene loads
//  10. Phase::PostFrame hooks            (objects destroyed this frame are gone)
// Hooks get Time::deltaTime() (scaled; the step's time in FixedUpdate); read Time for the
// unscaled delta. Within a phase hooks
// run by `order` (lower first), then in the order they were added. A hook added during a phase
// runs from the next frame; a removed one never runs again.
//
// Behaviours run in the order they were created; one created during a frame gets Start and
// Update from the next frame on. A callback or hook that throws is reported as
// LogType::Exception and the frame goes on.
#include <cstdint>
#include <functional>

namespace engine {

enum class Phase {
  EarlyUpdate,
  FixedUpdate,
  Update,
  Animation,
  Tweens,
  LateUpdate,
  EndOfFrame,
  PostFrame
};

using HookId = std::uint64_t;
using FrameHook = std::function<void(float deltaTime)>;

class PlayerLoop {
 public:
  // Cleared by Reset(): for game code and tests.
  static HookId AddHook(Phase phase, FrameHook hook, int order = 0);
  // Kept across Reset(): for engine modules that register once.
  static HookId AddSystemHook(Phase phase, FrameHook hook, int order = 0);
  static bool RemoveHook(HookId id);
  // Called at every Reset() (after the scene is cleared), in the order added; kept across it.
  static HookId AddResetHandler(std::function<void()> handler);
  static bool RemoveResetHandler(HookId id);

  static void Step(float realDeltaSeconds);
  // True while Step() runs.
  static bool inFrame();
  static Phase currentPhase();

  // A fresh engine: every object destroyed (OnDisable/OnDestroy run), routines, tasks and
  // invokes dropped, Time reset, Random reseeded with its default, Application events and
  // links cleared, templates and scene builders cleared, hooks from AddHook removed; then the
  // reset handlers run.
  static void Reset();
};

}  // namespace engine
