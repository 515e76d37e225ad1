/*
 * Turns rows of the effect table into pooled views. The timed paths find the row, check the
 * player's effect switch, take a view from the pool, start its lifetime and then place it. The
 * missile paths share SetEffects, which takes a view the same way but starts no lifetime and ties
 * the view to a new battle entity that carries the flight data. A missing pool manager ends a call
 * quietly, with null, false or nothing made.
 */
#include "battle/field/EffectsManager.h"

#include "battle/field/PoolManager.h"
#include "battle/sim/GameEntityEx.h"
#include "battle/sim/IBattleField.h"
#include "battle/sim/ViewCompEx.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"

namespace game::Manager {
namespace {
// An id of zero or below means no effect and skips the table.
const EntityData_EffectCfg* Row(int id) {
  return id > 0 ? EntityData_EffectCfgMgr::Instance().GetDataById(id) : nullptr;
}

// The world position of the unit's anchor of that index, or of the unit itself.
engine::Transform* AnchorOrSelf(PlayerView& view, int index) {
  engine::Transform* anchor = view.GetAnchorPos(index);
  return anchor ? anchor : view.transform();
}

GameEntity EntityById(int id) {
  IBattleField* field = IBattleField::Get();
  return field ? field->GetEntity(id) : GameEntity{};
}
}  // namespace

// Just the rows whose EffectSwitch is 1 obey the player's setting. With effects off, a row with 0
// still gives its path and a row with 1 gives none.
std::optional<std::string> EffectsManager::GetTABName(const EntityData_EffectCfg& row) {
  if (row.EffectSwitch == 1 && !GameDataMgr::Instance().PlayerData().IsEffectOn())
    return std::nullopt;
  return row.Path;
}

EffectView* EffectsManager::Make(const EntityData_EffectCfg* row) {
  if (!row) return nullptr;
  const std::optional<std::string> name = GetTABName(*row);
  PoolManager* pools = PoolManager::Instance();
  if (!name || !pools) return nullptr;
  Base::View* view = pools->Spawn(*name);
  if (!view) return nullptr;
  auto* effect = dynamic_cast<EffectView*>(view);
  // A view of another type goes back to its pool under its own asset name, and the null result of
  // the cast is returned.
  if (!effect) pools->Recycle(view, view->ABName);
  return effect;
}

EffectView* EffectsManager::MakeTimed(int id, float effectduration) {
  EffectView* effect = Make(Row(id));
  if (!effect) return nullptr;
  effect->_effectid = id;
  effect->IsRun = false;
  // The count goes on from whatever stayTime holds, so it is zeroed before InitData starts the
  // lifetime.
  effect->stayTime = 0;
  effect->effectTime = effectduration;
  effect->InitData();
  return effect;
}

void EffectsManager::CreateEffects(int id, engine::Vector3 pos, float effectduration) {
  if (EffectView* effect = MakeTimed(id, effectduration))
    effect->transform()->SetLocalPosition(pos);
}

bool EffectsManager::CreateEffects(int id, PlayerView* pv, EffectView** effect,
                                   float effectduration) {
  // Cleared first, so a caller that gets false never reads an old pointer.
  if (effect) *effect = nullptr;
  const EntityData_EffectCfg* row = Row(id);
  if (!pv || !row) return false;
  EffectView* made = MakeTimed(id, effectduration);
  if (!made) return false;
  engine::Transform* t = made->transform();
  t->SetParent(AnchorOrSelf(*pv, row->Position), false);
  t->SetLocalPosition(engine::Vector3::zero());
  t->SetLocalRotation(engine::Quaternion::identity());
  if (effect) *effect = made;
  return true;
}

void EffectsManager::CreateEffects(int id, engine::Vector3 pos, engine::Transform* father,
                                   float effectduration) {
  EffectView* effect = MakeTimed(id, effectduration);
  if (!effect) return;
  // Parented first and then placed in world coordinates, so the father's own offset does not shift
  // the effect.
  effect->transform()->SetParent(father, true);
  effect->transform()->SetPosition(pos);
}

void EffectsManager::CreateEffects(Contexts& contexts, int id, PlayerView* view, int targetId,
                                   float movespeed) {
  if (!view) return;
  const GameEntity target = EntityById(targetId);
  const auto* targetPos = target ? target.componentsTransformPosComp() : nullptr;
  SetEffects(contexts, id, view, engine::Vector3::zero(),
             targetPos ? targetPos->Value : engine::Vector3::zero(), targetId, movespeed);
}

void EffectsManager::CreateEffects(Contexts& contexts, int id, engine::Vector3 pos,
                                   engine::Vector3 endpos, float movespeed) {
  SetEffects(contexts, id, nullptr, pos, endpos, -1, movespeed);
}

void EffectsManager::SetEffects(Contexts& contexts, int id, PlayerView* view, engine::Vector3 pos,
                                engine::Vector3 endpos, int targetId, float movespeed) {
  const EntityData_EffectCfg* row = Row(id);
  if (!row) return;
  // With a unit, its anchor is the start and `pos` is ignored.
  const engine::Vector3 start = view ? AnchorOrSelf(*view, row->Position)->position() : pos;
  EffectView* effect = Make(row);
  if (!effect) return;
  effect->_effectid = id;
  effect->IsRun = false;  // no lifetime: it lives as long as its entity
  effect->stayTime = 0;

  const GameEntity e = contexts.game.CreateEntity();
  e.AddComponentsTransformPosComp(start);
  // The tie goes both ways: the view is linked to the entity, and the entity gets a reference to
  // the view.
  effect->Link(&contexts, e);
  e.AddComponentsBaseViewComp(ViewRef(effect));
  effect->transform()->SetLocalPosition(start);
  effect->gameObject()->SetActive(false);  // shown by the projectile systems

  // A BulletMove of 0 flies straight and can do with `endpos` alone; any other value flies a
  // parabola, which needs the view of a valid target for its end point.
  if (row->BulletMove == 0) {
    e.AddComponentsTransformFollowTargetComp(targetId, movespeed, start, row->HitEffect, endpos);
    return;
  }
  const GameEntity target = EntityById(targetId);
  engine::Component* targetView =
      GameEntityEx::IsValid(target) ? ViewCompEx::GetView(target) : nullptr;
  if (!targetView) {
    // The entity and its view already exist here, so the entity is flagged for destruction instead
    // of staying without flight data.
    e.isComponentsBaseDestroyFlag(true);
    return;
  }
  e.AddComponentsTransformParabolicFollowTargetComp(targetId, 0.f, start, row->HitEffect,
                                                    targetView->transform()->position());
}

Base::View* EffectsManager::CreateEffect(int id) {
  const EntityData_EffectCfg* row = Row(id);
  PoolManager* pools = PoolManager::Instance();
  return row && pools ? pools->Spawn(row->Path) : nullptr;
}

void EffectsManager::PreloadEffect(int id, PreloadList& preLoadDic) {
  const EntityData_EffectCfg* row = Row(id);
  const std::optional<std::string> name = row ? GetTABName(*row) : std::nullopt;
  PoolManager* pools = PoolManager::Instance();
  if (!name || !pools) return;
  Base::View* view = pools->Spawn(*name);
  if (!view) return;
  view->gameObject()->SetActive(false);
  // The search compares views, not asset names, so two different views of one asset are both
  // listed.
  for (const auto& [listed, asset] : preLoadDic)
    if (listed.Get() == view) return;
  preLoadDic.emplace_back(view, *name);
}

}  // namespace game::Manager
