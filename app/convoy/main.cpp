// convoy: the game. Headless for now: runs a number of frames at a fixed step and exits.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "SdkCheck.h"
#include "battle/sim/UnitModelCheck.h"
#include "config/AppSettings.h"
#include "config/ConfigCheck.h"
#include "config/ConfigManager.h"
#include "data/FirstRechargeData.h"
#include "data/GameDataMgr.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "platform/DesktopSdk.h"
#include "platform/QovSdk.h"
#include "platform/ServerUtil.h"
#include "platform/VelmoExtension.h"

namespace {
// The configuration tables from the content folder's data file.
bool LoadConfiguration(const std::string& contentDir, std::string* error) {
  const auto path = game::ConfigCheck::DataFile(contentDir);
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    *error = "cannot read " + path.string();
    return false;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f),
                                        std::istreambuf_iterator<char>()};
  game::ConfigLoadError loadError;
  if (!game::ConfigManager::DeserializeFile(bytes, &loadError)) {
    *error = path.string() + ": " + loadError.ToString();
    return false;
  }
  return true;
}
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
  if (!LoadConfiguration(engine::Application::dataPath(), &error)) {
    std::cerr << "convoy: " << error << "\n";
    engine::Player::Shutdown();
    return 1;
  }
  // The asset catalogue loads on first use: from then on it refuses unit models the battle
  // could not take a dying unit out of.
  game::UnitModelCheck::Register();
  // The build's settings (written with the defaults when missing; a broken file is reported
  // and replaced), then the SDK: the desktop answers for the publisher's Java side.
  game::AppSettings::Load(engine::Application::persistentDataPath());
  game::InstallDesktopSdk(game::AppSettings::Get());
  game::ServerUtil::Configure(game::AppSettings::Get().data_server, game::AppSettings::Get().app_id);
  engine::GameObject::Create("VelmoExtension")->AddComponent<game::TQSdk::VelmoExtension>();
  game::QovSdk::qovsdk().init();
  // The saved record (or a new game), written again on focus loss and on quit.
  game::GameDataMgr::Instance();
  game::GameDataMgr::RegisterLeaveHandlers();
  // A first-purchase hero that a quit kept from arriving is granted now.
  game::GameDataMgr::Instance().FirstRechargeData().GrantPendingHero();

  convoy::SdkCheck check;
  if (sdkCheck) {
    check.Start();
    if (!frames && !seconds) seconds = 5.0;
  }
  if (seconds)
    engine::Player::RunSeconds(static_cast<float>(*seconds), options.fps);
  else
    engine::Player::RunFrames(frames.value_or(1), options.fps);
  const bool checked = !sdkCheck || check.Report();
  if (!engine::Player::Shutdown(&error)) {
    std::cerr << "convoy: " << error << "\n";
    return 1;
  }
  return checked ? 0 : 3;
}
