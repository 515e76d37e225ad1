/*
 * Turns the model's animation events into entity tags and effects, and the entity's velocity
 * changes into the run animation. Linking an entity subscribes the view to the battle host's
 * dispatcher; destroying the entity drops the subscription and the bar, and a pooled view then
 * goes through the same path again. The combat handlers act only in battle, and those that show
 * skill effects take the effect ids from the row named by the entity's CastingSkill stat.
 */
#include "battle/field/PlayerView.h"

#include "battle/field/EffectsManager.h"
#include "battle/field/IHpBar.h"
#include "battle/sim/GameEntityEx.h"
#include "battle/sim/IBattleField.h"
#include "battle/sim/SkillCfgEx.h"
#include "battle/sim/StatsCompEx.h"
#include "config/ConstKey.h"
#include "foundation/Follow3DObject.h"
#include "foundation/GlobalEvent.h"

namespace game {
namespace {
constexpr int kDeathEffect = 3012;
constexpr float kDeathEffectTime = 3.f;
constexpr float kHandEffectTime = 3.f;
constexpr float kContinuousEffectTime = 7.f;

// Adding and removing both build the handler here, so they name the same method and view.
EventHandler<ChangeVelData> VelHandler(PlayerView* view) {
  return EventHandler<ChangeVelData>::Bind<&PlayerView::OnEntityChangeVel>(view);
}
}  // namespace

// The subscription is not copied either: the copy starts with no dispatcher and subscribes when it
// is linked.
PlayerView::PlayerView(const PlayerView& other)
    : Cloneable(other),
      OldVal(other.OldVal),
      Vehecle(other.Vehecle),
      Shadow(other.Shadow),
      PosArr(other.PosArr),
      OriShow(other.OriShow) {}

void PlayerView::Awake() {
  AnimView::Awake();
  // Drops the handle copied from the template, so a model without such a child ends up with no
  // shadow.
  Shadow = nullptr;
  for (engine::Transform* child : transform()->children())
    if (child->gameObject()->name() == "People_Shadow") Shadow = child->gameObject();
}

void PlayerView::Start() {
  AnimView::Start();
  ShowVehicle(OriShow);
  if (Vehecle) {
    const float scale = ConstantTable::Num(ConstKey::Moto_Scale, 1.f);
    Vehecle->transform()->SetLocalScale({scale, scale, scale});
  }
}

void PlayerView::OnDestroy() {
  UnsubscribeVel();
  AnimView::OnDestroy();
}

// A pooled view is linked once per fight: it follows the velocity of each new entity, starting
// from rest as its animator does after the pool.
void PlayerView::OnLinkEntityHandler() {
  OldVal = 0;
  SubscribeVel();
}

void PlayerView::OnDestroyEntityHandler() {
  // Done before the base handler, while the entity's enemy tag can still be read. The effect is
  // placed at the head's position, not on this view.
  if (_selfEntity && _selfEntity.isComponentsTagEnemyTag() && InBattleOrCheer())
    if (engine::Transform* head = GetAnchorPos(static_cast<int>(PlayerPos::Head)))
      Manager::EffectsManager::Instance().CreateEffects(kDeathEffect, head->position(),
                                                        kDeathEffectTime);
  UnsubscribeVel();
  if (_hpBar) engine::Destroy(_hpBar.Get());
  _hpBar.Reset();
  AnimView::OnDestroyEntityHandler();
}

void PlayerView::SubscribeVel() {
  IBattleField* field = IBattleField::Get();
  EventDispatcher* dispatcher = field ? field->HostDispatcher() : nullptr;
  // Already on this dispatcher, so a second link adds no second handler. A new host's dispatcher
  // differs, and the old subscription is dropped first.
  if (dispatcher == velDispatcher_) return;
  UnsubscribeVel();
  if (!dispatcher) return;
  dispatcher->AddHandler(GlobalEvent::ChangeVel, VelHandler(this));
  velDispatcher_ = dispatcher;
}

void PlayerView::UnsubscribeVel() {
  if (!velDispatcher_) return;
  // The host may have gone (and its dispatcher with it): only the live one is touched.
  IBattleField* field = IBattleField::Get();
  if (field && field->HostDispatcher() == velDispatcher_)
    velDispatcher_->RemoveHandler(GlobalEvent::ChangeVel, VelHandler(this));
  velDispatcher_ = nullptr;
}

void PlayerView::OnEntityChangeVel(EventId, const ChangeVelData& data) {
  // The event reaches the views of other units too, hence the target check. Repeated values are
  // skipped: from rest, 0, 3, 3, 0 plays only the first 3 and the last 0.
  if (!IsMyEvent(data) || data.ChangeValue == OldVal) return;
  OldVal = data.ChangeValue;
  PlayAnim(Param_Run, data.ChangeValue);
}

bool PlayerView::IsMyEvent(const ChangeVelData& data) const {
  return _selfEntity && _selfEntity.handle() == data.Target;
}

const EntityData_SkillCfg* PlayerView::CastingSkillRow() const {
  if (!_selfEntity || !_selfEntity.hasComponentsBattleStatsComp()) return nullptr;
  return SkillCfgEx::Get(
      static_cast<int>(StatsCompEx::GetStat(_selfEntity, StatFlag::CastingSkill)));
}

void PlayerView::ShowCastEffect(int effectId) {
  if (effectId > 0)
    Manager::EffectsManager::Instance().CreateEffects(effectId, this, nullptr, kHandEffectTime);
}

void PlayerView::OnHandleAnimStart() {
  if (InBattle() && _cur_param_id == Param_Atk_Skill && GameEntityEx::IsValid(_selfEntity))
    _selfEntity.isComponentsTagStartSkillTag(true);
}

void PlayerView::OnHandleAnimEnd() {
  if (InBattle())
    FinishSkill();
  else
    StopAnim(_cur_param_id);
}

void PlayerView::FinishSkill() {
  // Kept aside before the flags are set, since they can recycle the view and StopAnim still needs
  // the parameter that ended.
  const int param = _cur_param_id;
  if (GameEntityEx::IsValid(_selfEntity)) _selfEntity.isComponentsTagFinishSkillTag(true);
  // The destroy flag returns this view to its pool at once.
  if (param == Param_Die && _selfEntity) _selfEntity.isComponentsBaseDestroyFlag(true);
  StopAnim(param);
}

void PlayerView::OnHandleAnimDmg() {
  // Without a pending SkillDmgComp there is no damage to create, so the event is ignored.
  if (InBattle() && GameEntityEx::IsValid(_selfEntity) &&
      _selfEntity.hasComponentsBattleSkillDmgComp())
    _selfEntity.isComponentsTagCreateDmgTag(true);
}

void PlayerView::OnHandleAnimEff() {
  if (!InBattle()) return;
  const EntityData_SkillCfg* row = CastingSkillRow();
  if (!row || row->MissileEffect <= 0) return;
  const auto* pending = _selfEntity.componentsBattleSkillDmgComp();
  if (!pending || !pending->TargetIDs) return;
  const std::vector<int> targets = *pending->TargetIDs;  // a missile may change the entity
  // Creating a missile may also end this view; the handle then turns null and the loop stops
  // before using it again.
  const engine::Handle<PlayerView> self(this);
  for (int id : targets) {
    if (!self) return;
    Manager::EffectsManager::Instance().CreateEffects(
        Contexts::sharedInstance(), row->MissileEffect, this, id, row->MissileSpeed);
  }
}

void PlayerView::OnHandleAnimLeft() {
  if (!InBattle()) return;
  if (const EntityData_SkillCfg* row = CastingSkillRow()) ShowCastEffect(row->CastEffectLefthand);
}

void PlayerView::OnHandleAnimRight() {
  if (!InBattle()) return;
  if (const EntityData_SkillCfg* row = CastingSkillRow()) ShowCastEffect(row->CastEffectRighthand);
}

void PlayerView::OnHandleAnimKeep() {
  if (!InBattle() || !GameEntityEx::IsValid(_selfEntity)) return;
  const auto* pending = _selfEntity.componentsBattleSkillDmgComp();
  const EntityData_SkillCfg* row = CastingSkillRow();
  if (!pending || !row || row->ContinuousEffect <= 0) return;
  auto& effects = Manager::EffectsManager::Instance();
  // A copy, so the loop below does not depend on the component staying in place while effects are
  // created.
  const Components::Battle::SkillDmgComp dmg = *pending;
  // When the pending damage belongs to another skill or has no target list, a single effect at its
  // position stands for all targets.
  if (dmg.SkillID != row->Id || !dmg.TargetIDs) {
    effects.CreateEffects(row->ContinuousEffect, dmg.Pos, kContinuousEffectTime);
    return;
  }
  IBattleField* field = IBattleField::Get();
  for (int id : *dmg.TargetIDs) {
    const GameEntity target = field ? field->GetEntity(id) : GameEntity{};
    // A target that is gone or has no position gets its effect at the damage position, so each id
    // still yields one request.
    const auto* pos = GameEntityEx::IsValid(target) ? target.componentsTransformPosComp() : nullptr;
    effects.CreateEffects(row->ContinuousEffect, pos ? pos->Value : dmg.Pos, kContinuousEffectTime);
  }
}

void PlayerView::ShowVehicle(bool bShow) {
  if (Vehecle) {
    Vehecle->SetActive(bShow);
    OriShow = bShow;
  }
  // The animator's controller changes with the vehicle, because the unit moves differently when
  // mounted. A view without Aoc_Moto keeps the controller it has.
  if (Aoc_Moto && animator) {
    if (bShow)
      animator->SetController(Aoc_Moto);
    else if (Aoc)
      animator->SetController(Aoc);
  }
}

engine::Transform* PlayerView::GetAnchorPos(int index) const {
  if (index < 0 || index >= static_cast<int>(PosArr.size())) return nullptr;
  return PosArr[static_cast<std::size_t>(index)].Get();
}

void PlayerView::AddBuff(int buffID, float buffTime) {
  const auto* row = EntityData_BuffCfgMgr::Instance().GetDataById(buffID);
  // The kind is used as the index into BuffArr, so only 0 to 4 may pass.
  if (!row || row->BuffType < 0 || row->BuffType >= kBuffSlots) return;
  engine::Handle<EffectView>& slot = BuffArr[static_cast<std::size_t>(row->BuffType)];
  // An effect already marked for destruction counts as gone and is replaced. A live one is only
  // restarted, even if the new buff of that kind names another effect.
  if (slot.IsAliveAndNotPending()) {
    slot->Restart(buffTime);
    return;
  }
  EffectView* made = nullptr;
  if (Manager::EffectsManager::Instance().CreateEffects(row->EffectId, this, &made, buffTime))
    slot = made;
}

void PlayerView::SetHpBar(float currHp, float maxHp) {
  if (!_hpBar) return;
  // IHpBar is a plain interface beside the component class, so it is found by casting each
  // component; the first match is driven.
  for (engine::Component* c : _hpBar->GetAllComponents())
    if (auto* bar = dynamic_cast<IHpBar*>(c)) {
      bar->UpdateHpBarContent(currHp, maxHp);
      return;
    }
}

void PlayerView::LinkHpBar(engine::GameObject* bar) {
  if (!bar) return;
  // Kept even when the bar has no Follow3DObject, so it is still destroyed together with the
  // entity.
  _hpBar = bar;
  if (auto* follow = bar->GetComponent<Follow3DObject>()) follow->SetTarget(transform());
}

void PlayerView::ShowShadow(bool show) {
  if (Shadow) Shadow->SetActive(show);
}

// Reads the vehicle's own switch, so hiding the whole unit does not change the answer.
bool PlayerView::isOnVehical() const { return Vehecle && Vehecle->activeSelf(); }

}  // namespace game
