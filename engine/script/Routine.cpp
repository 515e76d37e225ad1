/*
 * Keeps started routines, waiting tasks and invokes in two lists and continues those that are due.
 * A co_await on a wait reaches Suspend, which stores the wait and the innermost frame's handle in
 * the chain's run; later passes ask Due and call Resume, which continues that frame. Ended entries
 * are first marked dead, and Compact erases them once no pass is going, so the passes' indices
 * stay valid. A chain cannot be freed while it executes, so a stop is then only a request that
 * Resume carries out.
 */
#include "engine/script/Routine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/script/MonoBehaviour.h"

namespace engine::detail {

// One chain: a root and the routines it awaits share a single run, and `resume` is the innermost
// suspended frame.
struct RoutineRun {
  std::uint64_t id = 0;
  bool isTask = false;
  Routine root;                      // routines
  std::coroutine_handle<> taskRoot;  // tasks (frame frees itself when it ends)
  const MonoBehaviour* behaviour = nullptr;
  std::shared_ptr<Anchor> owner;  // null: no owner
  WaitSpec wait;
  std::coroutine_handle<> resume;
  std::int64_t frame = 0;
  double until = 0.0;
  bool ready = false;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
  bool dead = false;
};

namespace {
// Lets a due time of 1.0 be met by a clock summed from ten steps of 0.1, which reads
// 0.9999999999999999.
constexpr double kEps = 1e-6;

struct InvokeEntry {
  std::shared_ptr<Anchor> owner;
  const MonoBehaviour* behaviour = nullptr;
  std::string name;
  double due = 0.0;
  double rate = -1.0;
  std::function<void()> fn;
  bool dead = false;
};

struct State {
  std::vector<std::unique_ptr<RoutineRun>> runs;
  std::vector<std::unique_ptr<InvokeEntry>> invokes;
  std::uint64_t nextId = 1;
  int depth = 0;  // nesting of passes; compaction only at the outermost
};
State& S() {
  static State* s = new State();  // outlives every object destroyed at exit
  return *s;
}

RoutineRun* FindRun(std::uint64_t id) {
  for (auto& r : S().runs)
    if (r->id == id && !r->dead) return r.get();
  return nullptr;
}

// Marked dead first, so a destructor in the freed frames that stops the same run returns at once.
// Destroying a task's frame runs its promise's destructor, which calls TaskFinished and so wakes a
// waiter even when the task is dropped.
void Dispose(RoutineRun* run) {
  if (run->dead) return;
  run->dead = true;
  if (run->isTask) {
    if (!run->finished && run->taskRoot) {
      auto h = run->taskRoot;
      run->taskRoot = {};
      h.destroy();
    }
  } else {
    Routine r = std::move(run->root);  // frees the frames (and nested ones) here
  }
}

void Compact() {
  if (S().depth > 0) return;
  auto& runs = S().runs;
  runs.erase(std::remove_if(runs.begin(), runs.end(), [](const auto& r) { return r->dead; }),
             runs.end());
  auto& inv = S().invokes;
  inv.erase(std::remove_if(inv.begin(), inv.end(), [](const auto& i) { return i->dead; }),
            inv.end());
}

// Callers raise depth first, so the run stays allocated when the chain stops itself. Clearing
// `resume` beforehand shows afterwards whether a new wait was reached; a routine without one is
// disposed.
void Resume(RoutineRun* run) {
  auto h = run->resume;
  run->resume = {};
  run->ready = false;
  run->wait = WaitSpec{};
  run->wait.kind = WaitKind::Resume;
  run->running = true;
  run->frame = Time::frameCount();
  if (h && !h.done()) h.resume();
  run->running = false;
  if (run->isTask) {
    if (run->finished || run->stopRequested) Dispose(run);
  } else if (run->root.done() || run->stopRequested || !run->resume) {
    Dispose(run);
  }
}

bool OwnerGone(const RoutineRun* run) { return run->owner && !run->owner->object; }

// Time waits need a later frame than the one they began in, even with 0 seconds. A 0.5 second wait
// begun at clock 2.0 gets until = 2.5 and ends in the first later frame that reaches it.
bool Due(RoutineRun* run, bool endOfFrame) {
  const std::int64_t frame = Time::frameCount();
  const WaitSpec& w = run->wait;
  if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
  switch (w.kind) {
    case WaitKind::Resume:
      return true;
    case WaitKind::EndOfFrame:
      return false;
    case WaitKind::NextFrame:
      return frame > run->frame;
    case WaitKind::ScaledSeconds:
      return frame > run->frame && Time::timeAsDouble() + kEps >= run->until;
    case WaitKind::RealSeconds:
      return frame > run->frame && Time::unscaledTimeAsDouble() + kEps >= run->until;
    case WaitKind::Until:
    case WaitKind::While: {
      if (frame <= run->frame) return false;
      bool value = false;
      bool ok = true;
      // Guard swallows the exception, so ok staying false is the sign that the condition threw. A
      // missing predicate counts as true, which ends WaitUntil but keeps WaitWhile waiting.
      World::Guard("wait condition", [&] {
        ok = false;
        value = w.predicate ? w.predicate() : true;
        ok = true;
      });
      if (!ok) {
        run->stopRequested = true;
        return false;
      }
      return w.kind == WaitKind::Until ? value : !value;
    }
    case WaitKind::Task:
      return run->ready;
  }
  return false;
}

void RunPass(bool endOfFrame) {
  ++S().depth;
  // Runs added during the pass lie beyond n and are left for a later one.
  size_t n = S().runs.size();
  for (size_t i = 0; i < n && i < S().runs.size(); ++i) {
    RoutineRun* run = S().runs[i].get();
    if (run->dead || run->running) continue;
    if (OwnerGone(run) || run->stopRequested) {
      Dispose(run);
      continue;
    }
    if (!Due(run, endOfFrame)) {
      if (run->stopRequested) Dispose(run);
      continue;
    }
    Resume(run);
  }
  --S().depth;
  Compact();
}
}  // namespace

// Makes a run only for a task: Start gives a routine's root one, and awaiting hands it down to the
// child.
RoutineRun* EnsureRun(PromiseBase& promise, std::coroutine_handle<> h) {
  if (promise.run) return promise.run;
  auto run = std::make_unique<RoutineRun>();
  run->id = S().nextId++;
  run->isTask = true;
  run->taskRoot = h;
  run->frame = Time::frameCount();
  promise.run = run.get();
  S().runs.push_back(std::move(run));
  return promise.run;
}

RoutineRun* Suspend(PromiseBase& promise, std::coroutine_handle<> h, WaitSpec spec) {
  RoutineRun* run = EnsureRun(promise, h);
  run->resume = h;
  run->frame = Time::frameCount();
  run->ready = false;
  if (spec.kind == WaitKind::ScaledSeconds) run->until = Time::timeAsDouble() + spec.seconds;
  if (spec.kind == WaitKind::RealSeconds) run->until = Time::unscaledTimeAsDouble() + spec.seconds;
  if (spec.owner) run->owner = spec.owner->anchor();
  run->wait = std::move(spec);
  return run;
}

// Must be called while the exception is being handled, since the bare throw rethrows it to read
// its text. The stop request keeps Final from continuing an awaiting parent, so the whole chain
// ends.
void ReportUnhandled(PromiseBase& promise) {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Exception(std::string(promise.isTask ? "task" : "routine") + ": " + what);
  if (promise.run) promise.run->stopRequested = true;
}

bool RunStopped(const RoutineRun* run) { return run && run->stopRequested; }

std::uint64_t RunId(const RoutineRun* run) { return run ? run->id : 0; }

// Called from the promise's destructor, with a null run if the task never needed one. Clearing
// taskRoot keeps Dispose from destroying the frame again; the waiter is only flagged ready and
// resumes in a pass.
void TaskFinished(TaskShared& shared, RoutineRun* run) {
  shared.done = true;
  if (run) {
    run->finished = true;
    run->taskRoot = {};
  }
  if (shared.waiter)
    if (RoutineRun* w = FindRun(shared.waiter)) w->ready = true;
  shared.waiter = 0;
}

std::uint64_t Scheduler::Start(Routine routine, MonoBehaviour* owner) {
  if (!routine.valid() || routine.done()) return 0;
  auto run = std::make_unique<RoutineRun>();
  RoutineRun* raw = run.get();
  raw->id = S().nextId++;
  raw->behaviour = owner;
  if (owner) raw->owner = owner->anchor();
  raw->root = std::move(routine);
  raw->root.handle().promise().run = raw;
  raw->resume = raw->root.handle();
  raw->wait.kind = WaitKind::Resume;
  S().runs.push_back(std::move(run));
  // Copied before Compact, which frees the run if the routine already ended; the caller still gets
  // this id, but IsRunning is false for it.
  std::uint64_t id = raw->id;
  ++S().depth;
  Resume(raw);
  --S().depth;
  Compact();
  return FindRun(id) ? id : id;
}

bool Scheduler::IsRunning(std::uint64_t id) { return FindRun(id) != nullptr; }

void Scheduler::Stop(std::uint64_t id) {
  RoutineRun* run = FindRun(id);
  if (!run) return;
  if (run->running)
    run->stopRequested = true;
  else {
    Dispose(run);
    Compact();
  }
}

void Scheduler::StopAllOf(const MonoBehaviour* owner) {
  if (!owner) return;
  for (size_t i = 0; i < S().runs.size(); ++i) {
    RoutineRun* run = S().runs[i].get();
    if (run->dead || run->isTask || run->behaviour != owner) continue;
    if (run->running)
      run->stopRequested = true;
    else
      Dispose(run);
  }
  Compact();
}

int Scheduler::RunningCount() {
  int n = 0;
  for (auto& r : S().runs)
    if (!r->dead) ++n;
  return n;
}

void Scheduler::Invoke(MonoBehaviour* owner, std::string name, double delay, double rate,
                       std::function<void()> fn) {
  if (!fn) return;
  auto e = std::make_unique<InvokeEntry>();
  e->owner = owner ? owner->anchor() : nullptr;
  e->behaviour = owner;
  e->name = std::move(name);
  e->due = Time::timeAsDouble() + std::max(0.0, delay);
  e->rate = rate;
  e->fn = std::move(fn);
  S().invokes.push_back(std::move(e));
}

void Scheduler::CancelInvoke(const MonoBehaviour* owner, const std::string* name) {
  for (auto& e : S().invokes)
    if (e->behaviour == owner && (!name || e->name == *name)) e->dead = true;
  Compact();
}

bool Scheduler::IsInvoking(const MonoBehaviour* owner, const std::string* name) {
  for (auto& e : S().invokes)
    if (!e->dead && e->behaviour == owner && e->owner && e->owner->object &&
        (!name || e->name == *name))
      return true;
  return false;
}

// With rate 0.5, due 1.0 and the clock at 2.1, the calls are those for 1.0, 1.5 and 2.0, leaving
// due at 2.5. Calls beyond the per-frame limit stay owed to the next frame.
void Scheduler::RunFrame() {
  ++S().depth;
  size_t n = S().invokes.size();
  for (size_t i = 0; i < n && i < S().invokes.size(); ++i) {
    InvokeEntry* e = S().invokes[i].get();
    // A repeating invoke catches up at most this many calls in one frame.
    for (int k = 0; k < 1000; ++k) {
      if (e->dead) break;
      if (e->owner && !e->owner->object) {
        e->dead = true;
        break;
      }
      if (Time::timeAsDouble() + kEps < e->due) break;
      // Rescheduled or marked dead before the call, so a throw cannot make a one-shot run again.
      if (e->rate > 0.0)
        e->due += e->rate;
      else
        e->dead = true;
      auto fn = e->fn;
      World::Guard("Invoke", [&] { fn(); });
    }
  }
  --S().depth;
  RunPass(false);
}

void Scheduler::RunEndOfFrame() { RunPass(true); }

void Scheduler::Reset() {
  // Raised so that destructors run by Dispose cannot erase entries under the loop. Clearing the
  // list alone would leak unfinished tasks, whose frames hang on a bare handle.
  ++S().depth;
  for (size_t i = 0; i < S().runs.size(); ++i) Dispose(S().runs[i].get());
  for (auto& e : S().invokes) e->dead = true;
  --S().depth;
  Compact();
  S().runs.clear();
  S().invokes.clear();
}

}  // namespace engine::detail
