/*
 * Sets up the battle's systems and drives their runs. The constructor fixes the order, Start
 * prepares the systems, and Tick lets RunOnce go ahead only in the states that simulate. Start has
 * to come before the first run.
 */
#include "battle/sim/GameSystems.h"

#include <memory>

#include "battle/sim/IBattleField.h"
#include "battle/sim/systems/AddViewSystem.h"
#include "battle/sim/systems/AnimationSystem.h"
#include "battle/sim/systems/CarSystem.h"
#include "battle/sim/systems/CreateDmgSystem.h"
#include "battle/sim/systems/DestroySystem.h"
#include "battle/sim/systems/DmgSystem.h"
#include "battle/sim/systems/DotSystem.h"
#include "battle/sim/systems/FollowTargetSystem.h"
#include "battle/sim/systems/GameEventSystems.h"
#include "battle/sim/systems/HpSystem.h"
#include "battle/sim/systems/InputSystem.h"
#include "battle/sim/systems/LerpToDestSystem.h"
#include "battle/sim/systems/MoveSystem.h"
#include "battle/sim/systems/NinjaBlinkMoveSystem.h"
#include "battle/sim/systems/NinjaDashMoveSystem.h"
#include "battle/sim/systems/ParabolicFollowTargetSystem.h"
#include "battle/sim/systems/ParentViewSystem.h"
#include "battle/sim/systems/PosCleanUpSystem.h"
#include "battle/sim/systems/RotationSystem.h"
#include "battle/sim/systems/SkillCleanUpSystem.h"
#include "battle/sim/systems/SkillSystem.h"
#include "battle/sim/systems/SyncPosSystem.h"
#include "battle/sim/systems/UpdateBuffSystem.h"
#include "battle/sim/systems/UpdateTimerSystem.h"
#include "battle/sim/systems/VehicalSystem.h"
#include "foundation/TypeName.h"

namespace game {

// Registers the system under its short type name. The template can live in this source file
// because only the constructor below uses it.
template <class T>
void GameSystems::AddSystem(Contexts& contexts) {
  Add(std::make_unique<T>(contexts), ShortTypeNameOf<T>());
}

// The order of these lines is the order of execution: a system sees in the same run what those
// above it have written, and what those below it write only in the next run. Moving a line can
// therefore delay an effect by a run.
GameSystems::GameSystems(Contexts& contexts) : Feature("GameSystems") {
  AddSystem<InputSystem>(contexts);
  AddSystem<UpdateTimerSystem>(contexts);
  AddSystem<UpdateBuffSystem>(contexts);
  AddSystem<FollowTargetSystem>(contexts);
  AddSystem<ParabolicFollowTargetSystem>(contexts);
  AddSystem<MoveSystem>(contexts);
  AddSystem<RotationSystem>(contexts);
  AddSystem<AddViewSystem>(contexts);
  AddSystem<SkillSystem>(contexts);
  AddSystem<NinjaBlinkMoveSystem>(contexts);
  AddSystem<NinjaDashMoveSystem>(contexts);
  AddSystem<CreateDmgSystem>(contexts);
  AddSystem<DmgSystem>(contexts);
  AddSystem<DotSystem>(contexts);
  AddSystem<HpSystem>(contexts);
  AddSystem<ParentViewSystem>(contexts);
  AddSystem<CarSystem>(contexts);
  AddSystem<VehicalSystem>(contexts);
  AddSystem<AnimationSystem>(contexts);
  AddSystem<LerpToDestSystem>(contexts);
  AddSystem<SyncPosSystem>(contexts);
  AddSystem<GameEventSystems>(contexts);
  AddSystem<SkillCleanUpSystem>(contexts);
  AddSystem<PosCleanUpSystem>(contexts);
  AddSystem<DestroySystem>(contexts);
}

// Reactive systems are activated only after all systems have been initialised.
void GameSystems::Start() {
  Initialize();
  ActivateReactiveSystems();
}

void GameSystems::Tick() {
  // Read once, so a state change made by a system does not cut the current run short. Without a
  // battle field the state is None and nothing runs.
  const StageState state = CurrentStageState();
  if (state == StageState::Battle || state == StageState::Cheer) RunOnce();
}

// Clean-up starts only after the last system has executed, so data meant for one run stays visible
// to all systems of that run.
void GameSystems::RunOnce() {
  Execute();
  Cleanup();
}

}  // namespace game
