/*
 * Uses the entity's dash flag to tell the two ends of the skill apart, so only the second reaches
 * PlayerView; outside battle an end just stops the animation.
 */
#include "battle/field/NinjaHeroView.h"

namespace game {

void NinjaHeroView::OnHandleAnimEnd() {
  if (!InBattle()) {
    StopAnim(_cur_param_id);
    return;
  }
  if (_cur_param_id == Param_Atk_Skill && _selfEntity) {
    if (!_selfEntity.isComponentsBattleNinjaDashMoveFlag()) {
      _selfEntity.isComponentsBattleNinjaDashMoveFlag(true);
      return;
    }
    _selfEntity.isComponentsBattleNinjaDashMoveFlag(false);
  }
  PlayerView::OnHandleAnimEnd();
}

void NinjaHeroView::OnHandleAnimDmg() {
  if (!InBattle()) return;
  if (const EntityData_SkillCfg* row = CastingSkillRow()) ShowCastEffect(row->CastEffect);
  PlayerView::OnHandleAnimDmg();
}

}  // namespace game
