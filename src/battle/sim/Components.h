#pragma once
// The components of the battle's game context. An entity id of -1 means no entity in every
// field that holds one (targets, parents, cars, sources). A view is the scene component linked
// to an entity, held weakly: it tests false once its object is gone.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/sim/BattleEnums.h"
#include "battle/sim/BuffData.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "foundation/EventDispatcher.h"

namespace game {

class GameEntity;

using ViewRef = engine::Handle<engine::Component>;

// Told when DestroyFlag is added to an entity it listens to. Entity views implement it.
class IComponentsBaseDestroyFlagListener {
 public:
  virtual void OnComponentsBaseDestroyFlag(GameEntity entity) = 0;

 protected:
  ~IComponentsBaseDestroyFlagListener() = default;
};

// A listener and its scene component, through which it is held weakly.
struct DestroyFlagListenerRef {
  IComponentsBaseDestroyFlagListener* listener = nullptr;
  engine::Handle<engine::Component> object;
};

namespace Components::Base {
struct AnimIdComp {
  int ParamerId = 0;  // animator parameter hash
  bool IsPlay = false;
};
struct CreateGameObjCmdComp {
  std::string ABName;
};
struct DestroyFlag {};
struct IdComp {
  int Value = 0;
};
struct TimerComp {
  std::vector<float> Timers;  // by TimerFlag
};
struct ViewComp {
  ViewRef View;
};
}  // namespace Components::Base

namespace Components::Battle {
struct SkillComp {
  std::vector<int> SkillSlots;  // slot 0 primary, slot 1 secondary; 0 is an empty slot
};
struct AtkComp : SkillComp {
  int SkillID = 0;
  AtkComp() = default;
  AtkComp(int skillID, std::vector<int> skillSlots)
      : SkillComp{std::move(skillSlots)}, SkillID(skillID) {}
};
struct AttachCarComp {
  int CarID = -1;
};
struct BuffsComp {
  std::vector<BuffData> Buffs;
};
struct ChangeHpComp {
  bool Dirty = false;
  std::vector<float> ChangeList;  // queued deltas: heals positive, damage negative
};
struct CheckBuffComp {
  std::vector<int> Buffs;
};
struct DmgComp {
  float Angle = 0.f;
  float Radias = 0.f;
  int TargetID = -1;
  int SourceID = -1;
  int SkillID = 0;
  float KeepTime = 0.f;
  float Fragment = 0.f;
  bool IsPlayer = false;
  ::game::TargetType TargetType = ::game::TargetType::None;
  SkillCategory Category = SkillCategory::None;
  float DmgStdRate = 0.f;
  bool IsDamage = true;
};
struct DotComp {
  int DotCurCnt = 0;
  int DotMaxCnt = 0;
  int DotLevel = 0;
  float DotCD = 0.f;
  float Atk = 0.f;
  float DmgUpRate = 0.f;
  float DmgStdRate = 0.f;
  float IgnoreDef = 0.f;
};
struct NinjaBlinkMoveFlag {};
struct NinjaDashMoveFlag {};
struct NinjaTokenComp {
  int TokenID = -1;
};
struct PropertyComp {};
struct SkillDelayFlag {};
struct SkillDmgComp {
  std::optional<std::vector<int>> TargetIDs;  // none: an area hit at Pos
  int SkillID = 0;
  engine::Vector3 Pos;
};
struct StatsComp {
  std::vector<float> Vars;                                   // by StatFlag
  std::unique_ptr<::game::EventDispatcher> EventDispatcher;  // the unit's own; may be none
};
struct VehicalComp {
  int PosIdx = 0;  // formation slot 0 to 5
};
struct ViewParentComp {
  int TargetId = -1;
  bool Executed = false;
};
}  // namespace Components::Battle

namespace Components::Event {
struct EventComp {
  std::unique_ptr<EventDispatcher> Dispatcher;
};
}  // namespace Components::Event

namespace Components::Tag {
struct CarTag {};
struct CreateDmgTag {};
struct EnemyTag {};
struct FinishSkillTag {};
struct HeroTag {};
struct MorphComp {
  int SkillID = 0;
};
struct PlayerTag {};
struct StartSkillTag {};
}  // namespace Components::Tag

namespace Components::Target {
struct TargetComp {
  int TargetId = -1;
};
}  // namespace Components::Target

namespace Components::Transform {
struct FollowTargetComp {
  int TargetID = -1;
  float SpeedMove = 0.f;
  engine::Vector3 SelfPos;
  int HitEffect = 0;
  engine::Vector3 TargetPos;
};
struct JumpComp {
  engine::Vector3 Pos;
  float Height = 0.f;
};
struct LerpDestComp {
  engine::Vector3 Start;
  engine::Vector3 Dest;
  float Speed = 0.f;
  bool isFinish = false;
};
struct ParabolicFollowTargetComp {
  int TargetID = -1;
  float SpeedMove = 0.f;  // the flight clock
  engine::Vector3 SelfPos;
  int HitEffect = 0;
  engine::Vector3 TargetPos;
};
struct PosComp {
  engine::Vector3 Value;
};
struct RotComp {
  engine::Vector3 LookDir;
};
struct VelComp {
  float Value = 0.f;
};
}  // namespace Components::Transform

struct ComponentsBaseDestroyFlagListenerComponent {
  std::vector<DestroyFlagListenerRef> value;
};

namespace Systems::Battle {
struct DeadFlag {};
}  // namespace Systems::Battle

}  // namespace game
