// convoy: the game. Builds the scene, lets the start-up object load the configuration, the
// saved record and the first battle's models, and runs at a fixed step: in a window when there
// is a display, else headless.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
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
#include "engine/player/Window.h"
#include "engine/render/draw/TtfText.h"
#include "engine/scene/GameObject.h"
#include "platform/DesktopSdk.h"
#include "platform/QovSdk.h"
#include "platform/ServerUtil.h"
#include "platform/VelmoExtension.h"
#include "ui/battle/BattleScreens.h"
#include "ui/draw/DrawScreens.h"
#include "ui/guide/GuideScreens.h"
#include "ui/home/HomeScreens.h"

namespace {
// Start-up frames allowed before a run without --frames or --seconds gives up (10 minutes).
constexpr std::int64_t kStartupFrameLimit = 18000;

bool HasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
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
  std::string screenshot;

  app.add_flag("--headless", headless, "Run without a window (also when there is no display)");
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
  app.add_option("--screenshot", screenshot,
                 "Write the last frame drawn to this file (BMP, or PNG by its name) at the end; "
                 "headless the frame is drawn off screen");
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
  game::ServerUtil::Configure(game::AppSettings::Get().data_server, game::AppSettings::Get().app_id,
                              game::AppSettings::Get().data_server_release,
                              game::AppSettings::Get().data_server_debug);
  engine::GameObject::Create("VelmoExtension")->AddComponent<game::TQSdk::VelmoExtension>();
  // A window unless asked not to or there is none to open; headless says why on stderr.
  bool windowed = !headless;
  if (windowed && !HasDisplay()) {
    std::cerr << "convoy: no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless\n";
    windowed = false;
  }
  engine::WindowOptions windowOptions;
  windowOptions.fps = options.fps;
  if (windowed && !engine::Window::Open(windowOptions, &error)) {
    std::cerr << "convoy: " << error << "; running headless\n";
    windowed = false;
  }
  // The window measures and draws texts with the fonts; headless runs keep the estimates (a
  // screenshot still draws its texts with the fonts when they are there).
  std::shared_ptr<engine::TtfText> text;
  if (windowed || !screenshot.empty()) {
    std::string fontError;
    text = engine::TtfText::Open(engine::TtfText::DefaultFonts(), &fontError);
    if (!text && windowed) {
      std::cerr << "convoy: " << fontError << "; running headless\n";
      engine::Window::Close();
      windowed = false;
    } else if (!text) {
      std::cerr << "convoy: " << fontError << "; the screenshot has no texts\n";
    }
  }
  if (windowed) {
    engine::TextMetrics::Install(text);
    engine::Window::SetTextRenderer(text.get());
    engine::Window::SetPainter(engine::PaintGame);
  }

  // The screens, then the scene; its start-up object does the rest over the next frames.
  game::RegisterHomeScreens();
  game::RegisterGuideScreens();
  game::RegisterBattleScreens();
  game::RegisterDrawScreens();
  engine::Handle<game::GameMain> gameMain(game::GameScene::Build());

  // Without --frames or --seconds a headless run ends once the start-up reaches the home scene
  // (the SDK check then runs its 5 s) and a window runs until it is closed. The SDK check
  // starts when the start-up is done.
  const float step = 1.f / options.fps;
  const bool bounded = frames || seconds;
  std::int64_t limit = frames.value_or(0);
  if (seconds) limit = static_cast<std::int64_t>(std::ceil(*seconds * options.fps - 1e-4));
  if (!bounded) limit = windowed ? std::numeric_limits<std::int64_t>::max() : kStartupFrameLimit;
  convoy::SdkCheck check;
  bool checkStarted = false;
  for (std::int64_t frame = 0; frame < limit && !engine::Application::quitRequested(); ++frame) {
    if (windowed) {
      if (!engine::Window::RunFrame()) break;
    } else {
      engine::Player::Step(step);
    }
    const bool started = gameMain && gameMain->started();
    if (sdkCheck && started && !checkStarted) {
      check.Start();
      checkStarted = true;
      if (!bounded) limit = frame + 1 + static_cast<std::int64_t>(std::ceil(5.0 * options.fps));
    }
    if (!bounded && !windowed && !sdkCheck && started) break;
  }
  // The last frame: read back from the window, or drawn off screen the same way.
  bool shot = true;
  if (!screenshot.empty()) {
    std::string shotError;
    engine::SurfacePtr image = windowed
                                   ? engine::Window::LastFrame(&shotError)
                                   : engine::DrawOffscreen(engine::PaintGame, nullptr, &shotError);
    shot = image && engine::SdlBackend::SaveImage(image.get(), screenshot, &shotError);
    if (!shot) std::cerr << "convoy: --screenshot: " << shotError << "\n";
  }
  std::string startupError = gameMain ? gameMain->StartupError() : "the start-up object is gone";
  if (startupError.empty() && !bounded && !windowed && !(gameMain && gameMain->started()))
    startupError = "the start-up did not reach the home scene";
  const bool checked = !sdkCheck || (checkStarted && check.Report());
  const bool saved = engine::Player::Shutdown(&error);
  engine::Window::Close();
  engine::TextMetrics::Install(nullptr);
  if (!saved) {
    std::cerr << "convoy: " << error << "\n";
    return 1;
  }
  if (!startupError.empty()) {
    std::cerr << "convoy: " << startupError << "\n";
    return 1;
  }
  if (!shot) return 1;
  return checked ? 0 : 3;
}
