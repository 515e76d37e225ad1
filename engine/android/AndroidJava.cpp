#include "engine/android/AndroidJava.h"

#include <deque>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/script/PlayerLoop.h"

namespace engine {
namespace {

struct Message {
  std::string objectName;
  std::string method;
  std::string text;
  std::int64_t frame = 0;  // frame it was sent in
};

struct State {
  std::map<std::string, std::shared_ptr<JavaClassStandIn>> classes;
  std::vector<AndroidJava::Call> calls;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::deque<Message> queue;
};

State& S() {
  static State state;
  return state;
}

// Offers the message to the object's receivers in turn and stops at the first that returns true,
// so later receivers do not see it.
void Deliver(const Message& m) {
  GameObject* go = GameObject::Find(m.objectName, true);
  if (!go) {
    Log::Warning("[AndroidJava] no scene object '" + m.objectName + "' for a Java message");
    return;
  }
  for (JavaMessageReceiver* r : go->GetComponents<JavaMessageReceiver>())
    if (r->OnJavaMessage(m.method, m.text)) return;
  Log::Warning("[AndroidJava] '" + m.objectName + "' has no method '" + m.method + "'");
}

// Delivers, at the start of each frame, the messages sent before it.
void DeliverDue(float) {
  const std::int64_t now = Time::frameCount();
  // Taken out first: a receiver may send again, for a later frame.
  std::vector<Message> due;
  // Messages are queued in send order, so the check can stop at the first one that is not due. One
  // sent in frame 7 stays while now is 7 and is taken in frame 8.
  while (!S().queue.empty() && S().queue.front().frame < now) {
    due.push_back(std::move(S().queue.front()));
    S().queue.pop_front();
  }
  for (const Message& m : due) Deliver(m);
}

// The static initialiser runs its lambda once per process, so repeated calls add neither a second
// delivery hook nor a second reset handler.
void EnsureHooked() {
  static const bool hooked = [] {
    PlayerLoop::AddSystemHook(Phase::EarlyUpdate, DeliverDue, -100);
    PlayerLoop::AddResetHandler([] {
      S().calls.clear();
      S().queue.clear();
    });
    return true;
  }();
  (void)hooked;
}

}  // namespace

void AndroidJava::RegisterClass(const std::string& className,
                                std::shared_ptr<JavaClassStandIn> cls) {
  EnsureHooked();
  if (cls)
    S().classes[className] = std::move(cls);
  else
    S().classes.erase(className);
}

bool AndroidJava::HasClass(const std::string& className) {
  return S().classes.count(className) != 0;
}

std::optional<JavaObject> AndroidJava::CallStatic(const std::string& className,
                                                  const std::string& method, JavaList args) {
  S().calls.push_back({className, method, args});
  auto it = S().classes.find(className);
  if (it == S().classes.end()) {
    Log::Error("[AndroidJava] ClassNotFoundException: " + className);
    return std::nullopt;
  }
  // Keep the stand-in alive while it runs, even if the call replaces it.
  std::shared_ptr<JavaClassStandIn> cls = it->second;
  std::optional<JavaObject> result = cls->CallStatic(method, args);
  if (!result) Log::Error("[AndroidJava] NoSuchMethodError: " + className + "." + method);
  return result;
}

// Unlike a static call, a field read leaves no entry in Calls().
std::optional<JavaObject> AndroidJava::GetStatic(const std::string& className,
                                                 const std::string& field) {
  auto it = S().classes.find(className);
  if (it == S().classes.end()) {
    Log::Error("[AndroidJava] ClassNotFoundException: " + className);
    return std::nullopt;
  }
  std::optional<JavaObject> result = it->second->GetStatic(field);
  if (!result) Log::Error("[AndroidJava] NoSuchFieldError: " + className + "." + field);
  return result;
}

const std::vector<AndroidJava::Call>& AndroidJava::Calls() { return S().calls; }

std::vector<AndroidJava::Call> AndroidJava::CallsTo(const std::string& className,
                                                    const std::string& method) {
  std::vector<Call> out;
  for (const Call& c : S().calls)
    if (c.className == className && (method.empty() || c.method == method)) out.push_back(c);
  return out;
}

void AndroidJava::ClearCalls() { S().calls.clear(); }

void AndroidJava::SendMessage(std::string objectName, std::string method, std::string text) {
  EnsureHooked();
  S().queue.push_back(
      {std::move(objectName), std::move(method), std::move(text), Time::frameCount()});
}

std::size_t AndroidJava::PendingMessages() { return S().queue.size(); }

RuntimePlatform AndroidJava::platform() { return S().platform; }
void AndroidJava::SetPlatform(RuntimePlatform platform) { S().platform = platform; }

void AndroidJava::Reset() {
  S().classes.clear();
  S().calls.clear();
  S().platform = RuntimePlatform::LinuxPlayer;
  S().queue.clear();
}

}  // namespace engine
