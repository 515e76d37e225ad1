#pragma once
// The player: boots the engine with its folders and settings, runs frames headless at a fixed
// step, and shuts down (quit event, key-value store saved).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace engine {

struct PlayerOptions {
  std::string dataDir;     // writable folder; empty: DefaultDataDir()
  std::string contentDir;  // shipped content; empty: the build's content folder
  std::optional<std::uint32_t> seed;
  std::optional<LogLevel> logLevel;
  float fps = 30.f;
};

class Player {
 public:
  // $XDG_DATA_HOME/convoy, else $HOME/.local/share/convoy, else ./convoy-data.
  static std::string DefaultDataDir();

  // Sets the log level, seeds the random source, makes the data folder (false with `error`
  // when it cannot be made or written), sets the application paths and opens the key-value
  // store in it.
  static bool Boot(const PlayerOptions& options, std::string* error = nullptr);
  static bool booted();

  // One frame of `deltaSeconds` real time (PlayerLoop::Step).
  static void Step(float deltaSeconds);
  // n frames at a fixed step of 1/fps (fps <= 0 counts as 30). Stops early when
  // Application::Quit() was called. Returns the frames run.
  static std::int64_t RunFrames(std::int64_t frames, float fps = 30.f);
  // As many frames as `seconds` takes at that step, rounded up.
  static std::int64_t RunSeconds(float seconds, float fps = 30.f);

  // Raises quitting (OnApplicationQuit on active behaviours, then the Application event) and
  // saves the key-value store. False when the store could not be saved.
  static bool Shutdown(std::string* error = nullptr);
  // Saves the key-value store to its file in the data folder.
  static bool SaveStore(std::string* error = nullptr);
  // Path of the store file (empty before Boot).
  static std::string StorePath();

  // Fresh engine for a test (PlayerLoop::Reset); the booted folders stay.
  static void Reset();
};

}  // namespace engine
