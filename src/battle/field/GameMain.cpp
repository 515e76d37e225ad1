/*
 * Starts the game and switches between its home and battle halves. Start opens the loading screen
 * and reads the configuration in a coroutine. Once the tables are in, Initialize prepares the
 * saved data and the battle host, PreloadAssets requests the models of the player's trucks and the
 * current stage's convoys, and the last arrival leads to the home scene. A configuration that
 * cannot be read goes to FailStartup, which quits. Later, ChangeToHome and ChangeToBattle swap the
 * halves and start the tutorial steps that are due.
 */
#include "battle/field/GameMain.h"

#include <algorithm>
#include <span>

#include "battle/field/GuideSteps.h"
#include "battle/field/ITeamController.h"
#include "battle/field/PoolManager.h"
#include "battle/field/StageRows.h"
#include "battle/field/UIHeadInfo.h"
#include "battle/field/UIHeroInfoLayer.h"
#include "battle/field/UILoading.h"
#include "battle/field/UIPreviewEnemyLayer.h"
#include "battle/sim/UnitModelCheck.h"
#include "config/ConfigManager.h"
#include "config/ConfigRecords.h"
#include "data/BagManager.h"
#include "data/BoxSlotData.h"
#include "data/FirstRechargeData.h"
#include "data/GameDataMgr.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/net/WebRequest.h"
#include "engine/panels/UIManager.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/res/ResLoader.h"
#include "engine/res/ResMgr.h"
#include "engine/scene/Prefabs.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/DOTween.h"
#include "foundation/CameraUtil.h"
#include "foundation/Debug.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "platform/QovSdk.h"
#include "platform/ServerUtil.h"

