// Frames of a battle of the shipped units, 200 a side on six trucks a side, drawn in the game's
// window on a virtual X display (Xvfb, started here when there is no display): the engine's
// frame with the battle's systems, then the scene painted into a frame and drawn by SDL. The
// views are the battle benchmark's stand-ins, each given a renderer of its model as the
// catalogue's templates do. Reported: frames per second (items_per_second) and the share of
// the frame spent painting and drawing (draw_share). Skipped when no display can be had.
// CONVOY_BENCH_SHOT=FILE writes the last frame, to see what was drawn.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ShippedConfig.h"
#include "battle/sim/Contexts.h"
#include "battle/sim/GameSystems.h"
#include "battle/sim/StatsCompEx.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/player/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/draw/TtfText.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/scene/Scene.h"
#include "engine/script/PlayerLoop.h"
#include "game/battle/StandInBattle.h"
#include "window/VirtualDisplay.h"

namespace {

using game::test::StandInHost;

// Every view drawn as its model: a renderer with the model's material and size.
void GiveViewsRenderers() {
  const engine::AssetCatalogue& catalogue = game::test::ShippedCatalogue();
  std::vector<engine::GameObject*> bare;
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
      root->ForEachInChildren<game::test::StandInView>([&](game::test::StandInView& v) {
        if (!v.gameObject()->GetComponent<engine::Renderer>()) bare.push_back(v.gameObject());
      });
  for (engine::GameObject* go : bare) {
    auto* r = go->AddComponent<engine::MeshRenderer>();
    const engine::ModelAsset* model = catalogue.FindModel(go->name());
    const engine::Vector3 size =
        model && model->size ? *model->size : engine::Vector3{1.f, 2.f, 1.f};
    r->localBounds = engine::Bounds({0.f, size.y / 2.f, 0.f}, size);
    r->SetSharedMaterial(std::make_shared<engine::Material>(nullptr, go->name()));
  }
}

class Battle {
 public:
  explicit Battle(int unitsPerSide)
      : field_(contexts_, game::test::ShippedCatalogue()),
        systems_(contexts_),
        host_(contexts_, field_) {
    game::ContextsIdExtensions::SubscribeId(contexts_);
    systems_.Start();
    // Tough units keep both sides at strength for the frames measured.
    game::test::AddShippedConvoys(host_, unitsPerSide, 50.f);
    hook_ = engine::PlayerLoop::AddHook(engine::Phase::Update, [this](float) { systems_.Tick(); });
    field_.state = game::StageState::Battle;

    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->SetPosition({0.f, 38.f, -42.f});
    cam->transform()->SetRotation(engine::Quaternion::Euler(42.f, 0.f, 0.f));
  }
  ~Battle() { engine::PlayerLoop::RemoveHook(hook_); }
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;
  int units() const { return host_.Count(true) + host_.Count(false); }
  void ClearRecords() { field_.ClearRecords(); }

 private:
  game::Contexts contexts_;
  game::test::StandInBattleField field_;
  game::GameSystems systems_;
  StandInHost host_;
  engine::HookId hook_ = 0;
};

void BM_WindowBattleFrame(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Error);
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    window_test::VirtualDisplay& d = window_test::VirtualDisplay::Get();
    if (!d.ok()) {
      state.SkipWithError(("no display: " + d.why()).c_str());
      return;
    }
    ::setenv("DISPLAY", d.display().c_str(), 1);
  }
  engine::PlayerLoop::Reset();
  // The painter looks models up in the main catalogue, read from the content folder.
  engine::Application::SetDataPath(CONVOY_CONTENT_DIR);
  engine::AssetCatalogue::ReloadMainOnNextUse();
  if (!bench::LoadShippedConfig()) {
    state.SkipWithError("Config/Config.data not built or does not load");
    return;
  }
  engine::WindowOptions options;
  options.width = 540;
  options.height = 1170;
  options.unpaced = true;
  std::string error;
  if (!engine::Window::Open(options, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::shared_ptr<engine::TtfText> text = engine::TtfText::Open(engine::TtfText::DefaultFonts());
  engine::Window::SetTextRenderer(text.get());
  engine::Window::SetPainter(engine::PaintGame);
  engine::Random::Seed(1);
  {
    Battle battle(static_cast<int>(state.range(0)));
    GiveViewsRenderers();
    for (int i = 0; i < 45; ++i) engine::Window::RunFrame();  // the first attacks are under way
    double draw = 0, frame = 0;
    for (auto _ : state) {
      engine::Window::RunFrame();
      battle.ClearRecords();
      GiveViewsRenderers();  // views made this frame (missiles, new persons)
      draw += engine::Window::lastDrawSeconds();
      frame += engine::Window::lastFrameSeconds();
      state.SetIterationTime(engine::Window::lastFrameSeconds());
    }
    if (const char* shot = std::getenv("CONVOY_BENCH_SHOT"))
      engine::SdlBackend::SaveImage(engine::Window::LastFrame().get(), shot);
    state.counters["draw_share"] = frame > 0 ? draw / frame : 0;
    state.counters["units"] = battle.units();
    state.SetItemsProcessed(state.iterations());
  }
  engine::Window::Close();
  engine::PlayerLoop::Reset();
}
BENCHMARK(BM_WindowBattleFrame)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
