// The game in a real window on a virtual X display: frames drawn, real X mouse events from the
// XTest extension reaching the board and the screens. Skipped (saying so) where Xvfb cannot
// start.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/ConvoyRun.h"
#include "battle/field/GuideSteps.h"
#include "battle/field/StageManager.h"
#include "engine/input/GUI.h"
#include "engine/panels/UIManager.h"
#include "engine/player/Window.h"
#include "engine/render/Screen.h"
#include "engine/render/draw/TtfText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/ui/ScreenFixture.h"
#include "ui/battle/UIBagLayer.h"
#include "ui/battle/UIBattleArrange.h"
#include "ui/battle/UIBattleLayer.h"
#include "ui/draw/DrawScreens.h"
#include "ui/draw/UITavernHero.h"
#include "ui/guide/GuideScreens.h"
#include "ui/home/HomeScreens.h"
#include "ui/home/UIMainMap.h"
#include "window/VirtualDisplay.h"
#include "window/XPointer.h"

namespace fs = std::filesystem;

namespace {
using game::test::Card;

struct Shot {
  int width = 0, height = 0;
  int colours = 0;  // distinct colours on a grid of samples
  std::uint32_t checksum = 0;
};

Shot Inspect(SDL_Surface* image) {
  Shot s;
  if (!image) return s;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
  s.width = argb->w;
  s.height = argb->h;
  std::set<std::uint32_t> seen;
  for (int y = 0; y < argb->h; y += 3)
    for (int x = 0; x < argb->w; x += 3) {
      const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
      std::uint32_t px;
      std::memcpy(&px, row + x * 4, 4);
      px &= 0xffffff;
      seen.insert(px);
      s.checksum = s.checksum * 31 + px;
    }
  s.colours = static_cast<int>(seen.size());
  SDL_FreeSurface(argb);
  return s;
}

// A frame's colours (alpha dropped) by screen point, bottom left origin; 0 off the frame.
class Pixels {
 public:
  explicit Pixels(SDL_Surface* image)
      : argb_(image ? SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr) {}
  ~Pixels() { SDL_FreeSurface(argb_); }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;

  std::uint32_t At(float x, float y) const {
    const int px = static_cast<int>(x), py = argb_ ? argb_->h - 1 - static_cast<int>(y) : 0;
    if (!argb_ || px < 0 || py < 0 || px >= argb_->w || py >= argb_->h) return 0;
    std::uint32_t c;
    std::memcpy(&c, static_cast<const std::uint8_t*>(argb_->pixels) + py * argb_->pitch + px * 4,
                4);
    return c & 0xffffff;
  }
  // Distinct colours on a grid of `step` pixels over a square of `half` around a point.
  std::size_t ColoursAround(engine::Vector2 centre, float half, float step) const {
    std::set<std::uint32_t> seen;
    for (float y = centre.y - half; y < centre.y + half; y += step)
      for (float x = centre.x - half; x < centre.x + half; x += step) seen.insert(At(x, y));
    return seen.size();
  }

 private:
  SDL_Surface* argb_;
};

class WindowTest : public game::test::GameScreenTest {
 protected:
  void SetUp() override {
    game::test::GameScreenTest::SetUp();
    if (HasFatalFailure()) return;
    window_test::VirtualDisplay& d = window_test::VirtualDisplay::Get();
    if (!d.ok()) GTEST_SKIP() << "window tests skipped: " << d.why();
    ::setenv("DISPLAY", d.display().c_str(), 1);
    std::string error;
    engine::WindowOptions options;
    options.width = 360;
    options.height = 780;
    options.unpaced = true;
    ASSERT_TRUE(engine::Window::Open(options, &error)) << error;
    engine::Window::SetPainter(engine::PaintGame);
    // Fonts as the game's window uses them, where they are installed.
    text_ = engine::TtfText::Open(engine::TtfText::DefaultFonts());
    if (text_) {
      engine::TextMetrics::Install(text_);
      engine::Window::SetTextRenderer(text_.get());
    }
    x_ = std::make_unique<window_test::XPointer>(d.display());
    ASSERT_TRUE(x_->ok());
  }
  void TearDown() override {
    x_.reset();
    engine::Window::Close();
    engine::TextMetrics::Install(nullptr);
    text_.reset();
    game::test::GameScreenTest::TearDown();
  }

