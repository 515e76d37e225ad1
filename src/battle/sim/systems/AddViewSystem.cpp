#include "battle/sim/systems/AddViewSystem.h"

#include <string>

#include "battle/sim/IBattleField.h"

namespace game {

// An asset without a view (or no battle field) spawns nothing; the command is used up anyway.
void AddViewSystem::ExecuteOn(std::span<const GameEntity> entities) {
  IBattleField* field = IBattleField::Get();
  for (const GameEntity& e : entities) {
    const auto* cmd = e.componentsBaseCreateGameObjCmdComp();
    if (!cmd) continue;
    ViewRef view = field ? field->Spawn(cmd->ABName) : ViewRef();
    if (view) {
      field->Link(view, e);
      e.ReplaceComponentsBaseViewComp(view);
    }
    e.RemoveComponentsBaseCreateGameObjCmdComp();
  }
}

}  // namespace game
