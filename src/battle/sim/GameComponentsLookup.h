/*
 * Keeps the game context's components in a single macro list from which the rest is generated. A
 * DATA line gives the name, the accessor's name and the type; a FLAG line has no accessor name, as
 * a flag carries no fields and is only on or off. Both kinds share one numbering from 0, so the
 * position of a line is its component's index. Each line but the last must end in a backslash, and
 * a line comment inside the list would swallow all lines after it. The types are written from the
 * global namespace so that they resolve wherever the list is expanded.
 */
#pragma once
// The game context's components, one line each in index order. Each line generates the index
// constant below, the entity accessors (GameEntity), the matcher (GameMatcher) and the
// context's component table. The name is the component's namespace path without dots followed
// by its class name.
#include <array>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "battle/sim/Components.h"
#include "engine/ecs/Generate.h"

// clang-format off
#define GAME_COMPONENTS(DATA, FLAG)                                                                                 \
  DATA(ComponentsBaseAnimIdComp, componentsBaseAnimIdComp, ::game::Components::Base::AnimIdComp)                    \
  DATA(ComponentsBaseCreateGameObjCmdComp, componentsBaseCreateGameObjCmdComp, ::game::Components::Base::CreateGameObjCmdComp) \
  FLAG(ComponentsBaseDestroyFlag, ::game::Components::Base::DestroyFlag)                                           \
  DATA(ComponentsBaseIdComp, componentsBaseIdComp, ::game::Components::Base::IdComp)                                \
  DATA(ComponentsBaseTimerComp, componentsBaseTimerComp, ::game::Components::Base::TimerComp)                       \
  DATA(ComponentsBaseViewComp, componentsBaseViewComp, ::game::Components::Base::ViewComp)                          \
  DATA(ComponentsBattleAtkComp, componentsBattleAtkComp, ::game::Components::Battle::AtkComp)                       \
  DATA(ComponentsBattleAttachCarComp, componentsBattleAttachCarComp, ::game::Components::Battle::AttachCarComp)     \
  DATA(ComponentsBattleBuffsComp, componentsBattleBuffsComp, ::game::Components::Battle::BuffsComp)                 \
  DATA(ComponentsBattleChangeHpComp, componentsBattleChangeHpComp, ::game::Components::Battle::ChangeHpComp)        \
  DATA(ComponentsBattleCheckBuffComp, componentsBattleCheckBuffComp, ::game::Components::Battle::CheckBuffComp)     \
  DATA(ComponentsBattleDmgComp, componentsBattleDmgComp, ::game::Components::Battle::DmgComp)                       \
  DATA(ComponentsBattleDotComp, componentsBattleDotComp, ::game::Components::Battle::DotComp)                       \
  FLAG(ComponentsBattleNinjaBlinkMoveFlag, ::game::Components::Battle::NinjaBlinkMoveFlag)                         \
  FLAG(ComponentsBattleNinjaDashMoveFlag, ::game::Components::Battle::NinjaDashMoveFlag)                           \
  DATA(ComponentsBattleNinjaTokenComp, componentsBattleNinjaTokenComp, ::game::Components::Battle::NinjaTokenComp)  \
  FLAG(ComponentsBattlePropertyComp, ::game::Components::Battle::PropertyComp)                                     \
  DATA(ComponentsBattleSkillComp, componentsBattleSkillComp, ::game::Components::Battle::SkillComp)                 \
  FLAG(ComponentsBattleSkillDelayFlag, ::game::Components::Battle::SkillDelayFlag)                                 \
  DATA(ComponentsBattleSkillDmgComp, componentsBattleSkillDmgComp, ::game::Components::Battle::SkillDmgComp)        \
  DATA(ComponentsBattleStatsComp, componentsBattleStatsComp, ::game::Components::Battle::StatsComp)                 \
  DATA(ComponentsBattleVehicalComp, componentsBattleVehicalComp, ::game::Components::Battle::VehicalComp)           \
  DATA(ComponentsBattleViewParentComp, componentsBattleViewParentComp, ::game::Components::Battle::ViewParentComp)  \
  DATA(ComponentsEventEventComp, componentsEventEventComp, ::game::Components::Event::EventComp)                    \
  FLAG(ComponentsTagCarTag, ::game::Components::Tag::CarTag)                                                       \
  FLAG(ComponentsTagCreateDmgTag, ::game::Components::Tag::CreateDmgTag)                                           \
  FLAG(ComponentsTagEnemyTag, ::game::Components::Tag::EnemyTag)                                                   \
  FLAG(ComponentsTagFinishSkillTag, ::game::Components::Tag::FinishSkillTag)                                       \
  FLAG(ComponentsTagHeroTag, ::game::Components::Tag::HeroTag)                                                     \
  DATA(ComponentsTagMorphComp, componentsTagMorphComp, ::game::Components::Tag::MorphComp)                          \
  FLAG(ComponentsTagPlayerTag, ::game::Components::Tag::PlayerTag)                                                 \
  FLAG(ComponentsTagStartSkillTag, ::game::Components::Tag::StartSkillTag)                                         \
  DATA(ComponentsTargetTargetComp, componentsTargetTargetComp, ::game::Components::Target::TargetComp)              \
  DATA(ComponentsTransformFollowTargetComp, componentsTransformFollowTargetComp, ::game::Components::Transform::FollowTargetComp) \
  DATA(ComponentsTransformJumpComp, componentsTransformJumpComp, ::game::Components::Transform::JumpComp)           \
  DATA(ComponentsTransformLerpDestComp, componentsTransformLerpDestComp, ::game::Components::Transform::LerpDestComp) \
  DATA(ComponentsTransformParabolicFollowTargetComp, componentsTransformParabolicFollowTargetComp, ::game::Components::Transform::ParabolicFollowTargetComp) \
  DATA(ComponentsTransformPosComp, componentsTransformPosComp, ::game::Components::Transform::PosComp)              \
  DATA(ComponentsTransformRotComp, componentsTransformRotComp, ::game::Components::Transform::RotComp)              \
  DATA(ComponentsTransformVelComp, componentsTransformVelComp, ::game::Components::Transform::VelComp)              \
  DATA(ComponentsBaseDestroyFlagListener, componentsBaseDestroyFlagListener, ::game::ComponentsBaseDestroyFlagListenerComponent) \
  FLAG(SystemsBattleDeadFlag, ::game::Systems::Battle::DeadFlag)