  static void WindowFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Window::RunFrame();
  }
  // The last frame; also written as <name>.png to $CONVOY_WINDOW_SHOTS when that is set (the
  // README's pictures come from there).
  static Shot Screenshot(const std::string& name = {}) {
    engine::SurfacePtr image = engine::Window::LastFrame();
    const char* dir = std::getenv("CONVOY_WINDOW_SHOTS");
    if (image && dir && *dir && !name.empty())
      engine::SdlBackend::SaveImage(image.get(), (fs::path(dir) / (name + ".png")).string());
    return Inspect(image.get());
  }

  // Real X events at a screen point (bottom left origin) of the game.
  void MoveTo(engine::Vector2 screen) {
    const engine::Vector2 p = engine::Window::ToWindowPoint(screen);
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(engine::Window::handle(), &wx, &wy);
    x_->MoveTo(wx + static_cast<int>(p.x), wy + static_cast<int>(p.y));
  }
  void Button(bool down) { x_->LeftButton(down); }
  void Click(engine::Vector2 screen) {
    MoveTo(screen);
    WindowFrames(1);
    Button(true);
    WindowFrames(1);
    Button(false);
    WindowFrames(2);
  }
  void MouseDrag(engine::Vector2 from, engine::Vector2 to) {
    MoveTo(from);
    WindowFrames(1);
    Button(true);
    WindowFrames(1);
    for (int step = 1; step <= 4; ++step) {
      MoveTo({from.x + (to.x - from.x) * step / 4.f, from.y + (to.y - from.y) * step / 4.f});
      WindowFrames(2);
    }
    WindowFrames(4);
    Button(false);
    WindowFrames(4);
  }

  std::unique_ptr<window_test::XPointer> x_;
  std::shared_ptr<engine::TtfText> text_;
};

// The start-up's loading screen shows in the window while it loads.
TEST_F(WindowTest, TheStartUpIsDrawnInAPortraitWindow) {
  main_ = game::GameScene::Build();
  Shot loading;
  for (int i = 0; i < 300 && !main_->started() && loading.colours < 4; ++i) {
    WindowFrames(1);
    loading = Screenshot("loading");
  }
  EXPECT_EQ(engine::Screen::width(), 360);
  EXPECT_EQ(engine::Screen::height(), 780);
  EXPECT_EQ(loading.width, 360);
  EXPECT_EQ(loading.height, 780);
  EXPECT_GE(loading.colours, 4) << "no start-up frame showed the loading screen";
}

