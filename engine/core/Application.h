#pragma once
// Application paths and events: focus changes, quitting, log messages, opening links.
// Events are delivered on the main thread, in subscription order. A subscriber may
// unsubscribe (itself or others) while an event is being delivered.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Identifies one subscription; 0 is never handed out.
using EventToken = std::uint64_t;

class Application {
 public:
  using FocusHandler = std::function<void(bool hasFocus)>;
  using QuitHandler = std::function<void()>;
  using LogHandler =
      std::function<void(const std::string& message, const std::string& stackTrace, LogType)>;
  using OpenURLHandler = std::function<void(const std::string& url)>;

  // Read-only content folder (the shipped content) and the writable data folder.
  static const std::string& dataPath();
  static const std::string& persistentDataPath();
  static void SetDataPath(std::string path);
  static void SetPersistentDataPath(std::string path);

  static bool isFocused();
  static bool isPlaying();  // true until quitting has been raised
  static bool isQuitting();

  static EventToken AddFocusChanged(FocusHandler handler);
  static EventToken AddQuitting(QuitHandler handler);
  static EventToken AddLogMessageReceived(LogHandler handler);
  // Unsubscribes from whichever event the token belongs to; false if it is unknown.
  static bool RemoveHandler(EventToken token);

  // Raised by the player (window focus, headless scripts, tests). A repeat of the current
  // focus state is not raised again.
  static void RaiseFocusChanged(bool hasFocus);
  // Raises quitting once; later calls do nothing. Quit() asks the player to stop and raises it.
  static void Quit();
  // True once Quit() was called; the player loop stops stepping.
  static bool quitRequested();

  // Delivers a log message to subscribers (Log::* calls this). A handler that logs does not
  // re-enter the handlers; messages from other threads are not delivered.
  static void RaiseLogMessage(const std::string& message, const std::string& stackTrace,
                              LogType type);

  // Opens a link in the system browser. Headless, links are recorded in OpenedURLs(); a window
  // may install a handler that opens them for real (the link is recorded either way). Links that
  // are empty or not http(s)/mailto are refused with an error.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& OpenedURLs();
  static void SetOpenURLHandler(OpenURLHandler handler);

  // Engine-side handlers run before the subscribers (the scene forwards focus and quit to
  // behaviours); kept across Reset().
  static void SetSystemHandlers(FocusHandler focus, QuitHandler quit);

  // Drops every subscription and recorded link, clears the quit and focus state (paths stay).
  static void Reset();
};

}  // namespace engine
