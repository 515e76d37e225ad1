#pragma once
// Waiting routines (C++20 coroutines) resumed by the player loop on the main thread.
//
//   engine::Routine Blink() {
//     co_await WaitForSeconds(1.f);          // scaled time: never ends while time scale is 0
//     co_await NextFrame();                  // the next frame
//     co_await WaitForSecondsRealtime(0.5f); // unscaled time: goes on while paused
//     co_await WaitUntil([&] { return ready; });
//     co_await OtherRoutine();               // runs it to its end, then goes on
//   }
//   StartCoroutine(Blink());                 // on a MonoBehaviour
//
// A Routine runs on a MonoBehaviour: StartCoroutine runs it at once up to its first wait;
// it stops when stopped, when its behaviour's object is deactivated or when the behaviour is
// destroyed (setting `enabled` false does not stop it).
//
// A Task is a fire-and-forget asynchronous method: it starts at once when called and needs no
// behaviour. `co_await Delay(ms, owner)` waits real milliseconds (going on while paused); when
// `owner` has been destroyed by the time the wait ends, the task is dropped without resuming.
// A Task may co_await another Task (resumed in the routine pass after the other ends) and any
// of the waits above.
//
// Order inside a frame (see PlayerLoop.h): in the routine pass after Update, invokes that are due
// run first (in the order they were scheduled), then routines and tasks whose wait is over
// (in the order they were started); WaitForEndOfFrame resumes at the end of the same frame.
// A wait started during a frame is never over before the next frame (WaitForEndOfFrame aside).
// A wait of S seconds ends in the first frame whose clock is at least S past the clock at the
// wait's start.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Object;
class MonoBehaviour;

namespace detail {
struct RoutineRun;

enum class WaitKind {
  Resume,
  NextFrame,
  EndOfFrame,
  ScaledSeconds,
  RealSeconds,
  Until,
  While,
  Task
};

struct WaitSpec {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0.0;
  std::function<bool()> predicate;
  const Object* owner = nullptr;  // tasks: drop when this is gone
};
inline WaitSpec MakeWait(WaitKind kind, double seconds = 0.0, std::function<bool()> pred = {},
                         const Object* owner = nullptr) {
  WaitSpec w;
  w.kind = kind;
  w.seconds = seconds;
  w.predicate = std::move(pred);
  w.owner = owner;
  return w;
}

struct PromiseBase {
  RoutineRun* run = nullptr;
  std::coroutine_handle<> continuation;  // a routine awaiting this one
  bool isTask = false;
};

// Records the wait for the chain that `h` belongs to (making a run for a task at its first
// wait) and returns that run.
RoutineRun* Suspend(PromiseBase& promise, std::coroutine_handle<> h, WaitSpec spec);
RoutineRun* EnsureRun(PromiseBase& promise, std::coroutine_handle<> h);
void ReportUnhandled(PromiseBase& promise);
bool RunStopped(const RoutineRun* run);

struct TaskShared {
  bool done = false;
  std::uint64_t waiter = 0;  // run waiting for this task
};
void TaskFinished(TaskShared& shared, RoutineRun* run);
std::uint64_t RunId(const RoutineRun* run);
}  // namespace detail

class Routine {
 public:
  struct promise_type : detail::PromiseBase {
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation && !detail::RunStopped(p.run)) return p.continuation;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { detail::ReportUnhandled(*this); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  std::coroutine_handle<promise_type> handle() const { return h_; }

  // Awaiting a routine runs it inside the awaiting routine or task.
  struct Awaiter {
    std::coroutine_handle<promise_type> child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
      detail::RoutineRun* run = detail::EnsureRun(parent.promise(), parent);
      child.promise().run = run;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return {h_}; }
  Awaiter operator co_await() const&& noexcept { return {h_}; }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  std::coroutine_handle<promise_type> h_;
};

class Task {
 public:
  struct promise_type : detail::PromiseBase {
    std::shared_ptr<detail::TaskShared> shared = std::make_shared<detail::TaskShared>();
    promise_type() { isTask = true; }
    ~promise_type() { detail::TaskFinished(*shared, run); }
    Task get_return_object() { return Task(shared); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { detail::ReportUnhandled(*this); }
  };

  Task() = default;
  // True once the task has ended (or was dropped).
  bool done() const { return !shared_ || shared_->done; }

  struct Awaiter {
    std::shared_ptr<detail::TaskShared> shared;
    bool await_ready() const noexcept { return !shared || shared->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      detail::RoutineRun* run =
          detail::Suspend(h.promise(), h, detail::MakeWait(detail::WaitKind::Task));
      shared->waiter = detail::RunId(run);
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const noexcept { return {shared_}; }

 private:
  explicit Task(std::shared_ptr<detail::TaskShared> s) : shared_(std::move(s)) {}
  std::shared_ptr<detail::TaskShared> shared_;
};

namespace detail {
struct WaitAwaiter {
  WaitSpec spec;
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Suspend(h.promise(), h, std::move(spec));
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Scaled seconds (stalls while the time scale is 0).
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
  return {detail::MakeWait(detail::WaitKind::ScaledSeconds, seconds)};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return {detail::MakeWait(detail::WaitKind::RealSeconds, seconds)};
}
inline detail::WaitAwaiter NextFrame() { return {detail::MakeWait(detail::WaitKind::NextFrame)}; }
inline detail::WaitAwaiter WaitForEndOfFrame() {
  return {detail::MakeWait(detail::WaitKind::EndOfFrame)};
}
// Checked once per frame from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  return {detail::MakeWait(detail::WaitKind::Until, 0.0, std::move(predicate))};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
  return {detail::MakeWait(detail::WaitKind::While, 0.0, std::move(predicate))};
}
// Real milliseconds; negative counts as 0. With an owner the task is dropped if the owner is
// destroyed before the wait ends.
inline detail::WaitAwaiter Delay(int milliseconds, const Object* owner = nullptr) {
  return {detail::MakeWait(detail::WaitKind::RealSeconds,
                           (milliseconds > 0 ? milliseconds : 0) / 1000.0, {}, owner)};
}

// Identifies a started routine; empty when it could not start.
class Coroutine {
 public:
  Coroutine() = default;
  explicit operator bool() const { return id_ != 0; }
  std::uint64_t id() const { return id_; }
  bool operator==(const Coroutine&) const = default;

 private:
  friend class MonoBehaviour;
  explicit Coroutine(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

namespace detail {
// Scheduler of routines, tasks and invokes (driven by PlayerLoop).
class Scheduler {
 public:
  static std::uint64_t Start(Routine routine, MonoBehaviour* owner);
  static bool IsRunning(std::uint64_t id);
  static void Stop(std::uint64_t id);
  static void StopAllOf(const MonoBehaviour* owner);
  static int RunningCount();

  static void Invoke(MonoBehaviour* owner, std::string name, double delay, double rate,
                     std::function<void()> fn);
  static void CancelInvoke(const MonoBehaviour* owner, const std::string* name);
  static bool IsInvoking(const MonoBehaviour* owner, const std::string* name);

  // Routine pass (after Update) / end-of-frame pass.
  static void RunFrame();
  static void RunEndOfFrame();
  // Drops every routine, task and invoke.
  static void Reset();
};
}  // namespace detail

}  // namespace engine
