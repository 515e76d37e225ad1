/*
 * Keeps one program-wide set of hooks that the battle fills in and shared widgets query. A setter
 * replaces the earlier hook, and queries answer null, nothing or false while theirs is empty. The
 * dispatcher is only borrowed, so its owner must clear it before destroying it.
 */
#include "foundation/BattleLink.h"

namespace game {
namespace {
struct Links {
  EventDispatcher* dispatcher = nullptr;
  BattleLink::PositionFn position;
  BattleLink::InBattleFn inBattle;
};
// Built on first use, so registration does not depend on static initialisation order.
Links& L() {
  static Links links;
  return links;
}
}  // namespace

void BattleLink::SetHostDispatcher(EventDispatcher* dispatcher) { L().dispatcher = dispatcher; }
EventDispatcher* BattleLink::HostDispatcher() { return L().dispatcher; }

void BattleLink::SetEntityPosition(PositionFn fn) { L().position = std::move(fn); }
std::optional<engine::Vector3> BattleLink::EntityPosition(engine::ecs::Entity entity) {
  if (entity.IsNull() || !L().position) return std::nullopt;
  return L().position(entity);
}

void BattleLink::SetInBattle(InBattleFn fn) { L().inBattle = std::move(fn); }
bool BattleLink::InBattle() { return L().inBattle ? L().inBattle() : false; }

void BattleLink::ResetForTests() { L() = Links{}; }

}  // namespace game
