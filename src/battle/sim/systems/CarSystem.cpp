/*
 * Finds cars that no rider names any more and blows them up. Each run first marks the car ids of
 * all riders, then walks the cars and skips the marked ones. For the others it looks up the parent
 * block, which decides both whether the explosion is seen and, through PoseOf, which animation
 * plays.
 */
#include "battle/sim/systems/CarSystem.h"

#include "battle/sim/GameEntityEx.h"
#include "battle/sim/GameMatcher.h"
#include "battle/sim/IBattleField.h"
#include "battle/sim/ViewCompEx.h"
#include "config/ConstValue.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "foundation/CameraUtil.h"

namespace game {

using engine::Vector3;

namespace {
constexpr int kExplosionEffect = 3002;
}  // namespace

CarSystem::CarSystem(Contexts& contexts)
    : _contexts(contexts),
      _group(contexts.game.GetGroup(GameMatcher::ComponentsTagCarTag())),
      _actorGroup(contexts.game.GetGroup(GameMatcher::ComponentsBattleAttachCarComp())),
      _enemyVehicalGroup(contexts.game.GetGroup(GameMatcher::AllOf(
          {GameMatcher::ComponentsBattleVehicalComp(), GameMatcher::ComponentsTagEnemyTag()}))),
      _playerVehicalGroup(contexts.game.GetGroup(GameMatcher::AllOf(
          {GameMatcher::ComponentsBattleVehicalComp(), GameMatcher::ComponentsTagPlayerTag()}))),
      _rows(ConstValue::BlockRows),
      _cols(ConstValue::BlockCols),
      Pos1Boom(engine::StringToHash("Pose1Boom")),
      Pos2Boom(engine::StringToHash("Pose2Boom")),
      Pos3Boom(engine::StringToHash("Pose3Boom")) {}

// Riders count whatever their state (alive, dying, a blink token), so a car explodes only in
// the run after its last rider is destroyed.
void CarSystem::Execute() {
  _riddenCars.Mark(_contexts.game, _actorGroup,
                   [](const GameEntity& a) { return a.componentsBattleAttachCarComp()->CarID; });

  IBattleField* field = IBattleField::Get();
  for (const GameEntity& car : _group.GetEntities()) {
    if (!GameEntityEx::IsValid(car)) continue;
    // The id is read without a null test, so each valid car must have an IdComp.
    if (_riddenCars.Has(car.componentsBaseIdComp()->Value)) continue;

    const auto* link = car.componentsBattleViewParentComp();
    // A car without a parent link looks up id -1.
    const GameEntity block = ContextsExtensions::GetEntityWithComponentsBaseIdComp(
        _contexts.game, link ? link->TargetId : -1);
    engine::Component* blockView = ViewCompEx::GetView(block);
    engine::Component* carView = ViewCompEx::GetView(car);
    // A hidden block (or one gone, or a car without a view) shows no explosion.
    if (!blockView || !blockView->gameObject()->activeInHierarchy() || !carView) {
      // With nothing to show, the car goes straight to destruction; the visible case below sets
      // the dead flag and a pose instead.
      car.isComponentsBaseDestroyFlag(true);
      continue;
    }
    const Vector3 at = carView->transform()->position();
    // The effect is moved 10 units along the camera direction from the car's position.
    if (field) field->CreateEffects(kExplosionEffect, at + CameraUtil::ToCamDir(at) * 10.f, 1.f);
    car.isSystemsBattleDeadFlag(true);
    car.ReplaceComponentsBaseAnimIdComp(PoseOf(block), true);
  }
}

int CarSystem::PoseOf(const GameEntity& block) {
  // A block without the player tag is looked up among the enemy blocks.
  const GameGroup& side =
      block.isComponentsTagPlayerTag() ? _playerVehicalGroup : _enemyVehicalGroup;
  const auto* slot = block.componentsBattleVehicalComp();
  const int p = slot ? slot->PosIdx : -1;
  // A slot outside the formation has no neighbours.
  const bool inFormation = p >= 0 && p < _rows * _cols;
  // Slots are numbered row by row. With 3 columns, slot 2 ends its row, so slot 3 is not its
  // neighbour and is not asked for.
  const bool back = inFormation && p % _cols != _cols - 1 && HasBlockAt(side, p + 1);
  // Only slots below _cols look one row on: with 3 columns, slot 1 asks for slot 4, and slot 4
  // asks for none.
  const bool left = inFormation && p < _cols && HasBlockAt(side, p + _cols);
  if (back) return left ? Pos1Boom : Pos3Boom;
  if (left) return Pos2Boom;
  // With neither neighbour, one of the two single-neighbour poses is drawn at random.
  return engine::Random::value() > 0.5f ? Pos3Boom : Pos2Boom;
}

bool CarSystem::HasBlockAt(const GameGroup& side, int slot) {
  // Both side groups require a VehicalComp, so it is read without a null test.
  for (const GameEntity& b : side.GetEntities())
    if (GameEntityEx::IsValid(b) && b.componentsBattleVehicalComp()->PosIdx == slot) return true;
  return false;
}

}  // namespace game