// A new game's start-up lands on the home scene: the map page over the city model, its battle
// button where the page's layout puts it. The tutorial's first step points at the button and
// lets a player's click through to it: the battle half opens on the arrange screen.
TEST_F(WindowTest, TheHomeSceneIsDrawnAndItsBattleButtonEntersTheBattle) {
  game::RegisterHomeScreens();
  game::RegisterGuideScreens();
  game::RegisterDrawScreens();
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  auto* map = engine::UIManager::Get<game::UIMainMap>();
  ASSERT_TRUE(map && map->BtnBattle);
  ASSERT_NE(engine::UIManager::GetByName(game::GuideSteps::kGuidePanel), nullptr);
  WindowFrames(30);
  const Shot home = Screenshot("home");
  EXPECT_GE(home.colours, 4);

  // Most of the button's face shows one colour that no pixel just around the button has.
  engine::Vector3 c[4];
  map->BtnBattle->rectTransform()->GetWorldCorners(c);
  const float x0 = c[0].x, y0 = c[0].y, x1 = c[2].x, y1 = c[2].y;
  ASSERT_TRUE(x1 - x0 > 20.f && y1 - y0 > 20.f && x0 >= 0.f && y0 >= 0.f &&
              x1 <= engine::Screen::width() && y1 <= engine::Screen::height());
  engine::SurfacePtr image = engine::Window::LastFrame();
  const Pixels px(image.get());
  std::map<std::uint32_t, int> face;
  for (float fy : {0.2f, 0.5f, 0.8f})
    for (float fx : {0.1f, 0.25f, 0.75f, 0.9f})
      ++face[px.At(x0 + (x1 - x0) * fx, y0 + (y1 - y0) * fy)];
  const auto [colour, count] = *std::max_element(
      face.begin(), face.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_GE(count, 6) << "the button's face shows no colour of its own";
  const float mx = (x0 + x1) / 2.f, my = (y0 + y1) / 2.f, gap = 6.f;
  for (const engine::Vector2 p : {engine::Vector2{x0 - gap, my},
                                  {x1 + gap, my},
                                  {mx, y0 - gap},
                                  {mx, y1 + gap},
                                  {x0 - gap, y0 - gap},
                                  {x1 + gap, y1 + gap}})
    EXPECT_NE(px.At(p.x, p.y), colour) << "at " << p.x << ", " << p.y;

  Click({mx, my});
  for (int i = 0; i < 300 && !ArrangeFilled(); ++i) WindowFrames(1);
  EXPECT_TRUE(ArrangeFilled());
  EXPECT_TRUE(engine::GameObject::Find(game::GameMain::kBattleScene, true)->activeSelf());
  EXPECT_FALSE(engine::GameObject::Find(game::GameMain::kHomeScene, true)->activeSelf());
}

TEST_F(WindowTest, DraggingASoldierOntoOneOfItsLevelWithTheMouseMergesThem) {
  StartBoard({Card(1001, 2), Card(1001, 2)});
  ASSERT_FALSE(HasFatalFailure());
  WindowFrames(3);
  game::SoldierMerge* squad = Squad(0, 0);
  MouseDrag(PressPoint(squad), Over(Board()->GridMarker(0, 1), squad));
  WindowFrames(3);
  EXPECT_EQ(Cards(0)[0], game::SoldierData{});
  EXPECT_EQ(Cards(0)[1], Card(1001, 3));
}

TEST_F(WindowTest, ClickingTheFightButtonShowsTheBattle) {
  StartBoard({Card(1001, 3), Card(1002, 3)});
  ASSERT_FALSE(HasFatalFailure());
  for (int i = 0; i < 100 && !ArrangeFilled(); ++i) WindowFrames(1);
  ASSERT_TRUE(ArrangeFilled());
  WindowFrames(3);
  const Shot before = Screenshot("arrange");
  EXPECT_GE(before.colours, 4);
  auto* arrange = engine::UIManager::Get<game::UIBattleArrange>();
  ASSERT_TRUE(arrange && arrange->btn_fight);
  Click(engine::UI::ScreenCenter(arrange->btn_fight->rectTransform()));
  auto* stage = game::Manager::StageManager::Instance();
  const auto shown = [&] {
    stage = game::Manager::StageManager::Instance();
    return stage && stage->State == game::StageState::Battle &&
           engine::UIManager::Get<game::UIBattleLayer>();
  };
  for (int i = 0; i < 300 && !shown(); ++i) WindowFrames(1);
  ASSERT_TRUE(shown());
  WindowFrames(30);
  const Shot battle = Screenshot("battle");
  EXPECT_GE(battle.colours, 4);
  EXPECT_NE(battle.checksum, before.checksum);
}

TEST_F(WindowTest, TheWheelScrollsTheCardBagUnderThePointer) {
  std::vector<game::SoldierData> bag;
  for (int i = 0; i < 24; ++i) bag.push_back(Card(1001 + i % 2, 1));
  StartBoard({Card(1001, 2)}, {}, {}, bag);
  ASSERT_FALSE(HasFatalFailure());
  auto* list = engine::UIManager::Open<game::UIBagLayer>()->scrollview_soldier.Get();
  ASSERT_TRUE(list && list->content);
  WindowFrames(3);
  const float top = list->content->anchoredPosition().y;
  MoveTo(engine::UI::ScreenCenter(list->rectTransform()));
  WindowFrames(1);
  x_->Wheel(-3);  // toward the user: the list moves on to later rows
  WindowFrames(2);
  const float down = list->content->anchoredPosition().y;
  EXPECT_GT(down, top + 50.f);
  x_->Wheel(1);
  WindowFrames(2);
  EXPECT_LT(list->content->anchoredPosition().y, down);
  EXPECT_GT(list->content->anchoredPosition().y, top);
}

namespace {
class TypedField : public engine::Cloneable<TypedField, engine::GUIBehaviour> {
 public:
  std::string text;
  void OnGUI() override { text = engine::GUI::TextField({10, 10, 300, 60}, text); }
};
}  // namespace

// Keys pressed on the X keyboard reach the debug GUI as typed text and key presses.
TEST_F(WindowTest, KeysReachTheDebugGui) {
  auto* field = engine::GameObject::Create("Field")->AddComponent<TypedField>();
  WindowFrames(2);
  x_->Focus(engine::Window::handle());
  Click({100.f, static_cast<float>(engine::Screen::height()) - 40.f});
  for (const char* key : {"h", "i", "BackSpace", "k", "2"}) {
    ASSERT_TRUE(x_->TypeKey(key)) << key;
    WindowFrames(1);
  }
  WindowFrames(1);
  EXPECT_EQ(field->text, "hk2");
  ASSERT_FALSE(engine::GUI::drawn().empty());
  EXPECT_EQ(engine::GUI::drawn()[0].text, "hk2");
}

// A resized window: Screen takes the new size and the UI root scales with it.
TEST_F(WindowTest, ResizingTheWindowRescalesTheScreenAndTheUi) {
  engine::UIManager::RootCanvas();
  WindowFrames(2);
  const float scale = engine::UIManager::RootCanvas()->scaleFactor();
  x_->Resize(engine::Window::handle(), 450, 975);
  for (int i = 0; i < 50 && engine::Screen::width() != 450; ++i) WindowFrames(1);
  WindowFrames(1);
  EXPECT_EQ(engine::Screen::width(), 450);
  EXPECT_EQ(engine::Screen::height(), 975);
  EXPECT_NEAR(engine::UIManager::RootCanvas()->scaleFactor(), scale * 1.25f, scale * 0.01f);
  const Shot s = Screenshot();
  EXPECT_EQ(s.width, 450);
  EXPECT_EQ(s.height, 975);
}

// The window manager's close request quits through the engine: the leave handlers write the
// record, the merge made in the window with it.
TEST_F(WindowTest, ClosingTheWindowQuitsAndSavesTheRecord) {
  StartBoard({Card(1001, 2), Card(1001, 2)});
  ASSERT_FALSE(HasFatalFailure());
  WindowFrames(3);
  game::SoldierMerge* squad = Squad(0, 0);
  MouseDrag(PressPoint(squad), Over(Board()->GridMarker(0, 1), squad));
  now_ += 600;
  x_->RequestClose(engine::Window::handle());
  bool running = true;
  for (int i = 0; i < 50 && running; ++i) running = engine::Window::RunFrame();
  EXPECT_FALSE(running);
  EXPECT_TRUE(engine::Application::quitRequested());
  Restart();
  const game::SaveData stored = StoredRecord();
  EXPECT_EQ(stored.Offline_Stamp, now_);
  ASSERT_GE(stored.Member_Car_Soldier.size(), 2u);
  EXPECT_EQ(stored.Member_Car_Soldier[0], game::SoldierData{});
  EXPECT_EQ(stored.Member_Car_Soldier[1], Card(1001, 3));
}

// The hero reveal films its model into a picture that the window draws where the screen shows
// it: the picture's area is no longer the plain backdrop once the model is in it.
TEST_F(WindowTest, TheHeroRevealShowsItsFilmedModel) {
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  game::UITavernHero::Register();
  Mgr().BagData().HeroList.push_back({10001, game::SoldierType::Hero, 1, 1, 1, true});
  auto* hero = engine::UIManager::Open<game::UITavernHero>(engine::UILayer::PopUp);
  ASSERT_NE(hero, nullptr);
  hero->SetData({true, 10001, 0});
  for (int i = 0; i < 90; ++i) WindowFrames(1);
  engine::SurfacePtr image = engine::Window::LastFrame();
  Screenshot("hero");
  ASSERT_TRUE(image);
  // The middle of the picture, a third of the window wide.
  const float half = static_cast<float>(engine::Screen::width()) / 6.f;
  const std::size_t colours =
      Pixels(image.get())
          .ColoursAround(engine::UI::ScreenCenter(hero->ImgHero->rectTransform()), half, 4.f);
  EXPECT_GE(colours, 4u) << "the picture shows no model";
}

// The game binary: a window by default when there is a display, its last frame written.
TEST_F(WindowTest, TheGameOpensItsWindowAndWritesItsLastFrame) {
  const fs::path dir = fs::temp_directory_path() / ("convoy-window-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path shot = dir / "loading.bmp";
  convoy_test::Result r =
      convoy_test::RunConvoy("--frames 90 --log-level error --data '" + (dir / "data").string() +
                             "' --screenshot '" + shot.string() + "'");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("headless"), std::string::npos) << r.err;
  SDL_Surface* image = SDL_LoadBMP(shot.string().c_str());
  ASSERT_TRUE(image) << SDL_GetError();
  const Shot s = Inspect(image);
  SDL_FreeSurface(image);
  // A portrait window fitted to the 1024 x 900 desktop. (What the frame shows depends on how
  // far the start-up's file reads got: the test above checks the drawing.)
  EXPECT_GT(s.height, s.width);
  EXPECT_LE(s.height, 900);
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite"));
  fs::remove_all(dir);
}

}  // namespace
