/*
 * Drives the controls shown during a fight: army counts, the recruit skill, double speed, auto
 * battle, pause and a short-lived flag at the battle position. While open it is the registered
 * IBattleScreen, through which other code can reach it. The auto and speed switches live in
 * FightData, and the view is redrawn from them after each toggle. Update feeds the auto-release
 * timer, while the skill count drops only when the OnBattleRecruit event arrives. The speed
 * setting changes the engine's global time scale, so leaving the screen has to reset it.
 */
#include "ui/battle/UIBattleLayer.h"

#include <algorithm>
#include <string>

#include "battle/field/EnemyTeam.h"
#include "battle/field/GuideSteps.h"
#include "battle/field/TeamController.h"
#include "config/ConstKey.h"
#include "data/FightData.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/core/Time.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "foundation/CameraUtil.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/battle/ScreenAnalytics.h"
#include "ui/battle/UIBattlePause.h"
#include "ui/battle/UILayout.h"

namespace game {
namespace {

constexpr float kFlagTime = 0.4f;
// Guide step numbers, each paired with a stage below. GuideRoutine compares the stage for
// equality, so step 6 is offered at stage 3 only; a player who reaches stage 4 without it won't be
// shown it.
constexpr int kMissileGuide = 6;
constexpr int kMissileButtonGuide = 7;
constexpr int kMissileGuideStage = 3;
constexpr int kMissileButtonGuideStage = 13;

// Returns a reference to the shared fight data, so a setter called on it changes the stored switch
// and not a copy.
FightData& Switches() { return GameDataMgr::Instance().FightData(); }

}  // namespace

void UIBattleLayer::Register() {
  engine::UIManager::Register<UIBattleLayer>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIBattleLayer& p) {
        engine::Transform* r = root.transform();
        p.itemBattleTop = ItemBattleTop::Build(r, {0.f, 800.f});
        p.ProgressBarSkill = RecruitSkillItem::Build(r, {380.f, -700.f});
        p.BtnSpeedUp = layout::AddButton("BtnSpeedUp", r, {-380.f, -700.f}, {160.f, 120.f});
        p.TextMultiple =
            layout::AddText("TextMultiple", p.BtnSpeedUp->transform(), {}, {140.f, 80.f}, "", 48);
        p.BtnAutoBattle = layout::AddButton("BtnAutoBattle", r, {-380.f, -540.f}, {160.f, 120.f});
        // ImageOff and ImageOn lie on the same spot, and updateAutoBattleStatus enables exactly
        // one of them.
        p.ImageOff = layout::AddMark("ImageOff", p.BtnAutoBattle->transform(), {}, {140.f, 100.f});
        p.ImageOff->SetColor(layout::kButtonColor);
        p.ImageOn = layout::AddMark("ImageOn", p.BtnAutoBattle->transform(), {}, {140.f, 100.f});
        p.ImageOn->SetColor(layout::kGoColor);
        layout::AddLabel(p.BtnAutoBattle.Get(), "UIBattle/Auto", "Auto");
        p.BtnPause = layout::AddButton("BtnPause", r, {440.f, 800.f}, {120.f, 100.f});
        layout::AddLabel(p.BtnPause.Get(), "UIBattle/Pause", "II", {}, {}, 48);
        p.ImgBattleFlag = layout::AddMark("ImgBattleFlag", r, {}, {80.f, 80.f});
        p.ImgBattleFlag->SetColor(layout::kFillColor);
        // Must start inactive, because ShowBattleFlag takes an active flag to mean that its hide
        // timer is already running.
        p.ImgBattleFlag->gameObject()->SetActive(false);
      });
}

std::shared_ptr<engine::UIPanelData> UIBattleLayer::CreateDefaultData() const {
  return std::make_shared<UIBattleLayerData>();
}

