#pragma once
// An entity of the game context, with one set of accessors per component (generated from
// GAME_COMPONENTS):
//   data:  componentsBattleStatsComp() (null when absent), hasComponentsBattleStatsComp(),
//          AddComponentsBattleStatsComp(fields...), ReplaceComponentsBattleStatsComp(fields...)
//          (fields in declaration order, or a whole component), RemoveComponentsBattleStatsComp()
//   flags: isComponentsBaseDestroyFlag() and isComponentsBaseDestroyFlag(bool)
// A writer that changes a list inside a component in place replaces the component with itself
// (ReplaceX(*x())) so that the groups hear of it; nothing is copied then.
#include <type_traits>

#include "battle/sim/GameComponentsLookup.h"
#include "engine/ecs/EntityRef.h"
#include "engine/ecs/Generate.h"

namespace game {

class GameEntity : public engine::ecs::EntityRef {
 public:
  using Lookup = GameComponentsLookup;
  using EntityRef::EntityRef;

  ECS_ENTITY_ACCESSORS(GAME_COMPONENTS)

  // Appends a listener (a scene component; anything else is refused with an error), making
  // the listener list when absent, and replaces the component.
  template <class L>
  requires std::is_convertible_v<L*, IComponentsBaseDestroyFlagListener*>
  bool AddComponentsBaseDestroyFlagListener(L* value) const { return AddListener(value); }
  // Takes the listener out; an emptied list removes the component when asked, otherwise the
  // component is replaced.
  bool RemoveComponentsBaseDestroyFlagListener(IComponentsBaseDestroyFlagListener* value,
                                               bool removeComponentWhenEmpty = true) const;

 private:
  bool AddListener(IComponentsBaseDestroyFlagListener* value) const;
};

}  // namespace game
