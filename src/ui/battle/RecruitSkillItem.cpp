/*
 * Turns elapsed frame time into charges and shows them on a button. Update feeds SkillRecovery,
 * which runs skillDeltaTime up to the cool-down, then raises the count in the shared
 * RecruitSkillData and redraws. A press, or auto battle, ends in OnReleaseSkill, which just sets a
 * flag in that data; the count is not lowered here. OnInit must supply the data first, as recovery
 * and release do nothing while it is null.
 */
#include "ui/battle/RecruitSkillItem.h"

#include <string>

#include "config/ConstKey.h"
#include "data/FightData.h"
#include "data/GameDataMgr.h"
#include "data/UIHelp.h"
#include "engine/core/Time.h"
#include "ui/battle/UILayout.h"

namespace game {
namespace {

constexpr float kPressScale = 0.8f;
constexpr float kPressTime = 0.3f;
constexpr engine::Color kCountActive{0.15f, 0.23f, 0.41f, 1.f};
constexpr engine::Color kCountInactive{0.06f, 0.09f, 0.16f, 1.f};
// The charge sweeping round over the button.
constexpr engine::Color kChargeColor{1.f, 1.f, 1.f, 0.35f};

bool AutoBattle() { return GameDataMgr::Instance().FightData().IsAutoBattle(); }

}  // namespace

RecruitSkillItem* RecruitSkillItem::Build(engine::Transform* parent, engine::Vector2 pos) {
  engine::Button* button = layout::AddButton("ProgressBarSkill", parent, pos, {180.f, 180.f});
  engine::Transform* root = button->transform();
  auto* item = root->gameObject()->AddComponent<RecruitSkillItem>();
  item->ImgSkill = layout::AddMark("ImgSkill", root, {}, {140.f, 140.f});
  engine::Image* ring = layout::AddMark("Progress", root, {}, {180.f, 180.f});
  ring->SetColor(kChargeColor);
  ring->type = engine::Image::Type::Filled;
  ring->fillMethod = engine::Image::FillMethod::Radial360;
  item->Progress = ring;
  item->TextSkillCount =
      layout::AddText("TextSkillCount", root, {50.f, -60.f}, {80.f, 44.f}, "", 36);
  item->SPSpeedUpActive = engine::Sprite{"SPSpeedUpActive", 140, 140, ""};
  item->SPSpeedUpInActive = engine::Sprite{"SPSpeedUpInActive", 140, 140, ""};
  auto* bar = root->gameObject()->AddComponent<CircleProgressBar>();
  bar->progressImg = ring;
  return item;
}

void RecruitSkillItem::OnInit(RecruitSkillData* data) {
  ProgressBarSkill = GetComponent<CircleProgressBar>();
  SkillProductCD = ConstantTable::Num(ConstKey::Skill_Cooldown);
  SkillStoreLimit = ConstantTable::Num(ConstKey::Skill_MaxStore);
  UIHelp::OnBtnClick(GetComponent<engine::Button>(), [this] { OnReleaseSkill(); });
  skillData = data;
  updateSkillStatus(skillData ? skillData->skillCount : 0);
  updateSkillProgress(0.f);
}

void RecruitSkillItem::OnReleaseSkill() {
  // A press without a charge is dropped. The flag below is a plain boolean, so presses made while
  // it is still set do not add up.
  if (!skillData || skillData->skillCount <= 0) return;
  layout::Pulse(transform(), kPressScale, kPressTime);
  skillData->isReleaseSkill = true;
}

void RecruitSkillItem::updateSkillStatus(int skillCount) {
  const bool charged = skillCount > 0;
  if (ImgSkill) ImgSkill->SetSprite(charged ? SPSpeedUpActive : SPSpeedUpInActive);
  if (TextSkillCount) {
    TextSkillCount->SetColor(charged ? kCountActive : kCountInactive);
    TextSkillCount->SetText("x" + std::to_string(skillCount));
  }
  if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(charged);
}

void RecruitSkillItem::updateSkillProgress(float curTime) {
  if (!Progress) return;
  // Exactly 0 means that no recovery is running and hides the ring; the timer is reset to a
  // literal 0, so the comparison holds. Otherwise the bar gets the share of the cool-down: 4 s of
  // 10 s gives 0.4.
  if (curTime == 0.f) {
    Progress->gameObject()->SetActive(false);
    return;
  }
  Progress->gameObject()->SetActive(true);
  if (ProgressBarSkill && SkillProductCD > 0.f)
    ProgressBarSkill->setValue(curTime / SkillProductCD);
}

void RecruitSkillItem::addSkillNum() {
  if (!skillData) return;
  ++skillData->skillCount;
  updateSkillStatus(skillData->skillCount);
}

void RecruitSkillItem::SkillRecovery(float deltaTime) {
  if (!skillData) return;
  // With a limit of 3, the third charge stops the clock. The timer is held at 0, so after a charge
  // is spent the next one takes a full cool-down.
  if (static_cast<float>(skillData->skillCount) >= SkillStoreLimit) {
    skillDeltaTime = 0.f;
    return;
  }
  skillDeltaTime += deltaTime;
  if (skillDeltaTime >= SkillProductCD) {
    if (AutoBattle()) {
      // The count goes up before the release, because OnReleaseSkill refuses at 0.
      ++skillData->skillCount;
      updateSkillStatus(skillData->skillCount);
      OnReleaseSkill();
    } else {
      addSkillNum();
    }
    // Time beyond the cool-down is dropped, so one call yields at most one charge however long the
    // frame was. The reset also makes the call below hide the ring.
    skillDeltaTime = 0.f;
  }
  updateSkillProgress(skillDeltaTime);
}

void RecruitSkillItem::Update() { SkillRecovery(engine::Time::deltaTime()); }

}  // namespace game
