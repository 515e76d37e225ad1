/*
 * Boots the engine on a data folder it has proved writable, then drives it frame by frame without
 * a display. Boot records the folder and a booted flag in one process-wide state; SaveStore
 * refuses to run until that flag is set, and Shutdown ends in SaveStore after raising quit.
 * RunSeconds turns a duration into a frame count for RunFrames, which steps PlayerLoop until the
 * count or a quit request is reached.
 */
#include "engine/player/Player.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/player/CatalogueTemplates.h"
#include "engine/script/PlayerLoop.h"
#include "engine/store/PlayerPrefs.h"

namespace engine {
namespace {
struct State {
  bool booted = false;
  std::string dataDir;
};
State& S() {
  static State s;
  return s;
}

bool MakeWritableDir(const std::string& dir, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    if (error) *error = "cannot create the data folder '" + dir + "'";
    return false;
  }
  // Creating a file is the real test: a folder can exist and still refuse writes. The inner scope
  // closes the probe before it is removed.
  fs::path probe = fs::path(dir) / ".write-test";
  {
    std::ofstream f(probe);
    if (!f) {
      if (error) *error = "the data folder '" + dir + "' is not writable";
      return false;
    }
  }
  fs::remove(probe, ec);
  return true;
}
}  // namespace

std::string Player::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return (std::filesystem::path(xdg) / "convoy").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (std::filesystem::path(home) / ".local/share/convoy").string();
  return "convoy-data";
}

bool Player::Boot(const PlayerOptions& options, std::string* error) {
  CatalogueTemplates::Install();
  if (options.logLevel) Log::SetLevel(*options.logLevel);
  if (options.seed) Random::Seed(*options.seed);
  std::string data = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  if (!MakeWritableDir(data, error)) return false;
  std::string content = options.contentDir;
#ifdef CONVOY_CONTENT_DIR
  if (content.empty()) content = CONVOY_CONTENT_DIR;
#endif
  std::error_code ec;
  // Missing content only warns, whereas an unusable data folder stops the boot.
  if (content.empty() || !std::filesystem::is_directory(content, ec))
    Log::Warning("The content folder '" + content + "' does not exist");
  Application::SetDataPath(content);
  Application::SetPersistentDataPath(data);
  S().dataDir = data;
  if (!PlayerPrefs::Open(data)) {
    if (error) *error = "cannot open the key-value store in '" + data + "'";
    return false;
  }
  S().booted = true;
  return true;
}

bool Player::booted() { return S().booted; }

void Player::Step(float deltaSeconds) { PlayerLoop::Step(deltaSeconds); }

std::int64_t Player::RunFrames(std::int64_t frames, float fps) {
  // Written as a negated comparison so that NaN also falls back to 30.
  if (!(fps > 0.f) || !std::isfinite(fps)) fps = 30.f;
  float dt = 1.f / fps;
  std::int64_t run = 0;
  for (; run < frames; ++run) {
    if (Application::quitRequested()) break;
    PlayerLoop::Step(dt);
  }
  return run;
}

std::int64_t Player::RunSeconds(float seconds, float fps) {
  if (!(fps > 0.f) || !std::isfinite(fps)) fps = 30.f;
  if (!(seconds > 0.f) || !std::isfinite(seconds)) return 0;
  // The small subtraction keeps rounding noise from adding a frame: 1 s at 30 fps gives
  // ceil(29.9999) = 30, while 1.01 s gives ceil(30.2999) = 31.
  auto frames = static_cast<std::int64_t>(std::ceil(seconds * fps - 1e-4));
  return RunFrames(frames, fps);
}

bool Player::Shutdown(std::string* error) {
  // Quit comes first so that values the quit handlers put in the store are part of the save.
  Application::Quit();
  return SaveStore(error);
}

bool Player::SaveStore(std::string* error) {
  if (!S().booted) {
    if (error) *error = "the player was not booted";
    return false;
  }
  if (!PlayerPrefs::Save()) {
    if (error) *error = "cannot save the key-value store in '" + S().dataDir + "'";
    return false;
  }
  return true;
}

std::string Player::StorePath() {
  if (S().dataDir.empty()) return {};
  return (std::filesystem::path(S().dataDir) / "prefs.sqlite").string();
}

void Player::Reset() { PlayerLoop::Reset(); }

}  // namespace engine
