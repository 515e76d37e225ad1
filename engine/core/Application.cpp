/*
 * Holds the application's paths, its focus and quit flags, and one mixed list of subscribers to
 * focus, quit and log events. Raising an event copies the matching subscribers under the lock,
 * then calls them from the copy after Snapshot() has released it. For focus and quit the flag
 * changes first, then the system handler runs, then the subscribers.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

namespace engine {
namespace {
enum class Kind { Focus, Quit, Log };

struct Sub {
  EventToken token;
  Kind kind;
  Application::FocusHandler focus;
  Application::QuitHandler quit;
  Application::LogHandler log;
  bool removed = false;
};

struct State {
  std::string dataPath;
  std::string persistentDataPath;
  bool focused = true;
  bool quitting = false;
  bool quitRequested = false;
  // Starts at 1 because the Add functions return 0 for an empty handler.
  EventToken next = 1;
  std::vector<std::shared_ptr<Sub>> subs;
  std::vector<std::string> urls;
  Application::OpenURLHandler urlHandler;
  Application::FocusHandler systemFocus;
  Application::QuitHandler systemQuit;
  // Taken when State is first built, so the first call into Application or Log has to come from
  // the main thread; RaiseLogMessage() compares against this id.
  std::thread::id mainThread = std::this_thread::get_id();
};
State& S() {
  static State* s = new State();  // kept to the very end: logging during exit is fine
  return *s;
}
// Recursive, so a thread already holding it can lock again. Never deleted, like State, so it can
// still be locked during exit.
std::recursive_mutex& M() {
  static std::recursive_mutex* m = new std::recursive_mutex();
  return *m;
}
// True while this thread runs log handlers. Without it a handler that logs would call itself
// without end.
thread_local bool tInLogHandler = false;

// The token is given and the entry appended under one lock, so the list stays in token order.
EventToken Add(std::shared_ptr<Sub> sub) {
  std::lock_guard lock(M());
  sub->token = S().next++;
  S().subs.push_back(sub);
  return sub->token;
}

// Snapshot so that handlers may subscribe and unsubscribe while an event is delivered.
std::vector<std::shared_ptr<Sub>> Snapshot(Kind kind) {
  std::lock_guard lock(M());
  std::vector<std::shared_ptr<Sub>> out;
  for (auto& s : S().subs)
    if (s->kind == kind && !s->removed) out.push_back(s);
  return out;
}
}  // namespace

const std::string& Application::dataPath() { return S().dataPath; }
const std::string& Application::persistentDataPath() { return S().persistentDataPath; }
void Application::SetDataPath(std::string path) { S().dataPath = std::move(path); }
void Application::SetPersistentDataPath(std::string path) {
  S().persistentDataPath = std::move(path);
}

bool Application::isFocused() { return S().focused; }
bool Application::isPlaying() { return !S().quitting; }
bool Application::isQuitting() { return S().quitting; }
bool Application::quitRequested() { return S().quitRequested; }

EventToken Application::AddFocusChanged(FocusHandler handler) {
  if (!handler) return 0;
  auto s = std::make_shared<Sub>();
  s->kind = Kind::Focus;
  s->focus = std::move(handler);
  return Add(s);
}

EventToken Application::AddQuitting(QuitHandler handler) {
  if (!handler) return 0;
  auto s = std::make_shared<Sub>();
  s->kind = Kind::Quit;
  s->quit = std::move(handler);
  return Add(s);
}

EventToken Application::AddLogMessageReceived(LogHandler handler) {
  if (!handler) return 0;
  auto s = std::make_shared<Sub>();
  s->kind = Kind::Log;
  s->log = std::move(handler);
  return Add(s);
}

bool Application::RemoveHandler(EventToken token) {
  std::lock_guard lock(M());
  auto& subs = S().subs;
  auto it = std::find_if(subs.begin(), subs.end(),
                         [&](const auto& s) { return s->token == token && !s->removed; });
  if (it == subs.end()) return false;
  (*it)->removed = true;
  // This drops only the list's reference. A snapshot being delivered still owns the Sub, and the
  // flag set just above keeps it from being called.
  subs.erase(it);
  return true;
}

void Application::SetSystemHandlers(FocusHandler focus, QuitHandler quit) {
  S().systemFocus = std::move(focus);
  S().systemQuit = std::move(quit);
}

void Application::RaiseFocusChanged(bool hasFocus) {
  if (S().focused == hasFocus) return;
  // Set before the handlers run, so isFocused() already gives the new value inside them.
  S().focused = hasFocus;
  if (S().systemFocus) S().systemFocus(hasFocus);
  for (auto& s : Snapshot(Kind::Focus))
    if (!s->removed) s->focus(hasFocus);
}

void Application::Quit() {
  S().quitRequested = true;
  if (S().quitting) return;
  // Set before any handler runs, so a handler that calls Quit() returns at the check above instead
  // of starting a second round.
  S().quitting = true;
  if (S().systemQuit) S().systemQuit();
  for (auto& s : Snapshot(Kind::Quit))
    if (!s->removed) s->quit();
}

void Application::RaiseLogMessage(const std::string& message, const std::string& stackTrace,
                                  LogType type) {
  if (tInLogHandler) return;
  if (std::this_thread::get_id() != S().mainThread) return;
  tInLogHandler = true;
  for (auto& s : Snapshot(Kind::Log))
    if (!s->removed) s->log(message, stackTrace, type);
  tInLogHandler = false;
}

void Application::OpenURL(const std::string& url) {
  auto starts = [&](std::string_view p) {
    if (url.size() < p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count as
  // control characters.
  bool control = std::any_of(url.begin(), url.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (url.empty() || control || !(starts("http://") || starts("https://") || starts("mailto:"))) {
    Log::Error("OpenURL refused a link that is not http(s) or mailto: '" + url + "'");
    return;
  }
  S().urls.push_back(url);
  if (S().urlHandler) S().urlHandler(url);
}

const std::vector<std::string>& Application::OpenedURLs() { return S().urls; }
void Application::SetOpenURLHandler(OpenURLHandler handler) { S().urlHandler = std::move(handler); }

void Application::Reset() {
  std::lock_guard lock(M());
  // Marked before the list is cleared, so a Reset() from inside a handler also silences the rest
  // of the snapshot in delivery. The token counter is not restarted, so an old token cannot match
  // a later subscription.
  for (auto& s : S().subs) s->removed = true;
  S().subs.clear();
  S().urls.clear();
  S().focused = true;
  S().quitting = false;
  S().quitRequested = false;
}

}  // namespace engine