// Adds the listeners, publishes the screen, then fills the view before binding the clicks. The
// callbacks capture this, so the close cleanup removes them.
void UIBattleLayer::OnInit(engine::UIPanelData*) {
  auto& bus = EventListenerManager::Instance();
  bus.AddEventListener(ListenerType::OnBattleRecruit, this, [this] { OnReleasedRecruitSkill(); });
  bus.AddEventListener(ListenerType::OnUpdateUnlockFunction, this,
                       [this] { OnUpdateUnlockFunction(); });
  bus.AddEventListener(ListenerType::OnTopLayerChangeTo, this, [this] { CloseSelf(); });
  IBattleScreen::Register(this);
  AddCloseCleanup([this] {
    EventListenerManager::Instance().RemoveEventListener(this);
    // Clears the slot only while it still holds this screen; otherwise closing an old one would
    // drop a newer screen that has registered since.
    if (IBattleScreen::Get() == this) IBattleScreen::Register(nullptr);
  });
  SkillUseCD = ConstantTable::Num(ConstKey::Skill_UseCD);
  InitializeView();
  UIHelp::OnBtnClick(BtnPause.Get(), [] {
    // Stops game time before the pause panel opens. UpdateSpeedUpCount is the place that works the
    // running speed out again from the switch.
    engine::Time::SetTimeScale(0.f);
    engine::UIManager::Open<UIBattlePause>(engine::UILayer::Common);
  });
  UIHelp::OnBtnClick(BtnAutoBattle.Get(), [this] {
    const bool on = !Switches().IsAutoBattle();
    Switches().SetIsAutoBattle(on);
    updateAutoBattleStatus();
    // The event reports the state after the click: 1 for on, 2 for off.
    LogScreenEvent("clickAutoButton", {{"autoState", on ? "1" : "2"}});
  });
  UIHelp::OnBtnClick(BtnSpeedUp.Get(), [this] {
    Switches().SetIsSpeedUpBattle(!Switches().IsSpeedUpBattle());
    UpdateSpeedUpCount();
  });
  StartCoroutine(GuideRoutine());
}

// Needs the panel data for the army counts and leaves the counter untouched without it. The speed
// and auto states are applied here as well, so a switch left on from an earlier fight works from
// the start.
void UIBattleLayer::InitializeView() {
  const auto* data = GetData<UIBattleLayerData>();
  if (itemBattleTop && data) itemBattleTop->OnInit(data->armyTotalNum, data->enemyTotalNum, false);
  OnUpdateUnlockFunction();
  UpdateSpeedUpCount();
  updateAutoBattleStatus();
  // The item gets the address of this screen's skillData, the same object OnReleasedRecruitSkill
  // changes, so the member must stay in place while the item uses it.
  if (ProgressBarSkill) ProgressBarSkill->OnInit(&skillData);
}

void UIBattleLayer::OnUpdateUnlockFunction() {
  GameDataMgr& data = GameDataMgr::Instance();
  if (ProgressBarSkill)
    ProgressBarSkill->gameObject()->SetActive(data.IsFunctionUnlock(UnlockFunKey::Recruit_Skill));
  if (BtnSpeedUp)
    BtnSpeedUp->gameObject()->SetActive(data.IsFunctionUnlock(UnlockFunKey::Battle_Speed));
  if (BtnAutoBattle)
    BtnAutoBattle->gameObject()->SetActive(data.IsFunctionUnlock(UnlockFunKey::Battle_Auto));
}

void UIBattleLayer::updateArmyNum(int ourArmyNum, int enemyNum) {
  if (itemBattleTop) itemBattleTop->updateArmyNum(ourArmyNum, enemyNum);
}

// Answers the release event and is the one place here that uses up a charge. The count stops at 0,
// so an extra event can't make it negative: 3 becomes 2, and 0 stays 0.
void UIBattleLayer::OnReleasedRecruitSkill() {
  skillData.skillCount = std::max(skillData.skillCount - 1, 0);
  skillData.isReleaseSkill = false;
  if (ProgressBarSkill) ProgressBarSkill->updateSkillStatus(skillData.skillCount);
  LogScreenEvent("clickMissile");
}

// Moves the flag even when it is already showing, but doesn't extend its time. Two positions 0.3 s
// apart give one flag that jumps to the second and vanishes 0.4 s after the first.
void UIBattleLayer::OnUpdateBattlePos(engine::Vector3 pos) {
  if (!ImgBattleFlag) return;
  ImgBattleFlag->transform()->SetLocalPosition(CameraUtil::WorldToScreenPoint(transform(), pos));
  ShowBattleFlag();
}

void UIBattleLayer::ShowBattleFlag() {
  if (!ImgBattleFlag || ImgBattleFlag->gameObject()->activeSelf()) return;
  ImgBattleFlag->gameObject()->SetActive(true);
  if (gameObject()->activeInHierarchy()) StartCoroutine(HideFlag());
}

engine::Routine UIBattleLayer::HideFlag() {
  co_await engine::WaitForSeconds(kFlagTime);
  // The handle is tested again because the flag may have been destroyed during the wait.
  if (ImgBattleFlag) ImgBattleFlag->gameObject()->SetActive(false);
}

// Derives both the label and the global time scale from the switch: on gives x2 and 2, off gives
// x1 and 1.
void UIBattleLayer::UpdateSpeedUpCount() {
  const int multiple = Switches().IsSpeedUpBattle() ? 2 : 1;
  if (TextMultiple) TextMultiple->SetText("x" + std::to_string(multiple));
  engine::Time::SetTimeScale(static_cast<float>(multiple));
}

