// convoy-play: a scripted player. Starts a new game headless and plays stages through the
// screens only, as a person would: presses buttons found by path and drags squads on the board
// with the pointer at screen points taken from the main camera. Prints one line a stage.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "battle/field/GameMain.h"
#include "battle/field/GameScene.h"
#include "battle/field/MergeKuangController.h"
#include "battle/field/SoldierMerge.h"
#include "battle/field/StageManager.h"
#include "battle/field/Team.h"
#include "battle/field/TeamController.h"
#include "config/AppSettings.h"
#include "config/ConstValue.h"
#include "data/BagData.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/panels/UIManager.h"
#include "engine/player/Player.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "platform/DesktopSdk.h"
#include "ui/battle/BattleScreens.h"
#include "ui/battle/SoldierCard.h"
#include "ui/battle/UIBagLayer.h"
#include "ui/battle/UIBattleArrange.h"
#include "ui/battle/UIBattleLayer.h"
#include "ui/battle/UIDefeatLayer.h"
#include "ui/battle/UISoldierGet.h"
#include "ui/battle/UISoliderUnlock.h"
#include "ui/battle/UIVictoryLayer.h"
#include "ui/draw/DrawScreens.h"
#include "ui/draw/UIDrawCard.h"
#include "ui/draw/UIDrawCardLucky.h"
#include "ui/draw/UIDrawCardSection.h"
#include "ui/guide/GuideScreens.h"
#include "ui/guide/UIGuideScore.h"
#include "ui/home/HomeScreens.h"
#include "ui/home/UIPlayerLevel.h"

