// Start-up to the home scene, headless, from an empty record: the scene is built, the start-up
// object reads the configuration, starts a new game, creates the battle host, preloads the
// first battle's models behind the loading panel and switches to the home half. Frames run at
// a fixed step of 1/30 s as fast as the machine allows; the time is the wall-clock time of
// those frames.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "battle/field/GameMain.h"
#include "battle/field/GameScene.h"
#include "config/ConfigManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputDriver.h"
#include "engine/panels/UIManager.h"
#include "engine/player/Player.h"
#include "engine/script/PlayerLoop.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/Singleton.h"

namespace {

constexpr int kFrameLimit = 3000;

// A fresh engine and game on an empty store.
void Fresh() {
  game::SingletonRegistry::ResetAll();
  game::EventListenerManager::ResetForTests();
  engine::UIManager::Reset();
  engine::PlayerLoop::Reset();
  engine::InputDriver::Reset();
  engine::Application::Reset();
  game::ConfigManager::Clear();
  engine::PlayerPrefs::DeleteAll();
}

void BM_StartupToHome(benchmark::State& state) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("convoy-bench-start-" + std::to_string(::getpid()));
  engine::PlayerOptions options;
  options.dataDir = data.string();
  options.logLevel = engine::LogLevel::Off;
  std::string error;
  if (!engine::Player::Boot(options, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Fresh();
    state.ResumeTiming();
    engine::Handle<game::GameMain> main(game::GameScene::Build());
    frames = 0;
    while (main && !main->started() && main->StartupError().empty() && frames < kFrameLimit) {
      engine::Player::Step(1.f / 30.f);
      ++frames;
    }
    if (!main || !main->started()) {
      state.SkipWithError("the start-up did not reach the home scene");
      break;
    }
  }
  state.counters["frames"] = frames;
  Fresh();
  engine::PlayerPrefs::Close();
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_StartupToHome)->Unit(benchmark::kMillisecond);

}  // namespace