namespace game {
namespace {
constexpr const char* kFirstFail = "first_fail";

// Keeps the names unique and in the order first met. PreloadAssets uses the size of the list as
// its total, so a duplicate would change the progress shown.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// One of the two halves of the scene, active or not.
void SetHalfShown(const char* name, bool shown) {
  if (engine::GameObject* half = engine::GameObject::Find(name, true)) half->SetActive(shown);
}

void Info(const std::string& text) { WriteLog(LogKind::Info, "[GameMain] " + text); }
}  // namespace

GameMain::GameMain() : mResLoader(engine::ResLoader::Allocate()) {}
GameMain::~GameMain() = default;

void GameMain::Awake() {
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  // The handler captures the bare this, so the token must be kept for OnDestroy to remove it.
  logToken_ = engine::Application::AddLogMessageReceived(
      [this](const std::string& message, const std::string& stackTrace, engine::LogType type) {
        HandleLog(message, stackTrace, type);
      });
  engine::ResMgr::Init();
  if (!engine::LocalizationManager::IsInitialized()) engine::LocalizationManager::Init();
  engine::AudioManager::Init();
  MonoSingleton<GameMain>::Awake();
}

void GameMain::Start() {
  if (!engine::UIManager::IsRegistered(UILoading::kName)) UILoading::Register();
  // The board's overlays.
  if (!engine::UIManager::IsRegistered(UIHeadInfo::kName)) UIHeadInfo::Register();
  if (!engine::UIManager::IsRegistered(UIHeroInfoLayer::kName)) UIHeroInfoLayer::Register();
  if (!engine::UIManager::IsRegistered(UIPreviewEnemyLayer::kName)) UIPreviewEnemyLayer::Register();
  uiLoading_ =
      engine::Handle<UILoading>(engine::UIManager::Open<UILoading>(engine::UILayer::PopUp));
  LoadConfig();
}

void GameMain::OnDestroy() {
  if (mResLoader) mResLoader->ReleaseAllRes();
  // All three handlers point at this object and must not outlive it. A token of zero counts as not
  // registered; the quit and focus tokens are set only in Initialize, which a failed startup never
  // reaches.
  for (engine::EventToken* token : {&logToken_, &quitToken_, &focusToken_}) {
    if (*token) engine::Application::RemoveHandler(*token);
    *token = 0;
  }
}

std::string GameMain::ConfigPath() {
  // The address names an entry inside the application package, which an ordinary file path cannot
  // reach, so it is read through a web request.
  return "jar:file://" + engine::Application::dataPath() + "!assets/Config/Config.data";
}

void GameMain::LoadConfig() {
  Info("reading the configuration");
  StartCoroutine(ReadData(ConfigPath()));
}

engine::Routine GameMain::ReadData(std::string path) {
  configRequest_ = engine::WebRequest::Get(path);
  configRequest_->SendWebRequest();
  while (!configRequest_->isDone()) co_await engine::WaitForEndOfFrame();
  // Moved into a local, which empties the member and keeps the request alive while OnConfigRead
  // uses its text.
  const std::shared_ptr<engine::WebRequest> request = std::move(configRequest_);
  OnConfigRead(*request, path);
}

void GameMain::OnConfigRead(const engine::WebRequest& request, const std::string& path) {
  if (request.result() != engine::WebRequest::Result::Success) {
    FailStartup("cannot read the configuration " + path + ": " + request.error());
    return;
  }
  const std::string& bytes = request.downloadText();
  // Checked before the subtraction below, which would wrap around on a shorter text. A file of 104
  // bytes gives a payload of 100, and one of exactly 4 gives an empty payload.
  if (bytes.size() < 4) {
    FailStartup("the configuration " + path + " is shorter than its 4-byte count");
    return;
  }
  // The first 4 bytes count the rest; the rest is taken whole.
  const std::span<const std::uint8_t> payload(
      reinterpret_cast<const std::uint8_t*>(bytes.data()) + 4, bytes.size() - 4);
  Debug::Log("data ==", payload.size());
  ConfigLoadError error;
  if (!ConfigManager::DeserializeData(payload, &error)) {
    FailStartup("the configuration cannot be read: " + error.ToString());
    return;
  }
  Info("configuration loaded");
  // Unit models are checked against the tables that name them: the catalogue, loaded with
  // the resource facility before the tables stood, is read again with the check.
  UnitModelCheck::Register();
  engine::AssetCatalogue& catalogue = engine::AssetCatalogue::Main();
  if (catalogue.IsLoaded()) catalogue.LoadFile(catalogue.SourcePath());
  Initialize([this] { ChangeToHome(true); });
}

// Each caller returns right after this, so Initialize does not run on missing tables. The text
// stays in startupError_.
void GameMain::FailStartup(const std::string& error) {
  startupError_ = error;
  WriteLog(LogKind::Error, "[GameMain] " + error);
  engine::Application::Quit();
}

void GameMain::Initialize(std::function<void()> completeListener) {
  GameDataMgr& data = GameDataMgr::Instance();
  Info(std::string("saved record ready, stage ") + std::to_string(data.PlayerData().Stage()));
  data.CheckDefaultCfg();
  // Registered only now, so leaving the game before the configuration is loaded does not call
  // OnLeave.
  quitToken_ = engine::Application::AddQuitting([this] { Quit(); });
  focusToken_ = engine::Application::AddFocusChanged([this](bool hasFocus) { OnFocus(hasFocus); });
  QovSdk::qovsdk().init();
  // A first-purchase hero that a quit kept from arriving is granted now.
  data.FirstRechargeData().GrantPendingHero();
  // The host is created before PreloadAssets looks for the view pools. A template that cannot be
  // loaded is passed over, and startup goes on.
  if (auto prefab = mResLoader->LoadPrefab(kBattleHostTemplate)) {
    engine::Instantiate(*prefab);
    Info("battle host created");
  }
  PreloadAssets(std::move(completeListener));
}

// Collects models from the saved trucks and their squads, then from the convoys of the current
// stage. Ids without a table row are skipped, so a gap in the tables shortens the list but does
// not stop the start.
std::vector<std::string> GameMain::GatherPreloadNames() {
  std::vector<std::string> names;
  GameDataMgr& data = GameDataMgr::Instance();
  for (const TeamGroup& truck : data.PlatformData().platformList) {
    if (const auto* car = EntityData_CarCfgMgr::Instance().GetDataByID(truck.CarId))
      AddOnce(names, car->Model);
    for (const GridData& grid : truck.TeamList) {
      if (grid.SoldierData.soldierId <= 0) continue;
      if (const auto* row =
              EntityData_SoldierCfgMgr::Instance().GetDataByID(grid.SoldierData.soldierId))
        AddOnce(names, row->Model);
    }
  }
  const EntityData_StageCfg* stage = StageRows::ForStage(data.PlayerData().Stage());
  // Without a stage row the player's own models are still preloaded.
  if (!stage) return names;
  for (std::int32_t convoyId : stage->Enemy_Team) {
    if (convoyId == 0) continue;
    const auto* convoy = EntityData_MotorcadeCfgMgr::Instance().GetDataByID(convoyId);
    if (!convoy) continue;
    if (const auto* car =
            EntityData_CarCfgMgr::Instance().GetDataByID(StageRows::ConvoyCarId(*convoy)))
      AddOnce(names, car->Model);
    for (std::int32_t soldierId : StageRows::ConvoySoldierIds(convoy->Enemy)) {
      if (soldierId == 0) continue;
      if (const auto* row = EntityData_SoldierCfgMgr::Instance().GetDataByID(soldierId))
        AddOnce(names, row->EnemyModel);
    }
  }
  return names;
}

// Gives the translated text followed by the percentage: 3 of 8 gives 37.5. The total must not be
// zero, and OnModelLoaded calls this only when it is above zero.
std::string GameMain::LoadingText(int count, int num) {
  const float percent = static_cast<float>(count) / static_cast<float>(num) * 100.f;
  return engine::Format("{0}{1}%", engine::LocalizationManager::GetTranslation("UILoading/Loading"),
                        percent);
}

void GameMain::PreloadAssets(std::function<void()> completeListener) {
  const std::vector<std::string> names = GatherPreloadNames();
  // The counters are set before the first request, since each callback reads them.
  count_ = 0;
  num_ = static_cast<int>(names.size());
  Info("preloading " + std::to_string(num_) + " models");
  Manager::PoolManager* pools = Manager::PoolManager::Instance();
  if (!pools || num_ == 0) {
    if (!pools) WriteLog(LogKind::Error, "[GameMain] no view pools to preload into");
    // A total of zero tells OnModelLoaded to skip the counting and go straight to the end of
    // loading, so a start without pools or models still reaches the home scene.
    num_ = 0;
    OnModelLoaded(completeListener);
    return;
  }
  // The music is requested along with the models but is not part of the total.
  pools->LoadResAsync("bgm_battle_attack", {});
  engine::Handle<GameMain> self(this);
  for (const std::string& name : names)
    pools->AsyncSpawn<int>(name, 0, {}, [self, completeListener] {
      // The handle is checked because a model may arrive after this object is gone.
      if (self) self->OnModelLoaded(completeListener);
    });
  pools->LoadAsync({});
}

// Runs once for each preloaded model, and once in all when there is nothing to load.
void GameMain::OnModelLoaded(const std::function<void()>& completeListener) {
  if (num_ > 0) {
    ++count_;
    if (UILoading* loading = uiLoading_.Get()) {
      if (loading->Progress)
        loading->Progress->SetValue(static_cast<float>(count_) / static_cast<float>(num_));
      if (loading->ProgressText) loading->ProgressText->SetText(LoadingText(count_, num_));
    }
    Info("loaded " + std::to_string(count_) + " of " + std::to_string(num_) + ": " +
         LoadingText(count_, num_));
    // With 3 models, the first two calls stop here and the third goes on. The loading screen
    // therefore stays until every name has reported back.
    if (count_ < num_) return;
  }
  if (UILoading* loading = uiLoading_.Get(); loading && loading->ProgressText)
    loading->ProgressText->SetText(
        engine::LocalizationManager::GetTranslation("UILoading/Complete"));
  // The tween serves as a delay of 0.4 s, during which the completed text stays visible; nothing
  // is drawn from timer_ here.
  timer_ = 0.f;
  engine::Handle<GameMain> self(this);
  engine::DOTween::To([self] { return self ? self->timer_ : 1.f; },
                      [self](float v) {
                        if (self) self->timer_ = v;
                      },
                      1.f, 0.4f)
      .OnComplete([self, completeListener] {
        // The listener made in OnConfigRead captures the bare this, so it may be called only while
        // this object still exists.
        if (!self) return;
        engine::UIManager::ClosePanel(self->uiLoading_.Get());
        if (completeListener) completeListener();
      });
}

// isFirst marks the arrival from startup: it runs the next-day check before anything is shown and
// sets started_ at the end.
void GameMain::ChangeToHome(bool isFirst) {
  if (isFirst) UIHelp::IsNextDay();
  EventListenerManager::Instance().Trigger(ListenerType::OnTopLayerChangeTo);
  SetHalfShown(kBattleScene, false);
  SetHalfShown(kHomeScene, true);
  engine::UIPanel* map = engine::UIManager::GetByName(GuideSteps::kMainMap);
  // The tab screen is opened only when the map is missing, hidden or under an inactive parent, so
  // coming back to a visible map does not open it again.
  if (!map || !map->isShown() || !map->gameObject()->activeInHierarchy())
    engine::UIManager::OpenByName("UIMainTab", engine::UILayer::Common);
  ShowGuideHome();
  engine::AudioManager::PlayMusic("bgm");
  if (isFirst) {
    started_ = true;
    Info("home scene shown");
  }
}

void GameMain::ChangeToBattle() {
  SetHalfShown(kBattleScene, true);
  SetHalfShown(kHomeScene, false);
  // The camera and the bag are set up on the first battle of the session only; later visits keep
  // the bag as it is. Clear comes before Init so that the bag is filled from empty.
  if (isFirstBattle_) {
    isFirstBattle_ = false;
    CameraUtil::InisitalCameraPos();
    BagManager::Instance().Clear();
    BagManager::Instance().Init();
  }
  // The board's set-up runs as a coroutine and is not awaited, so the tutorial check below cannot
  // count on it being finished.
  if (ITeamController* board = ITeamController::Get()) StartCoroutine(board->Init());
  ShowGuideBattle();
}

// The checks are independent of each other, so one visit can pass several of them: at stage 21
// with a box, steps 5 and 13 may both be due.
void GameMain::ShowGuideHome() {
  GameDataMgr& data = GameDataMgr::Instance();
  const std::int32_t stage = data.PlayerData().Stage();
  if (!GuideSteps::Done(1) && stage == 1) {
    Info("tutorial step 1 due");
    GuideSteps::Start(GuideSteps::Step(1));
  }
  // Compares with stage 20 exactly, so the score panel is not offered at a later stage.
  if (engine::PlayerPrefs::GetInt("guide_score", 0) == 0 && stage == 20)
    engine::UIManager::OpenByName(GuideSteps::kScorePanel, engine::UILayer::PopUp);
  if (!GuideSteps::Done(5) && stage == 21) {
    Info("tutorial step 5 due");
    GuideSteps::Start(GuideSteps::Step(5));
  }
  if (!GuideSteps::Done(13) && data.BoxSlotData().HaveBox()) {
    Info("tutorial step 13 due");
    GuideSteps::Start(GuideSteps::Step(13));
  }
}

// The conditions form one chain, so at most one step starts per visit and the earlier branch wins.
void GameMain::ShowGuideBattle() {
  GameDataMgr& data = GameDataMgr::Instance();
  const std::int32_t stage = data.PlayerData().Stage();
  // A function, not a stored value, so the purchase check runs only when a branch has passed its
  // other conditions.
  auto canBuy = [] { return BagManager::Instance().BuyCardCheck(false, nullptr); };
  if (!GuideSteps::Done(2) && stage == 1) {
    Info("tutorial step 2 due");
    GuideSteps::Start(GuideSteps::Step(2));
  } else if (!GuideSteps::Done(3) && stage == 2 && canBuy()) {
    Info("tutorial step 3 due");
    GuideSteps::Start(GuideSteps::Step(3), [](GuideInitArgs& args) {
      auto* guide =
          dynamic_cast<IGuidePanel*>(engine::UIManager::GetByName(GuideSteps::kGuidePanel));
      engine::UIPanel* arrange = engine::UIManager::GetByName(GuideSteps::kArrange);
      engine::Transform* buy = arrange ? arrange->transform()->Find("btn_buy") : nullptr;
      engine::Transform* point = guide ? guide->Point() : nullptr;
      // A point can exist only with a guide, so the guide needs no check of its own. The point
      // goes 300 units above the buy button.
      if (point && buy) point->SetPosition(guide->GetWorldPos(buy, {0.f, 300.f, 0.f}));
      args.tips = engine::LocalizationManager::GetTranslation("UIGuide/BuySoldier",
                                                              "Click to get more soldiers");
      // Read after the point has moved, so the tip stands at the pointer's new height; without a
      // pointer it stands at 0.
      args.tipsPos = point ? point->localPosition().y : 0.f;
      args.cancelEvent = [] {
        // The compose guide follows when this one is cancelled, unless its flag is already set.
        if (engine::PlayerPrefs::GetInt(GuideSteps::kComposeGuideFlag, 0) == 0)
          engine::UIManager::OpenByName(GuideSteps::kComposeGuide, engine::UILayer::PopUp);
      };
    });
  } else if (engine::PlayerPrefs::GetInt(kFirstFail, 0) == stage && canBuy()) {
    Info("tutorial step 4 due");
    GuideSteps::Start(GuideSteps::Step(4), [](GuideInitArgs& args) {
      // This step is due while the saved value equals the current stage, for example 7 at stage 7.
      // Closing it stores -1, which matches no stage.
      args.closeCallback = [] { engine::PlayerPrefs::SetInt(kFirstFail, -1); };
    });
  } else if (!GuideSteps::Done(12) && !data.GetUnLockList().empty()) {
    Info("tutorial step 12 due");
    GuideSteps::Start(GuideSteps::Step(12));
  }
}

void GameMain::OnLeave() { GameDataMgr::Instance().OnLeave(); }

void GameMain::Quit() { OnLeave(); }

// Losing focus runs the same step as quitting, so OnLeave can run many times in one session and
// must allow for that.
void GameMain::OnFocus(bool hasFocus) {
  if (!hasFocus) OnLeave();
}

void GameMain::HandleLog(const std::string& logString, const std::string& stackTrace,
                         engine::LogType type) {
  // Plain messages and warnings stop here; the other log types are reported to the server with
  // their stack trace.
  if (type == engine::LogType::Warning || type == engine::LogType::Log) return;
  ServerUtil::LogErrorEvent(kErrorEventId, stackTrace, 0, logString, 0, 0);
}

}  // namespace game
