/*
 * Bridges the scene and the entity simulation. Awake builds the systems on the shared contexts and
 * publishes this host through IBattleField and the BattleLink hooks; Start must follow before
 * units are linked, because it initialises the systems and builds the lookups LinkUnit reads. The
 * link methods turn scene views into entities, Update ticks the systems over them, and End empties
 * the context for another fight. Requests coming back from the simulation are passed on to the
 * pools, effects, board or screen, with an empty, zero or null answer when the view or service
 * asked for is absent.
 */
#include "battle/field/GameManager.h"

#include <vector>

#include "battle/field/CutScene.h"
#include "battle/field/EffectsManager.h"
#include "battle/field/FieldServices.h"
#include "battle/field/PlayerView.h"
#include "battle/field/PoolManager.h"
#include "battle/field/SceneInstance.h"
#include "battle/field/StageManager.h"
#include "battle/sim/BuffData.h"
#include "battle/sim/ChangeVelCompEx.h"
#include "battle/sim/EntityUtil.h"
#include "battle/sim/GameEntityEx.h"
#include "battle/sim/GameMatcher.h"
#include "battle/sim/IAnimatorPlayer.h"
#include "battle/sim/SkillCfgEx.h"
#include "battle/sim/StatFlag.h"
#include "battle/sim/StatsCompEx.h"
#include "battle/sim/ViewCompEx.h"
#include "config/ConstKey.h"
#include "data/DataViewServices.h"
#include "data/FirstRechargeData.h"
#include "data/GameDataMgr.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Random.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "foundation/BattleLink.h"

