#pragma once
// The view of a unit (hero or soldier): turns its model's animation events into the tags that
// drive combat, follows its velocity on the battle host's ChangeVel event, and shows its
// anchors, buffs, vehicle, shadow and hit point bar.
#include <array>
#include <optional>
#include <vector>

#include "battle/field/AnimView.h"
#include "battle/field/EffectView.h"
#include "config/ConfigRecords.h"
#include "foundation/EventDispatcher.h"
#include "foundation/EventPayloads.h"

namespace game {

enum class PlayerPos { None = 0, Gun = 1, Foot = 2, Head = 3, Max = 4 };

class PlayerView : public engine::Cloneable<PlayerView, AnimView> {
 public:
  static constexpr int kBuffSlots = 5;

  float OldVal = 0;  // the last velocity shown
  engine::Handle<engine::GameObject> Vehecle;
  engine::Handle<engine::GameObject> Shadow;
  // Anchors by PlayerPos; an entry may be empty.
  std::vector<engine::Handle<engine::Transform>> PosArr;
  // One shown effect per buff kind.
  std::array<engine::Handle<EffectView>, kBuffSlots> BuffArr;
  // The linked hit point bar's object (an IHpBar on it is driven).
  engine::Handle<engine::GameObject> _hpBar;
  bool OriShow = false;  // the vehicle is shown

  PlayerView() = default;
  // A copy shows no buffs and has no bar.
  PlayerView(const PlayerView& other);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnLinkEntityHandler() override;
  void OnDestroyEntityHandler() override;

  void OnHandleAnimStart() override;
  void OnHandleAnimEnd() override;
  void OnHandleAnimDmg() override;
  void OnHandleAnimEff() override;
  void OnHandleAnimLeft() override;
  void OnHandleAnimRight() override;
  void OnHandleAnimKeep() override;

  virtual void ShowVehicle(bool bShow);
  virtual bool IsMyEvent(const ChangeVelData& data) const;

  // The anchor of that index; null for an index the view lacks.
  engine::Transform* GetAnchorPos(int index) const;
  // Shows a buff row's effect in the slot of its kind for buffTime seconds; a live effect in
  // the slot restarts. A kind outside the five slots shows nothing.
  void AddBuff(int buffID, float buffTime);
  void SetHpBar(float currHp, float maxHp);
  void LinkHpBar(engine::GameObject* bar);
  void ShowShadow(bool show);
  bool isOnVehical() const;

  void OnEntityChangeVel(EventId id, const ChangeVelData& data);

 protected:
  // The row of the skill the unit casts now; null for none.
  const EntityData_SkillCfg* CastingSkillRow() const;
  // A hand effect of the casting skill on this view for 3 s.
  void ShowCastEffect(int effectId);
  // What the base end event does in Battle.
  void FinishSkill();

 private:
  void SubscribeVel();
  void UnsubscribeVel();
  // The dispatcher the velocity handler is on; null when not subscribed.
  EventDispatcher* velDispatcher_ = nullptr;
};

}  // namespace game
