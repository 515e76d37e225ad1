/*
 * Keeps each side's convoy closed up during the Battle and Cheer states. A run first marks the
 * block ids that units still name as their parent, then flags unnamed blocks for destruction and
 * moves later blocks into the free slots, and last eases the views towards their destinations.
 * checkList and speed are shared by both sides, so the sides are handled one after the other.
 */
#include "battle/sim/systems/VehicalSystem.h"

#include "battle/sim/GameEntityEx.h"
#include "battle/sim/GameMatcher.h"
#include "battle/sim/IBattleField.h"
#include "battle/sim/ViewCompEx.h"
#include "config/ConstKey.h"
#include "engine/core/Time.h"

namespace game {

using engine::Vector3;

VehicalSystem::VehicalSystem(Contexts& contexts)
    : _contexts(contexts),
      _enemyVehicalGroup(contexts.game.GetGroup(GameMatcher::AllOf(
          {GameMatcher::ComponentsBattleVehicalComp(), GameMatcher::ComponentsTagEnemyTag()}))),
      _playerVehicalGroup(contexts.game.GetGroup(GameMatcher::AllOf(
          {GameMatcher::ComponentsBattleVehicalComp(), GameMatcher::ComponentsTagPlayerTag()}))),
      _actorGroup(contexts.game.GetGroup(GameMatcher::ComponentsBattleViewParentComp())) {}

void VehicalSystem::Execute() {
  const StageState state = CurrentStageState();
  if (state != StageState::Battle && state != StageState::Cheer) return;

  // Units, cars and tokens hang under their block, whatever their state.
  _namedBlocks.Mark(_contexts.game, _actorGroup, [](const GameEntity& e) {
    return e.componentsBattleViewParentComp()->TargetId;
  });

  // The check comes before the move, so a destination set here is already used by ToNewPos in this
  // run.
  CheckDestroy(_enemyVehicalGroup, false);
  CheckDestroy(_playerVehicalGroup, true);
  ToNewPos(_enemyVehicalGroup);
  ToNewPos(_playerVehicalGroup);
}

void VehicalSystem::CheckDestroy(const GameGroup& side, bool player) {
  // The list still holds the blocks of the side checked before; left in, they would fill this
  // side's slots.
  checkList.fill(GameEntity());
  bool dropped = false;
  for (const GameEntity& block : side.GetEntities()) {
    const auto* id = block.componentsBaseIdComp();
    // A block without an id cannot be named by a unit, so it is dropped too.
    if (!id || !_namedBlocks.Has(id->Value)) {
      block.isComponentsBaseDestroyFlag(true);
      dropped = true;
      continue;
    }
    // A slot outside the formation (a convoy past the sixth) takes no part in the closing.
    const int slot = block.componentsBattleVehicalComp()->PosIdx;
    if (slot >= 0 && slot < kSlots) checkList[static_cast<std::size_t>(slot)] = block;
  }
  // Gaps are closed only in a run that drops a block; a gap that was there before is otherwise
  // left.
  if (!dropped) return;

  speed = ConstantTable::Num(ConstKey::Car_Cover_Speed);
  auto valid = [this](int i) {
    return GameEntityEx::IsValid(checkList[static_cast<std::size_t>(i)]);
  };
  // Each move goes to a lower slot, so the passes end.
  for (bool moved = true; moved;) {
    moved = false;
    for (int i = 0; i < kSlots; ++i) {
      if (valid(i)) continue;
      int from = -1;
      // With 3 columns, slot 0 tries 1 and then 3, while slot 2 ends its row and tries only 5.
      // Slots past the first row never pull from another row.
      if (i % cols != cols - 1 && valid(i + 1))
        from = i + 1;  // the block behind
      else if (i < cols && valid(i + cols))
        from = i + cols;  // the block to the left
      if (from < 0) continue;
      checkList[static_cast<std::size_t>(i)] = checkList[static_cast<std::size_t>(from)];
      checkList[static_cast<std::size_t>(from)] = GameEntity();
      LerpToDest(checkList[static_cast<std::size_t>(i)], i, player);
      moved = true;
    }
  }
  // Reached after a drop even if no block had to move.
  if (IBattleField* field = IBattleField::Get())
    field->ResetBattleCam(_playerVehicalGroup, _enemyVehicalGroup);
}

void VehicalSystem::LerpToDest(const GameEntity& block, int slot, bool player) {
  // The slot is stored before the checks below, so the formation stays right even when there is no
  // field or position to move with.
  block.ReplaceComponentsBattleVehicalComp(slot);
  IBattleField* field = IBattleField::Get();
  const auto* pos = block.componentsTransformPosComp();
  if (!field || !pos) return;
  const Vector3 dest = player ? field->GetSelfPosByTeamId(slot) : field->GetEnemyPosByTeamId(slot);
  // A block moved twice in one closing keeps only its last destination.
  block.ReplaceComponentsTransformLerpDestComp(pos->Value, dest, speed, false);
}

// The straight-move system then steps the block from its recorded position at `speed`.
void VehicalSystem::ToNewPos(const GameGroup& side) {
  // A frame of 0.02 s gives 0.04, so the view is set 4% of the way from the recorded position to
  // the destination.
  const float t = 2.f * engine::Time::deltaTime();
  for (const GameEntity& block : side.GetEntities()) {
    const auto* move = block.componentsTransformLerpDestComp();
    const auto* pos = block.componentsTransformPosComp();
    engine::Component* view = ViewCompEx::GetView(block);
    if (move && pos && view)
      view->transform()->SetPosition(Vector3::Lerp(pos->Value, move->Dest, t));
  }
}

}  // namespace game