namespace {

using game::GameDataMgr;
using game::StageState;
using game::TeamController;
using game::Manager::StageManager;

constexpr float kStep = 1.f / 30.f;
constexpr const char* kHomeMap = "UIMainMap";
constexpr int kTrucks = 6;
constexpr int kGrids = 6;

void Frame(int n = 1) {
  for (int i = 0; i < n; ++i) engine::Player::Step(kStep);
}

// Steps frames until `done` holds or `seconds` of real time ran out.
bool WaitFor(const std::function<bool()>& done, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

engine::Transform* FindDeep(engine::Transform* t, const std::string& name) {
  if (!t) return nullptr;
  if (t->gameObject()->name() == name) return t;
  for (int i = 0; i < t->childCount(); ++i)
    if (engine::Transform* hit = FindDeep(t->GetChild(i), name)) return hit;
  return nullptr;
}

// A pressable control of an open screen, by name anywhere under it.
engine::GameObject* Control(const char* screen, const char* name) {
  engine::UIPanel* p = engine::UIManager::GetByName(screen);
  if (!p || !p->gameObject()->activeInHierarchy()) return nullptr;
  engine::Transform* t = FindDeep(p->transform(), name);
  return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
}

bool Press(const char* screen, const char* name) {
  engine::GameObject* c = Control(screen, name);
  if (!c || !engine::InputDriver::TapElement(c)) return false;
  Frame();
  return true;
}

std::int64_t Cash() {
  return GameDataMgr::Instance().ItemListData().GetItemNum(game::ConstValue::ITEM_MONEY);
}

StageState State() {
  StageManager* s = StageManager::Instance();
  return s ? s->State : StageState::None;
}

game::SoldierMerge* Squad(int t, int g) {
  TeamController* board = TeamController::Peek();
  game::Team* team = board ? board->GetTeam(t) : nullptr;
  return team ? team->GetSoldier(g) : nullptr;
}

const game::SoldierData* CardOf(int t, int g) {
  game::SoldierMerge* s = Squad(t, g);
  if (!s || !s->SoliderGirdData || s->SoliderGirdData->SoldierData.soldierId == 0) return nullptr;
  return &s->SoliderGirdData->SoldierData;
}

int BoardSoldiers() {
  int n = 0;
  for (int t = 0; t < kTrucks; ++t)
    for (int g = 0; g < kGrids; ++g)
      if (CardOf(t, g)) ++n;
  return n;
}

engine::Vector2 ScreenOf(engine::Vector3 world) {
  const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// Presses the squad at the top of its collider, drags it over the other squad's slot at the
// height it is held, holds a few frames and lets go.
void DragSquad(int t, int g, int toT, int toG) {
  game::SoldierMerge* squad = Squad(t, g);
  TeamController* board = TeamController::Peek();
  game::MergeKuangController* slot = board ? board->GridMarker(toT, toG) : nullptr;
  if (!squad || !slot || !engine::Camera::main()) return;
  const engine::Vector2 from =
      ScreenOf(squad->transform()->position() + engine::Vector3{0.f, 3.9f, 0.f});
  engine::InputDriver::Press(from.x, from.y);
  Frame();
  engine::Vector3 over = slot->transform()->position();
  over.y = squad->transform()->position().y;
  const engine::Vector2 to = ScreenOf(over);
  engine::InputDriver::Move(to.x, to.y);
  Frame(6);
  engine::InputDriver::Release(to.x, to.y);
  Frame(3);
}

// Whether grid g of truck t takes a soldier: on an unlocked truck and empty.
bool FreeGrid(int t, int g) {
  const auto& trucks = GameDataMgr::Instance().PlatformData().platformList;
  if (t >= static_cast<int>(trucks.size()) || trucks[static_cast<std::size_t>(t)].IsLocked)
    return false;
  TeamController* board = TeamController::Peek();
  return board && board->GridMarker(t, g) && !CardOf(t, g);
}

// Where a bag card goes: onto an equal soldier of the board, else onto the first free grid.
std::optional<std::pair<int, int>> PlaceFor(const game::SoldierData& card) {
  std::optional<std::pair<int, int>> free;
  for (int t = 0; t < kTrucks; ++t)
    for (int g = 0; g < kGrids; ++g) {
      const game::SoldierData* on = CardOf(t, g);
      if (on && on->soldierId == card.soldierId && on->level == card.level)
        return std::make_pair(t, g);
      if (!free && FreeGrid(t, g)) free = std::make_pair(t, g);
    }
  return free;
}

// Lifts a soldier card of the open bag with a long press and drags its model over the slot of
// grid g of truck t at the height it is held, then lets go.
void DragCard(game::SoldierCard* card, int t, int g) {
  TeamController* board = TeamController::Peek();
  game::MergeKuangController* slot = board ? board->GridMarker(t, g) : nullptr;
  const auto* rect = dynamic_cast<const engine::RectTransform*>(card->transform());
  if (!slot || !rect || !engine::Camera::main()) return;
  const engine::Handle<game::SoldierCard> held(card);
  const engine::Vector2 from = engine::UI::ScreenCenter(rect);
  engine::InputDriver::Press(from.x, from.y);
  Frame(10);  // past the lift time
  if (!held || !held->SModel) {
    engine::InputDriver::Release(from.x, from.y);
    Frame(2);
    return;
  }
  // The model stands back from the pointer along its facing: point ahead of the slot by as much.
  engine::Vector3 over = slot->transform()->position();
  over.y = game::SoldierCard::kSoldierHoldHeight;
  over = over + held->SModel->transform()->forward().normalized() - engine::Vector3::forward();
  const engine::Vector2 to = ScreenOf(over);
  engine::InputDriver::Move(to.x, to.y);
  Frame(4);
  engine::InputDriver::Release(to.x, to.y);
  Frame(3);
}

int BagSoldiers() { return static_cast<int>(GameDataMgr::Instance().BagData().SoldierList.size()); }

// Opens the bag with its button, drags its soldier cards onto equal soldiers or free grids of
// the board while that takes them, and closes it again.
void PlaceFromBag() {
  if (BagSoldiers() == 0 || !Press(game::UIBattleArrange::kName, "btn_bag")) return;
  auto* bag = engine::UIManager::Get<game::UIBagLayer>();
  Frame(20);                              // the lists are laid out and the camera has moved over
  std::set<std::pair<int, int>> refused;  // (bag index, count) tried without effect
  for (int round = 0; bag && round < 64; ++round) {
    game::SoldierCard* pick = nullptr;
    std::pair<int, int> to;
    for (game::SoldierCard* card : bag->SoldierCards()) {
      if (!card || card->BagDataIndex() < 0 || card->GetSoldierData().soldierId == 0) continue;
      if (refused.count({card->BagDataIndex(), BagSoldiers()})) continue;
      if (const auto place = PlaceFor(card->GetSoldierData())) {
        pick = card;
        to = *place;
        break;
      }
    }
    if (!pick) break;
    const int index = pick->BagDataIndex();
    const int before = BagSoldiers();
    DragCard(pick, to.first, to.second);
    if (BagSoldiers() >= before) refused.insert({index, before});
  }
  if (!Press(game::UIBagLayer::kName, "btn_close")) return;
  Frame(20);  // the camera goes back over the board
}

// Merges equal squads (same soldier and level) until no pair is left that the board takes.
void MergeAll() {
  std::set<std::pair<int, int>> refused;
  for (int round = 0; round < 64; ++round) {
    bool merged = false;
    for (int a = 0; a < kTrucks * kGrids && !merged; ++a) {
      const game::SoldierData* ca = CardOf(a / kGrids, a % kGrids);
      if (!ca) continue;
      for (int b = a + 1; b < kTrucks * kGrids && !merged; ++b) {
        const game::SoldierData* cb = CardOf(b / kGrids, b % kGrids);
        if (!cb || cb->soldierId != ca->soldierId || cb->level != ca->level) continue;
        if (refused.count({a, b})) continue;
        const int before = BoardSoldiers();
        DragSquad(b / kGrids, b % kGrids, a / kGrids, a % kGrids);
        if (BoardSoldiers() < before)
          merged = true;
        else
          refused.insert({a, b});
      }
    }
    if (!merged) return;
  }
}

bool Open(const char* screen) { return engine::UIManager::GetByName(screen) != nullptr; }

// The lucky pick: the free card once the cards are dealt, then the close button.
void TakeLuckyPick() {
  constexpr const char* kLucky = game::UIDrawCardLucky::kName;
  if (!WaitFor([kLucky] { return Control(kLucky, "BtnClose") != nullptr; }, 5.f)) return;
  Frame(30);  // the cards have turned over
  if (Press(kLucky, "ItemLuckyCard(Clone)")) Frame(30);
  if (!Press(kLucky, "BtnClose")) engine::UIManager::CloseByName(kLucky);
  Frame(2);
}

// One card on the cash draw screen, after its reveal: its lucky button when the bar is full,
// else the buy-next button while the cash covers the next card, else the confirm button; each
// sends the card flying onto the board. False when the screen did not show its buttons.
bool SendDrawnCard() {
  constexpr const char* kDraw = game::UIDrawCard::kName;
  if (!WaitFor([kDraw] { return Control(kDraw, "BtnConfirm") != nullptr; }, 5.f)) return false;
  // The price of the next card, as its buy-next button shows it.
  auto* draw = engine::UIManager::Get<game::UIDrawCard>();
  const std::string shown = draw && draw->TextMoney ? draw->TextMoney->text() : "";
  const std::int64_t next = shown.empty() ? 0 : std::stoll(shown);
  const bool sent = Press(kDraw, "BtnLuckyTime") || (Cash() >= next && Press(kDraw, "BtnOpen")) ||
                    Press(kDraw, "BtnConfirm");
  Frame(25);  // the flight
  return sent;
}

// Buys soldiers as a person does while the cash allows: the buy button, then the draw screens
// that it opens (the tier chooser's open button, the cash draw's buttons, the lucky pick's free
// card); closes the missing-cash prompt when it shows. Returns the soldiers bought.
int BuyWhileCashAllows() {
  constexpr const char* kPrompt = "UIBuyDiamondTips";
  const auto owned = [] { return BoardSoldiers() + BagSoldiers(); };
  const int start = owned();
  for (int presses = 0; presses < 100; ++presses) {
    if (!Press(game::UIBattleArrange::kName, "btn_buy")) break;
    Frame(2);
    for (int screens = 0; screens < 200; ++screens) {
      if (Open(game::UIDrawCardSection::kName)) {
        Press(game::UIDrawCardSection::kName, "BtnOpen");
        Frame(2);
        if (Open(kPrompt)) engine::UIManager::CloseByName(game::UIDrawCardSection::kName);
      } else if (Open(game::UIDrawCardLucky::kName)) {
        TakeLuckyPick();
      } else if (Open(game::UIDrawCard::kName)) {
        if (!SendDrawnCard()) engine::UIManager::CloseByName(game::UIDrawCard::kName);
        if (Open(kPrompt)) engine::UIManager::CloseByName(game::UIDrawCard::kName);
      } else {
        break;
      }
    }
    if (Open(kPrompt)) {
      if (!Press(kPrompt, "btn_tips_close")) engine::UIManager::CloseByName(kPrompt);
      Frame(2);
      break;
    }
  }
  return owned() - start;
}

// Confirms the new-soldier screens that a claim opens.
void ConfirmNewSoldiers() {
  for (int i = 0; i < 20; ++i) {
    if (!Press(game::UISoldierGet::kName, "BtnConfirm") &&
        !Press(game::UISoliderUnlock::kName, "BtnConfirm"))
      Frame(15);
    if (!engine::UIManager::IsOpen<game::UISoldierGet>() &&
        !engine::UIManager::IsOpen<game::UISoliderUnlock>())
      return;
  }
}

// The prompts the home half raises over the map page, closed as a person closes them: the
// player level-up (once the top bar has counted the new experience up) and the rating prompt.
void DismissHomePrompts() {
  for (int i = 0; i < 5; ++i)
    if (!Press(game::UIPlayerLevelUp::kName, "BtnConfirm") &&
        !Press(game::UIGuideScore::kName, "Close"))
      return;
}

bool HomeShows() {
  engine::GameObject* home = engine::GameObject::Find(game::GameMain::kHomeScene, true);
  return home && home->activeSelf();
}

bool ArrangeStands() {
  TeamController* board = TeamController::Peek();
  return board && !board->Mergk.empty() && Control(game::UIBattleArrange::kName, "btn_fight");
}

struct StageLine {
  bool won = false;
  float seconds = 0.f;
};

bool Fail(const std::string& why) {
  std::cerr << "convoy-play: " << why << "\n";
  return false;
}

// Claims on the result screen: with adverts, the tripled cash where the screen offers it and the
// advert is granted, else (or when it is not) the plain claim.
bool Claim(const char* screen, bool adverts) {
  if (adverts && Press(screen, "BtnAd")) {
    // The advert plays in real time; a granted one leaves the screen with the tripled cash.
    WaitFor([screen] { return !Control(screen, "BtnBack"); }, 10.f);
    if (!Control(screen, "BtnBack")) return true;
  }
  return Press(screen, "BtnBack");
}

// One stage from the home half back to it.
bool PlayStage(StageLine& line, int& recruits, int& board, bool adverts) {
  // The battle button of the map page; a tutorial step pointing elsewhere takes the first tap
  // (and ends), so a person taps again.
  for (int taps = 0; HomeShows(); ++taps)
    if (taps == 3 || (DismissHomePrompts(), !Press(kHomeMap, "BtnBattle")))
      return Fail("the map page's battle button did not lead to the battle");
  if (!WaitFor(ArrangeStands, 20.f)) return Fail("the arrange screen did not open");
  Frame(10);
  recruits = BuyWhileCashAllows();
  // Merging frees grids for the bag's cards, and the bag's cards make new pairs.
  for (int pass = 0; pass < 4; ++pass) {
    const int bagBefore = BagSoldiers();
    const int boardBefore = BoardSoldiers();
    MergeAll();
    PlaceFromBag();
    if (BagSoldiers() == bagBefore && BoardSoldiers() == boardBefore) break;
  }
  if (!ArrangeStands()) return Fail("the arrange screen did not come back from the bag");
  board = BoardSoldiers();
  if (!Press(game::UIBattleArrange::kName, "btn_fight")) return Fail("no fight button");
  if (!WaitFor([] { return State() == StageState::Battle; }, 30.f))
    return Fail("the battle did not start");
  Frame();
  Press(game::UIBattleLayer::kName, "BtnAutoBattle");
  constexpr float kLimit = 600.f;
  while (State() == StageState::Battle && line.seconds < kLimit) {
    Frame();
    line.seconds += engine::Time::deltaTime();
  }
  if (State() == StageState::Battle) {
    TeamController* b = TeamController::Peek();
    return Fail("the battle did not end (board " + std::to_string(board) + ", recruits " +
                std::to_string(recruits) + ", self " +
                std::to_string(b ? b->GetSelfSoldierCount() : -1) + ", enemy " +
                std::to_string(b ? b->GetEnemySoldierCount() : -1) + ")");
  }
  auto result = [] {
    return Control(game::UIVictoryLayer::kName, "BtnBack") ||
           Control(game::UIDefeatLayer::kName, "BtnBack");
  };
  if (!WaitFor(result, 20.f)) return Fail("no result screen to claim on");
  line.won = Control(game::UIVictoryLayer::kName, "BtnBack") != nullptr;
  Frame(30);  // the screen's rolls and flights play out
  if (!Claim(line.won ? game::UIVictoryLayer::kName : game::UIDefeatLayer::kName, adverts))
    return Fail("the claim button went away");
  Frame(30);
  ConfirmNewSoldiers();
  if (!WaitFor(HomeShows, 20.f)) return Fail("the claim did not lead home");
  Frame(90);  // the top bar counts the cash and experience up
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"convoy-play: plays stages of a new game through the screens"};
  int stages = 10;
  std::uint32_t seed = 1;
  std::string dataDir;
  app.add_option("--stages", stages, "Stages to play")->check(CLI::Range(1, 10000));
  app.add_option("--seed", seed, "Seed of the random source");
  app.add_option("--data", dataDir, "Data folder (default: a fresh temporary one)");
  bool adverts = false;
  app.add_flag("--adverts", adverts,
               "Watch the result screens' advert for the tripled cash where offered (the "
               "simulated SDK answers as the data folder's settings say)");
  CLI11_PARSE(app, argc, argv);

  std::filesystem::path temp;
  if (dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "convoy-play-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      Fail("no temporary folder");
      return 1;
    }
    temp = pattern;
    dataDir = pattern;
  }
  engine::PlayerOptions options;
  options.dataDir = dataDir;
  options.seed = seed;
  options.logLevel = engine::LogLevel::Error;
  std::string error;
  if (!engine::Player::Boot(options, &error)) {
    Fail(error);
    return 1;
  }
  game::AppSettings::Load(engine::Application::persistentDataPath());
  game::InstallDesktopSdk(game::AppSettings::Get());
  game::RegisterHomeScreens();
  game::RegisterGuideScreens();
  game::RegisterBattleScreens();
  game::RegisterDrawScreens();
  engine::Handle<game::GameMain> gameMain(game::GameScene::Build());

  int code = 0;
  if (!WaitFor([&] { return gameMain && gameMain->started(); }, 600.f)) {
    Fail("the start-up did not reach the home scene: " +
         (gameMain ? gameMain->StartupError() : std::string()));
    code = 1;
  }
  for (int n = 1; code == 0 && n <= stages; ++n) {
    const int stage = GameDataMgr::Instance().PlayerData().Stage();
    StageLine line;
    int recruits = 0, board = 0;
    if (!PlayStage(line, recruits, board, adverts)) {
      code = 1;
      break;
    }
    std::printf("stage %d: %s, %.1f s, cash %lld, recruits %d, board %d\n", stage,
                line.won ? "win" : "loss", static_cast<double>(line.seconds),
                static_cast<long long>(Cash()), recruits, board);
    std::fflush(stdout);
  }
  if (!engine::Player::Shutdown(&error)) {
    Fail(error);
    code = 1;
  }
  if (!temp.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temp, ec);
  }
  return code;
}