void UIBattleLayer::updateAutoBattleStatus() {
  const bool on = Switches().IsAutoBattle();
  if (ImageOn) ImageOn->SetEnabled(on);
  if (ImageOff) ImageOff->SetEnabled(!on);
}

// Collects frame time while auto battle is on and asks the skill item to release each time
// SkillUseCD is reached. It doesn't look at the charges itself.
void UIBattleLayer::AutoRelease(float deltaTime) {
  if (!Switches().IsAutoBattle()) {
    // Clearing the timer while auto is off means that switching it on waits a full SkillUseCD
    // before the first release.
    autoDeltaTime = 0.f;
    return;
  }
  autoDeltaTime += deltaTime;
  if (autoDeltaTime < SkillUseCD) return;
  if (ProgressBarSkill) ProgressBarSkill->OnReleaseSkill();
  // Starts again from 0 and drops the overshoot: with a cooldown of 5, a timer at 5.02 doesn't
  // carry 0.02 into the next round.
  autoDeltaTime = 0.f;
}

void UIBattleLayer::Update() { AutoRelease(engine::Time::deltaTime()); }

// The time scale belongs to the whole engine, so hiding, closing and destroying each set it back
// to 1; otherwise double speed or a pause would carry over to other screens. The stored speed
// switch is left as it is.
void UIBattleLayer::OnHide() { engine::Time::SetTimeScale(1.f); }

void UIBattleLayer::OnClose() { engine::Time::SetTimeScale(1.f); }

void UIBattleLayer::OnDestroy() {
  engine::Time::SetTimeScale(1.f);
  UIPanel::OnDestroy();
}

// Offers at most one of two guide steps, since the stage is read once and they ask for stages 3
// and 13. The first points at the first convoy, the second at the skill button.
engine::Routine UIBattleLayer::GuideRoutine() {
  const std::int32_t stage = GameDataMgr::Instance().PlayerData().Stage();
  if (!GuideSteps::Done(kMissileGuide) && stage == kMissileGuideStage) {
    co_await engine::WaitForSeconds(1.2f);
    // The board is fetched after the wait, so a pointer can't go stale during it. With no board or
    // convoy the guide falls back to the panel's origin.
    TeamController* board = TeamController::Peek();
    EnemyTeam* convoy = board ? board->GetEnemyTeam(0) : nullptr;
    const engine::Vector3 p =
        convoy ? CameraUtil::WorldToScreenPoint(transform(), convoy->transform()->position())
               : engine::Vector3{};
    auto* guide = dynamic_cast<IGuidePanel*>(
        engine::UIManager::OpenByName(GuideSteps::kGuidePanel, engine::UILayer::PopUp));
    if (guide) {
      GuideInitArgs args;
      args.guideIndex = kMissileGuide;
      // The finger moves between two offsets around the convoy. For a convoy at (50, 200) it goes
      // from (195, 100) to (50, 300), each converted by the guide panel to world space.
      const engine::Vector3 from =
          guide->GetWorldPos(transform(), p + engine::Vector3{145.f, -100.f, 0.f});
      const engine::Vector3 to =
          guide->GetWorldPos(transform(), p + engine::Vector3{0.f, 100.f, 0.f});
      args.initPos = {from.x, from.y};
      args.endPos = {to.x, to.y};
      args.time = 0.28f;
      args.interactable = false;
      args.tips = engine::LocalizationManager::GetTranslation("UIGuide/Bomb",
                                                              "Click here to launch missile");
      args.tipsPos = 600.f;
      guide->GuideInit(args);
    }
  }
  if (!GuideSteps::Done(kMissileButtonGuide) && stage == kMissileButtonGuideStage &&
      ProgressBarSkill) {
    auto* guide = dynamic_cast<IGuidePanel*>(
        engine::UIManager::OpenByName(GuideSteps::kGuidePanel, engine::UILayer::PopUp));
    if (guide) {
      engine::Transform* button = ProgressBarSkill->transform();
      GuideInitArgs args;
      args.fingerBtn = ProgressBarSkill->GetComponent<engine::Button>();
      args.guideIndex = kMissileButtonGuide;
      // The start is an offset in the button's own space and needs converting, while the end is
      // the button's position, already in world space.
      const engine::Vector3 from = guide->GetWorldPos(button, {170.f, -70.f, 0.f});
      args.initPos = {from.x, from.y};
      args.endPos = {button->position().x, button->position().y};
      args.time = 0.2f;
      // Unlike the convoy step, this one is interactable and passes the button along in fingerBtn.
      args.interactable = true;
      guide->GuideInit(args);
    }
  }
}

}  // namespace game
