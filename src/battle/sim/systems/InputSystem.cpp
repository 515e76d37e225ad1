/*
 * Turns the screen's release flag or a fresh tap into an air strike during Battle. Both ways set
 * the shared aim point first, then cast: the missile effect starts, a delayed routine is launched
 * with its own copy of the aim, and listeners are told. After the delay the routine creates the
 * damage entity and then goes through the enemies in the radius itself, to stun or kill them.
 */
#include "battle/sim/systems/InputSystem.h"

#include <string>

#include "battle/sim/BuffsCompEx.h"
#include "battle/sim/DmgCompEx.h"
#include "battle/sim/GameEntityEx.h"
#include "battle/sim/GameMatcher.h"
#include "battle/sim/IAnimatorPlayer.h"
#include "battle/sim/IBattleField.h"
#include "battle/sim/SkillCfgEx.h"
#include "battle/sim/ViewCompEx.h"
#include "config/ConstKey.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/panels/UIManager.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "foundation/EventListenerManager.h"
#include "foundation/Extension.h"
#include "foundation/ListenerType.h"

namespace game {
namespace {

constexpr const char* kGuidePanel = "UIGuide";

// Read from the constant table at each cast, not kept.
int StrikeSkillId() { return ConstantTable::NumInt(ConstKey::Skill_Id); }

}  // namespace

InputSystem::InputSystem(Contexts& contexts)
    : _contexts(contexts),
      _group(contexts.game.GetGroup(GameMatcher::AllOf(
          {GameMatcher::ComponentsTagEnemyTag(), GameMatcher::ComponentsBattleStatsComp()}))) {}

void InputSystem::Execute() {
  if (CurrentStageState() != StageState::Battle) return;
  IBattleField* field = IBattleField::Get();
  // The battle screen of this moment: a screen closed since the last frame is never read.
  const RecruitSkillData* data = field ? field->GetRecruitSkillData() : nullptr;
  if (!data) return;

  // The release goes before touches: a tap in the same frame is not looked at, and the strike uses
  // the aim already stored.
  if (data->isReleaseSkill) {
    // The screen takes the charge and clears the flag when it hears of the cast.
    field->OnUpdateBattlePos(_pos);
    CastSkill();
    return;
  }
  if (engine::Input::touchCount() == 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase != engine::TouchPhase::Began) return;
  // A tap on the interface must not also aim at the ground behind it.
  if (engine::EventSystem::current()->IsPointerOverGameObject(touch.fingerId)) return;
  CheckTouch(*data, touch);
}

void InputSystem::CheckTouch(const RecruitSkillData& data, const engine::Touch& touch) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  // Any collider the ray meets (no layer mask of our own), at any distance.
  const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(touch.position));
  engine::RaycastHit hit;
  // A tap that meets no collider leaves the aim as it was and casts nothing.
  if (!engine::Physics::Raycast(ray, hit)) return;
  // Read before the field hears of the new aim, so that call cannot sway the choice.
  const bool charged = data.skillCount > 0;
  _pos = hit.point;
  if (IBattleField* field = IBattleField::Get()) field->OnUpdateBattlePos(_pos);
  // Without a charge the tap only moves the aim.
  if (charged) CastSkill();
}

void InputSystem::CastSkill() {
  engine::UIManager::CloseByName(kGuidePanel);
  const int skillID = StrikeSkillId();
  if (const EntityData_SkillCfg* cfg = SkillCfgEx::Get(skillID)) {
    if (IBattleField* field = IBattleField::Get())
      field->CreateEffects(cfg->MissileEffect, kMissileStart, _pos, cfg->MissileSpeed);
    // The blast lands where this missile was aimed, whatever is tapped meanwhile.
    BoomTargets(_life, _pos, skillID);
  } else {
    engine::Log::Error("air strike: skill " + std::to_string(skillID) +
                       " has no Skill row; the strike does nothing");
  }
  // Sent even when the skill row is missing and nothing was launched.
  EventListenerManager::Instance().Trigger(ListenerType::OnBattleRecruit);
}

// The arguments are copies because the routine outlives the call. Until the check of life has
// passed after the wait, no member may be used: the system may be gone.
engine::Task InputSystem::BoomTargets(std::weak_ptr<int> life, engine::Vector3 pos, int skillID) {
  co_await engine::Delay(kBoomDelayMs);
  if (life.expired() || CurrentStageState() != StageState::Battle) co_return;
  IBattleField* field = IBattleField::Get();
  // Field and row are looked up after the wait instead of being held across it.
  const EntityData_SkillCfg* cfg = SkillCfgEx::Get(skillID);
  if (!field || !cfg) co_return;

  const GameEntity caster = field->GetHelecopter();
  const GameEntity dmg = _contexts.game.CreateEntity();
  // DmgSystem takes only entities with a position, so the hit needs one of its own.
  dmg.AddComponentsTransformPosComp(pos);
  DmgCompEx::CreateDmg(dmg, caster, -1, skillID);

  static const int die = engine::Animator::StringToHash("die");
  for (const GameEntity& unit : _group.GetEntities()) {
    // Units already dead or gone take no further part.
    if (!GameEntityEx::IsValid(unit)) continue;
    // With the full 360 degrees no facing matters, hence the zero direction.
    const auto* unitPos = unit.componentsTransformPosComp();
    if (!unitPos ||
        !Extension::IsInArea(pos, engine::Vector3{}, unitPos->Value, 360.f, cfg->Radius))
      continue;
    // Tested before this blast gives its own buff, so one strike cannot both stun and kill a unit.
    // A second blast 2 seconds after the first finds the 3 second stun still on and kills a
    // non-hero; a hero is given the buff again.
    if (BuffsCompEx::HasBuff(unit, BuffFlag::Stun) && !unit.isComponentsTagHeroTag()) {
      if (auto* view = dynamic_cast<IAnimatorPlayer*>(ViewCompEx::GetView(unit)))
        view->PlayAnim(die);
      // Set even if the view cannot play the animation; HpSystem's time-out then still clears the
      // unit away.
      unit.isSystemsBattleDeadFlag(true);
    } else {
      BuffsCompEx::AddBuff(unit, kStrikeBuffId, kStrikeBuffTime);
    }
  }
  engine::AudioManager::PlaySound("bomb");
}

}  // namespace game
