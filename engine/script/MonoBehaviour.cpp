/*
 * Ties a behaviour to the Scheduler: starting, stopping and querying routines and invokes all go
 * there, keyed by the behaviour's pointer, and none of that state is kept here. Deactivation ends
 * the routines but leaves the invokes; destruction ends both. At static initialization it also
 * registers handlers that pass application focus and quit on to the behaviours.
 */
#include "engine/script/MonoBehaviour.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

// The scheduler compares raw pointers, so entries left behind could match a later behaviour at the
// same address.
MonoBehaviour::~MonoBehaviour() {
  detail::Scheduler::StopAllOf(this);
  detail::Scheduler::CancelInvoke(this, nullptr);
}

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine could not start: '" + name() + "' is not active");
    return {};
  }
  // An anchor without an object means the behaviour is being destroyed; this refusal logs nothing.
  if (!anchor()->object) return {};
  return Coroutine(detail::Scheduler::Start(std::move(routine), this));
}

void MonoBehaviour::StopCoroutine(Coroutine routine) {
  if (routine) detail::Scheduler::Stop(routine.id());
}

void MonoBehaviour::StopAllCoroutines() { detail::Scheduler::StopAllOf(this); }

bool MonoBehaviour::IsRunning(Coroutine routine) const {
  return routine && detail::Scheduler::IsRunning(routine.id());
}

void MonoBehaviour::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
  // A rate of -1 marks a one-shot: the scheduler repeats only for rates above 0.
  detail::Scheduler::Invoke(this, std::move(name), delaySeconds, -1.0, std::move(fn));
}

void MonoBehaviour::InvokeRepeating(std::string name, float delaySeconds, float rateSeconds,
                                    std::function<void()> fn) {
  // The negated test also refuses NaN, which a plain rateSeconds <= 0 would let through.
  if (!(rateSeconds > 0.f)) {
    Log::Error("InvokeRepeating '" + name + "' needs a repeat rate above 0");
    return;
  }
  detail::Scheduler::Invoke(this, std::move(name), delaySeconds, rateSeconds, std::move(fn));
}

void MonoBehaviour::CancelInvoke(const std::string& name) {
  detail::Scheduler::CancelInvoke(this, &name);
}
void MonoBehaviour::CancelInvoke() { detail::Scheduler::CancelInvoke(this, nullptr); }
bool MonoBehaviour::IsInvoking(const std::string& name) const {
  return detail::Scheduler::IsInvoking(this, &name);
}
bool MonoBehaviour::IsInvoking() const { return detail::Scheduler::IsInvoking(this, nullptr); }

void MonoBehaviour::OnLifecycleDisabled() { StopAllCoroutines(); }

namespace {
// Focus and quit reach every active behaviour before the application's subscribers.
const bool kForwarding = [] {
  Application::SetSystemHandlers(
      [](bool focus) {
        detail::World::Get().ForEachBehaviour([&](Behaviour& b) {
          // Checked at each call, as an earlier callback may have disabled a behaviour in the
          // snapshot. One guard per behaviour lets the rest still be told after a throw.
          if (auto* m = dynamic_cast<MonoBehaviour*>(&b); m && m->isActiveAndEnabled())
            detail::World::Guard("OnApplicationFocus", [&] { m->OnApplicationFocus(focus); });
        });
      },
      [] {
        detail::World::Get().ForEachBehaviour([&](Behaviour& b) {
          if (auto* m = dynamic_cast<MonoBehaviour*>(&b); m && m->isActiveAndEnabled())
            detail::World::Guard("OnApplicationQuit", [&] { m->OnApplicationQuit(); });
        });
      });
  return true;
}();
}  // namespace

}  // namespace engine
