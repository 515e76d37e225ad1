/*
 * Finishes a blink for units that hold a token. The view is placed beyond the token, the unit
 * takes over the token's parent and car, and its recorded position becomes the token's. Then the
 * token is flagged for destruction and the unit's token and skill components go, which ends the
 * cast.
 */
#include "battle/sim/systems/NinjaBlinkMoveSystem.h"

#include "battle/sim/GameEntityEx.h"
#include "battle/sim/IBattleField.h"
#include "battle/sim/SkillCfgEx.h"
#include "battle/sim/SkillEx.h"
#include "battle/sim/ViewCompEx.h"
#include "engine/scene/Transform.h"

namespace game {

using engine::Vector3;

namespace {

// How far past the token the unit lands.
constexpr float kLandingPastToken = 2.f;
// The landing effect lasts this long (seconds).
constexpr float kLandingEffectTime = 1.f;

}  // namespace

void NinjaBlinkMoveSystem::ExecuteOn(std::span<const GameEntity> entities) {
  IBattleField* field = IBattleField::Get();
  for (const GameEntity& unit : entities) {
    const auto* tokenId = unit.componentsBattleNinjaTokenComp();
    const auto* unitPos = unit.componentsTransformPosComp();
    if (!tokenId || !unitPos) continue;
    const GameEntity token =
        ContextsExtensions::GetEntityWithComponentsBaseIdComp(_contexts.game, tokenId->TokenID);
    engine::Component* tokenView =
        GameEntityEx::IsValid(token) ? ViewCompEx::GetView(token) : nullptr;
    // Nothing has been changed up to here, so a skipped unit keeps its token and skill.
    if (!tokenView) continue;

    const Vector3 p = tokenView->transform()->position();
    // Taken from the position before the jump, so it must precede the replacement below. From x =
    // 0 to a token at x = 10 the view lands at 12, while the recorded position becomes 10.
    const Vector3 d = (p - unitPos->Value).normalized();
    if (engine::Component* view = ViewCompEx::GetView(unit))
      view->transform()->SetPosition(p + d * kLandingPastToken);

    // Asked while the unit still has its skill component, which is removed at the end.
    const int skillId = SkillEx::CastingSkill(unit);
    if (const EntityData_SkillCfg* row = SkillCfgEx::Get(skillId);
        row && row->CastEffect > 0 && field)
      field->CreateEffects(row->CastEffect, p, kLandingEffectTime);

    // The view is parented under the token's truck in this run (Executed false).
    if (const auto* parent = token.componentsBattleViewParentComp())
      unit.ReplaceComponentsBattleViewParentComp(parent->TargetId, false);
    if (const auto* car = token.componentsBattleAttachCarComp())
      unit.ReplaceComponentsBattleAttachCarComp(car->CarID);
    unit.ReplaceComponentsTransformPosComp(p);

    token.isComponentsBaseDestroyFlag(true);
    unit.RemoveComponentsBattleNinjaTokenComp();
    unit.RemoveComponentsBattleSkillComp();
  }
}

}  // namespace game