namespace game::Manager {
namespace {

using Current = SceneInstance<GameManager, KeepInstance::Replace>;

// Ends of battles so far in this run.
std::uint32_t& Serial() {
  // Kept outside the host object, so a newer host carries the count on instead of starting again
  // at 0.
  static std::uint32_t serial = 0;
  return serial;
}

// All three components are required. A block has a side tag and a position but gets no stats from
// LinkBlock, and the caster from GetHelecopter has stats but no position, so neither is counted as
// a unit.
GameGroup UnitGroup(GameContext& game, const engine::ecs::Matcher& side) {
  return game.GetGroup(GameMatcher::AllOf(
      {side, GameMatcher::ComponentsBattleStatsComp(), GameMatcher::ComponentsTransformPosComp()}));
}

void SetSide(const GameEntity& e, bool isPlayer) {
  e.isComponentsTagPlayerTag(isPlayer);
  e.isComponentsTagEnemyTag(!isPlayer);
}

// Gives null both for a view that is gone and for one that is not a PlayerView, so callers need a
// single test.
PlayerView* UnitView(const ViewRef& view) { return dynamic_cast<PlayerView*>(view.Get()); }

std::vector<BuffData> EmptyBuffs(const BattleLookups& lookups) {
  return std::vector<BuffData>(static_cast<std::size_t>(lookups.BuffSlotCount()));
}

}  // namespace

// Copies the base only; the members take their default initialisers. The systems are held by a
// unique_ptr, so a defaulted copy would not compile.
GameManager::GameManager(const GameManager& other) : Cloneable(other) {}

GameManager::~GameManager() = default;

GameManager* GameManager::Instance() { return Current::Get(); }

void GameManager::RegisterTemplateClasses() {
  using engine::ComponentRegistry;
  if (!ComponentRegistry::Contains("GameManager"))
    ComponentRegistry::Register<GameManager>("GameManager");
  if (!ComponentRegistry::Contains("PoolManager"))
    ComponentRegistry::Register<PoolManager>("PoolManager");
  if (!ComponentRegistry::Contains("StageManager"))
    ComponentRegistry::Register<StageManager>("StageManager");
}

bool GameManager::IsCurrent() const { return Current::Is(this); }

// Uses find rather than the index operator, so asking for ActorTeam::None does not insert an
// entry.
GameGroup GameManager::GetGroup(ActorTeam team) {
  GameManager* host = Instance();
  if (!host) return {};
  auto it = host->_entityGroupDic.find(team);
  return it == host->_entityGroupDic.end() ? GameGroup() : it->second;
}

std::uint32_t GameManager::BattleSerial() { return Serial(); }

void GameManager::Awake() {
  Current::Made(this);
  engine::DontDestroyOnLoad(gameObject());

  _contexts = &Contexts::sharedInstance();
  // A static initialiser runs once per process. The contexts are shared between hosts, so a second
  // host must not subscribe the id hook again.
  static const bool idHooked = [this] {
    ContextsIdExtensions::SubscribeId(*_contexts);
    return true;
  }();
  (void)idHooked;
  _gameSystems = std::make_unique<GameSystems>(*_contexts);
  _entityGroupDic[ActorTeam::Player] =
      UnitGroup(_contexts->game, GameMatcher::ComponentsTagPlayerTag());
  _entityGroupDic[ActorTeam::Enemy] =
      UnitGroup(_contexts->game, GameMatcher::ComponentsTagEnemyTag());

  IBattleField::Register(this);
  BattleLink::SetHostDispatcher(&_eventDispatcher);
  // Looks the host up on each call instead of capturing it, so a replaced host is not reached
  // through this hook. No host, an invalid entity and an entity without a position all give
  // nullopt.
  BattleLink::SetEntityPosition([](engine::ecs::Entity e) -> std::optional<engine::Vector3> {
    GameManager* host = Instance();
    if (!host) return std::nullopt;
    const GameEntity entity(&host->_contexts->game, e);
    const auto* pos = entity ? entity.componentsTransformPosComp() : nullptr;
    return pos ? std::optional<engine::Vector3>(pos->Value) : std::nullopt;
  });
  // True in Battle alone; the Cheer stage does not count.
  BattleLink::SetInBattle([] { return CurrentStageState() == StageState::Battle; });
  DataViewServices::screens().sendFirstPurchaseHero = [](bool soon) {
    if (GameManager* host = Instance()) host->SendHero(soon);
  };
}

void GameManager::Start() {
  _gameSystems->Start();
  _lookups.Build();
  // Tells OnDestroy that there is something to tear down; a host destroyed before its Start skips
  // that step.
  _started = true;
}

void GameManager::Update() {
  // The contexts are shared, so a replaced host that still receives updates must not tick them
  // alongside the new one.
  if (IsCurrent()) _gameSystems->Tick();
}

void GameManager::OnDestroy() {
  if (_started) _gameSystems->TearDown();
  if (_gameSystems) _gameSystems->DeactivateReactiveSystems();
  // A replaced host stops here: the hooks below then belong to its successor, and clearing them
  // would cut the new host off.
  if (!IsCurrent()) return;
  Current::Destroyed(this);
  if (IBattleField::Get() == this) IBattleField::Register(nullptr);
  BattleLink::SetHostDispatcher(nullptr);
  BattleLink::SetEntityPosition(nullptr);
  BattleLink::SetInBattle(nullptr);
  DataViewServices::screens().sendFirstPurchaseHero = nullptr;
}

void GameManager::ReStart() { _gameSystems->Start(); }

void GameManager::End() {
  if (StageManager* stage = StageManager::Instance()) stage->State = StageState::None;
  // The cached caster is destroyed with the other entities, so the handle is dropped and
  // GetHelecopter builds a fresh one next time.
  _helecopter = {};
  std::vector<GameEntity> all;
  _contexts->game.GetEntities(all);
  // The flag only marks entities; the single run below lets the systems act on it. That run has to
  // come before Reset, while the flagged entities still exist.
  for (const GameEntity& e : all) e.isComponentsBaseDestroyFlag(true);
  _gameSystems->RunOnce();
  _contexts->game.Reset();
  engine::AudioManager::StopAllSound();
  // Counts each call, even one that finds no entities left.
  ++Serial();
}

// The view is tested before CreateEntity, so a missing view leaves no stray entity behind. The
// position is copied from the view once, here.
GameEntity GameManager::LinkBlock(const ViewRef& view, bool isPlayer, int posIdx) {
  if (!view) return {};
  const GameEntity e = _contexts->game.CreateEntity();
  SetSide(e, isPlayer);
  e.AddComponentsBaseViewComp(view);
  Link(view, e);
  e.AddComponentsTransformPosComp(view->transform()->position());
  e.AddComponentsBattleVehicalComp(posIdx);
  return e;
}

// A car gets no side tag and no position component of its own; isPlayer only decides which way it
// faces.
GameEntity GameManager::LinkCar(const ViewRef& view, int parentEntityID, bool isPlayer) {
  if (!view) return {};
  const GameEntity e = _contexts->game.CreateEntity();
  e.isComponentsTagCarTag(true);
  e.AddComponentsBaseViewComp(view);
  Link(view, e);
  // Ids start at 0, so 0 is a valid parent and only a negative id, such as -1, means no parent.
  if (parentEntityID >= 0) e.AddComponentsBattleViewParentComp(parentEntityID, false);
  // Mirrors an enemy car along x. This overwrites whatever local scale the view had.
  if (!isPlayer) view->transform()->SetLocalScale({-1, 1, 1});
  return e;
}

GameEntity GameManager::LinkUnit(const ViewRef& view, const CfgData& configData, bool isPlayer,
                                 int parentEntityID, int carId) {
  if (!view) return {};
  const GameEntity e = _contexts->game.CreateEntity();
  SetSide(e, isPlayer);
  e.isComponentsTagHeroTag(configData.isHero);
  e.isSystemsBattleDeadFlag(false);
  e.AddComponentsTransformPosComp(view->transform()->position());
  ChangeVelCompEx::ChangeVel(e, 0.f);
  e.AddComponentsTransformRotComp(engine::Vector3{});
  e.AddComponentsBaseViewComp(view);
  e.isComponentsBattleSkillDelayFlag(true);
  EntityUtil::AddStats(e, configData, parentEntityID, carId);
  // Each unit draws its own starting value, so units linked together do not run in step. With a
  // constant of 2, one may get 0.4 and another 1.7.
  TimerCompEx::ResetTimer(
      e, TimerFlag::AtkForcast,
      engine::Random::Range(0.f, ConstantTable::Num(ConstKey::RandomBattleWaitTIme)));
  // The list is indexed by buff slot, not by buff id. If id 3001 maps to slot 4, its type and
  // MaxOverlays go into buffs[4] with the remaining values at 0; a configured buff without a slot
  // is skipped.
  std::vector<BuffData> buffs = EmptyBuffs(_lookups);
  for (const auto& [id, row] : EntityData_BuffCfgMgr::Instance().Dict()) {
    int idx = 0;
    if (_lookups.TryGetBuffIdx(id, idx))
      buffs[static_cast<std::size_t>(idx)] = {id, static_cast<BuffFlag>(row.BuffType), 0,
                                              row.MaxOverlays, 0.f};
  }
  e.AddComponentsBattleBuffsComp(std::move(buffs));
  Link(view, e);  // last, so the view stands at the entity's position
  return e;
}

// Built on first use and reused while the entity stays valid, so its attack and skill values are
// those read from the constants at that moment.
GameEntity GameManager::GetHelecopter() {
  if (GameEntityEx::IsValid(_helecopter)) return _helecopter;
  _helecopter = _contexts->game.CreateEntity();
  std::vector<float> vars(static_cast<std::size_t>(StatFlag::All), 0.f);
  vars[static_cast<std::size_t>(StatFlag::Atk)] =
      static_cast<float>(ConstantTable::NumInt(ConstKey::Skill_Attack));
  // Without a row for the skill, SkillStdRate stays at 0.
  if (const auto* row = SkillCfgEx::Get(ConstantTable::NumInt(ConstKey::Skill_Id)))
    vars[static_cast<std::size_t>(StatFlag::SkillStdRate)] = row->SkillOutput;
  // Every other stat not set here stays at 0, so these two rates need their 1 written explicitly.
  vars[static_cast<std::size_t>(StatFlag::DmgUpRate)] = 1.f;
  vars[static_cast<std::size_t>(StatFlag::DmgDownRate)] = 1.f;
  _helecopter.AddComponentsBattleStatsComp(std::move(vars), nullptr);
  _helecopter.AddComponentsTransformRotComp(engine::Vector3{0, 0, 1});
  _helecopter.isComponentsTagPlayerTag(true);
  _helecopter.AddComponentsBattleBuffsComp(EmptyBuffs(_lookups));
  return _helecopter;
}

void GameManager::Cheer() {
  static const int win = engine::Animator::StringToHash("win");
  for (ActorTeam team : {ActorTeam::Player, ActorTeam::Enemy}) {
    // Units whose view is gone or cannot play animations are passed over.
    for (const GameEntity& e : GetGroup(team).GetEntities())
      if (auto* view = dynamic_cast<IAnimatorPlayer*>(ViewCompEx::GetView(e))) view->PlayAnim(win);
  }
}

void GameManager::SendHero(bool RightAway) {
  const float wait = RightAway ? 0.5f : 2.f;
  GameDataMgr::Instance().FirstRechargeData().GrantPendingHero(
      [this, wait](std::int32_t heroId, std::int32_t exp) {
        StartCoroutine(HeroReveal(heroId, exp, wait));
      });
}

// The parameters are taken by value, so the coroutine keeps its own copies across the wait.
engine::Routine GameManager::HeroReveal(std::int32_t heroId, std::int32_t exp, float wait) {
  co_await engine::WaitForSeconds(wait);
  DataViewServices::Get().ShowHeroGift(heroId, exp);
}

// ---- IBattleField: the host's own ----

GameEntity GameManager::GetEntity(int id) {
  return ContextsExtensions::GetEntityWithComponentsBaseIdComp(_contexts->game, id);
}

bool GameManager::TryGetBuffIdx(int buffId, int& idx) {
  return _lookups.TryGetBuffIdx(buffId, idx);
}

const EntityData_SoldierLevelUpCfg* GameManager::TryGetSdLvData(int configID, int Lv) {
  return _lookups.TryGetSdLvData(configID, Lv);
}

const EntityData_HeroLevelUpCfg* GameManager::TryGetHeroLvData(int configID, int Lv) {
  return _lookups.TryGetHeroLvData(configID, Lv);
}

const EntityData_HeroStarUpCfg* GameManager::TryGetHeroStarData(int configID, int star) {
  return _lookups.TryGetHeroStarData(configID, star);
}

StageState GameManager::State() {
  // Without a stage manager the answer is None, the same state End leaves.
  StageManager* stage = StageManager::Instance();
  return stage ? stage->State : StageState::None;
}

// ---- IBattleField: the views, the pools and the effects ----

ViewRef GameManager::Spawn(std::string_view abName) {
  PoolManager* pools = PoolManager::Instance();
  return pools ? ViewRef(pools->Spawn(abName)) : ViewRef();
}

void GameManager::Link(const ViewRef& view, const GameEntity& entity) {
  // A view that is not a Base::View is left unlinked without an error, and the caller's entity
  // still exists.
  if (auto* v = dynamic_cast<Base::View*>(view.Get())) v->Link(_contexts, entity);
}

void GameManager::SetHpBar(const ViewRef& unitView, float currHp, float maxHp) {
  if (PlayerView* v = UnitView(unitView)) v->SetHpBar(currHp, maxHp);
}

void GameManager::AddBuff(const ViewRef& unitView, int buffID, float buffTime) {
  if (PlayerView* v = UnitView(unitView)) v->AddBuff(buffID, buffTime);
}

std::optional<engine::Vector3> GameManager::GetAnchorPos(const ViewRef& unitView, int index) {
  PlayerView* v = UnitView(unitView);
  engine::Transform* anchor = v ? v->GetAnchorPos(index) : nullptr;
  // nullopt keeps a missing view or anchor distinct from an anchor at the origin.
  return anchor ? std::optional<engine::Vector3>(anchor->position()) : std::nullopt;
}

bool GameManager::IsOnVehical(const ViewRef& unitView) {
  PlayerView* v = UnitView(unitView);
  return v && v->isOnVehical();
}

void GameManager::CreateEffects(int id, engine::Vector3 pos, float effectduration) {
  EffectsManager::Instance().CreateEffects(id, pos, effectduration);
}

bool GameManager::CreateEffects(int id, const ViewRef& unitView, float effectduration) {
  PlayerView* v = UnitView(unitView);
  EffectView* effect = nullptr;
  // The created effect is not handed back; the caller learns only whether the call succeeded, and
  // false also covers a missing unit view.
  return v && EffectsManager::Instance().CreateEffects(id, v, &effect, effectduration);
}

void GameManager::CreateEffects(int id, const ViewRef& unitView, int targetId, float movespeed) {
  if (PlayerView* v = UnitView(unitView))
    EffectsManager::Instance().CreateEffects(*_contexts, id, v, targetId, movespeed);
}

void GameManager::CreateEffects(int id, engine::Vector3 pos, engine::Vector3 endpos,
                                float movespeed) {
  EffectsManager::Instance().CreateEffects(*_contexts, id, pos, endpos, movespeed);
}

// ---- IBattleField: the board, the cut scene's cameras and the battle screen ----

engine::Vector3 GameManager::GetSelfPosByTeamId(int teamId) {
  IFormationBoard* board = IFormationBoard::Get();
  // Without a board the result is the zero vector, which a caller cannot tell from a slot at the
  // origin.
  return board ? board->GetSelfPosByTeamId(teamId) : engine::Vector3{};
}

engine::Vector3 GameManager::GetEnemyPosByTeamId(int teamId) {
  IFormationBoard* board = IFormationBoard::Get();
  return board ? board->GetEnemyPosByTeamId(teamId) : engine::Vector3{};
}

void GameManager::ResetBattleCam(const GameGroup& playerBlocks, const GameGroup& enemyBlocks) {
  if (CutScene* cut = CutScene::Instance()) cut->ResetBattleCam(playerBlocks, enemyBlocks);
}

RecruitSkillData* GameManager::GetRecruitSkillData() {
  IBattleScreen* screen = IBattleScreen::Get();
  return screen ? screen->GetRecruitSkillData() : nullptr;
}

void GameManager::OnUpdateBattlePos(engine::Vector3 pos) {
  if (IBattleScreen* screen = IBattleScreen::Get()) screen->OnUpdateBattlePos(pos);
}

}  // namespace game::Manager