// clang-format on

namespace game {

// Ties indices, names, types and the component table together. Code should use the named constants
// and not bare numbers, since a new line in the list shifts the index of each component after it:
// one added right behind ComponentsBaseViewComp, index 5, would move ComponentsBattleStatsComp
// from 20 to 21.
struct GameComponentsLookup {
  // Generates one constant for each line of the list, and TotalComponents as their number. They
  // are known at compile time, which the array sizes and the assertions below need, and they
  // convert to int without a cast, as the index lists of GameMatcher expect.
  ECS_LOOKUP_ENUM(GAME_COMPONENTS)

  // The names and the component types in index order.
  static const std::array<std::string_view, TotalComponents> componentNames;
  // The pointers refer to type_info objects that live until the program ends, so nobody has to
  // free them. Compare the objects and not the pointers, because the language does not promise a
  // single address for each type.
  static const std::array<const std::type_info*, TotalComponents> componentTypes;
  // The game context's component table.
  static std::vector<engine::ecs::ComponentInfo> Infos();
};

// 29 DATA lines and 13 FLAG lines make 42. Adding or removing a component breaks the build here
// until the number is changed on purpose.
static_assert(GameComponentsLookup::TotalComponents == 42);
// Pins the index in the middle of the list: 20 lines, 15 DATA and 5 FLAG, stand before this one.
// Swapping two lines that both come before it keeps the assertion true and still exchanges their
// indices.
static_assert(GameComponentsLookup::ComponentsBattleStatsComp == 20);
// Together with the assertion above, this fixes the number of lines between the two components at
// 18. A line moved from one side of either component to the other is noticed even though the total
// stays 42.
static_assert(GameComponentsLookup::ComponentsTransformVelComp == 39);
// The last index is always TotalComponents - 1, so this also states that the dead flag closes the
// list. A component appended after it leaves this line true but changes the total.
static_assert(GameComponentsLookup::SystemsBattleDeadFlag == 41);

}  // namespace game
