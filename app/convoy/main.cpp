// convoy: the game. Headless for now: builds the scene, lets the start-up object load the
// configuration, the saved record and the first battle's models, and runs at a fixed step.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "SdkCheck.h"
#include "battle/field/GameMain.h"
#include "battle/field/GameScene.h"
#include "config/AppSettings.h"
#include "config/ConfigCheck.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "platform/DesktopSdk.h"
#include "platform/QovSdk.h"
#include "platform/ServerUtil.h"
#include "platform/VelmoExtension.h"
#include "ui/battle/BattleScreens.h"

namespace {
// Start-up frames allowed before a run without --frames or --seconds gives up (10 minutes).
constexpr std::int64_t kStartupFrameLimit = 18000;
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"convoy: a merge-and-battle game"};
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  double fps = 30.0;
  std::string dataDir, contentDir, logLevel;
  std::optional<std::uint32_t> seed;
  bool checkConfig = false;
  bool sdkCheck = false;

  app.add_flag("--headless", headless, "Run without a window");
  auto* fOpt = app.add_option("--frames", frames, "Frames to run (default 1)")
                   ->check(CLI::Range(std::int64_t{0}, std::int64_t{1} << 40));
  app.add_option("--seconds", seconds, "Seconds of game time to run instead of --frames")
      ->check(CLI::Range(0.0, 1e7))
      ->excludes(fOpt);
  app.add_option("--fps", fps, "Frames per second of the fixed step")
      ->check(CLI::Range(1.0, 1000.0));
  app.add_option("--data", dataDir, "Writable data folder (default $XDG_DATA_HOME/convoy)");
  app.add_option("--content", contentDir, "Shipped content folder");
  app.add_option("--seed", seed, "Seed of the random source");
  app.add_option("--log-level", logLevel, "info, warning, error or off");
  app.add_flag("--check-config", checkConfig,
               "Load the configuration data, print each table's record count and exit");
  app.add_flag("--sdk-check", sdkCheck,
               "Developer check: watch an advert and buy a product through the desktop SDK "
               "(5 s unless --frames or --seconds), log the outcome, exit 3 when either fails");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "convoy: " << e.what() << "\n\n" << app.help();
    return 2;
  }

  if (checkConfig)
    return game::ConfigCheck::Run(contentDir.empty() ? CONVOY_CONTENT_DIR : contentDir, std::cout);

  engine::PlayerOptions options;
  if (!logLevel.empty()) {
    engine::LogLevel level;
    if (!engine::Log::ParseLevel(logLevel, level)) {
      std::cerr << "convoy: --log-level: unknown level '" << logLevel << "'\n\n" << app.help();
      return 2;
    }
    options.logLevel = level;
  }
  if (!headless) {
    std::cerr << "convoy: the window is not built yet; run with --headless\n";
    return 2;
  }
  options.dataDir = dataDir;
  options.contentDir = contentDir;
  options.seed = seed;
  options.fps = static_cast<float>(fps);

  std::string error;
  if (!engine::Player::Boot(options, &error)) {
    std::cerr << "convoy: " << error << "\n";
    return 1;
  }
  // The build's settings (written with the defaults when missing; a broken file is reported
  // and replaced), then the SDK: the desktop answers for the publisher's Java side.
  game::AppSettings::Load(engine::Application::persistentDataPath());
  game::InstallDesktopSdk(game::AppSettings::Get());
  game::ServerUtil::Configure(game::AppSettings::Get().data_server,
                              game::AppSettings::Get().app_id);
  engine::GameObject::Create("VelmoExtension")->AddComponent<game::TQSdk::VelmoExtension>();
  // The screens, then the scene; its start-up object does the rest over the next frames.
  game::RegisterBattleScreens();
  engine::Handle<game::GameMain> gameMain(game::GameScene::Build());

  // Without --frames or --seconds the run ends once the start-up reaches the home scene (the
  // SDK check then runs its 5 s). The SDK check starts when the start-up is done.
  const float step = 1.f / options.fps;
  const bool bounded = frames || seconds;
  std::int64_t limit = frames.value_or(0);
  if (seconds) limit = static_cast<std::int64_t>(std::ceil(*seconds * options.fps - 1e-4));
  if (!bounded) limit = kStartupFrameLimit;
  convoy::SdkCheck check;
  bool checkStarted = false;
  for (std::int64_t frame = 0; frame < limit && !engine::Application::quitRequested(); ++frame) {
    engine::Player::Step(step);
    const bool started = gameMain && gameMain->started();
    if (sdkCheck && started && !checkStarted) {
      check.Start();
      checkStarted = true;
      if (!bounded) limit = frame + 1 + static_cast<std::int64_t>(std::ceil(5.0 * options.fps));
    }
    if (!bounded && !sdkCheck && started) break;
  }
  std::string startupError = gameMain ? gameMain->StartupError() : "the start-up object is gone";
  if (startupError.empty() && !bounded && !(gameMain && gameMain->started()))
    startupError = "the start-up did not reach the home scene";
  const bool checked = !sdkCheck || (checkStarted && check.Report());
  if (!engine::Player::Shutdown(&error)) {
    std::cerr << "convoy: " << error << "\n";
    return 1;
  }
  if (!startupError.empty()) {
    std::cerr << "convoy: " << startupError << "\n";
    return 1;
  }
  return checked ? 0 : 3;
}
