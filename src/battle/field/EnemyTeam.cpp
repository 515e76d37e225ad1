/*
 * Builds an enemy convoy from its table row and hands it to the battle model. Init asks the view
 * pools for the hero, the car and the soldiers; their callbacks arrive later, in no order this
 * code relies on, and store the views in hero, car and enemyDic. The callbacks hold a handle to
 * the convoy, and a view that arrives after the convoy is gone goes back to its pool. StartFight
 * then links the stored views, the car first because the units need its entity id.
 */
#include "battle/field/EnemyTeam.h"

#include <string>

#include "battle/field/BossMerge.h"
#include "battle/field/GameManager.h"
#include "battle/field/PlayerView.h"
#include "battle/field/PoolManager.h"
#include "battle/field/StageRows.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "foundation/LogTap.h"

namespace game {

using Manager::GameManager;
using Manager::PoolManager;

namespace {
// Shown by the scene painter under the model's name, as on the player's squads.
std::string LevelLabel(int level) { return "Lv" + std::to_string(level); }
}  // namespace

EnemyTeam::EnemyTeam() : _loader(std::make_unique<engine::ResLoader>()) {}

// Copies the scene references alone. The board and the parent id are not copied either, so a copy
// needs SetBoard and SetEntityParentId of its own before it is used.
EnemyTeam::EnemyTeam(const EnemyTeam& other)
    : Cloneable(other),
      posListTransform(other.posListTransform),
      gridContainer(other.gridContainer),
      carContainer(other.carContainer),
      heroContainer(other.heroContainer),
      teamAnim(other.teamAnim),
      bossPrefab(other.bossPrefab),
      _loader(std::make_unique<engine::ResLoader>()) {}

EnemyTeam::~EnemyTeam() = default;

// The animator stays off until PlayAnim turns it on, so no default state plays on a waiting
// convoy.
void EnemyTeam::Awake() {
  if (engine::Animator* anim = teamAnim.Get()) anim->SetEnabled(false);
}

void EnemyTeam::OnDestroy() { _loader->ReleaseAllRes(); }

void EnemyTeam::Init(const EntityData_MotorcadeCfg& cfgData, int levelAdd) {
  SpawnHero(cfgData);
  SpawnSoldier(cfgData, levelAdd);
}

void EnemyTeam::SpawnHero(const EntityData_MotorcadeCfg& cfgData) {
  PoolManager* pools = PoolManager::Instance();
  const EntityData_HeroCfg* heroRow =
      cfgData.Hero != 0 ? EntityData_HeroCfgMgr::Instance().GetDataByID(cfgData.Hero) : nullptr;
  if (cfgData.Hero != 0 && !heroRow)
    WriteLog(LogKind::Error, "[EnemyTeam] convoy " + std::to_string(cfgData.ID) + " names hero " +
                                 std::to_string(cfgData.Hero) +
                                 " missing from the hero table: it rides the default car");
  // Without a usable hero the convoy still gets a car, and withHero is false so that SeatHero does
  // nothing.
  if (!heroRow || !pools) {
    SpawnCar(kDefaultCarId, false);
    if (pools) pools->LoadAsync();
    return;
  }
  _heroPending = true;
  engine::Handle<EnemyTeam> self(this);
  // The record travels with the request and becomes heroCfg on arrival, so heroCfg is filled only
  // once the hero model is there.
  const CfgData record{true, cfgData.Hero, cfgData.Level, cfgData.star};
  pools->AsyncSpawn<CfgData>(heroRow->Model, record, [self](Base::View* view, const CfgData& data) {
    EnemyTeam* team = self.Get();
    if (!team) {
      // The convoy went before its hero arrived.
      PoolManager::Instance()->Recycle(view, view->ABName);
      return;
    }
    team->hero = view;
    team->heroCfg = data;
    if (auto* body = view->GetComponent<engine::Renderer>()) body->label = LevelLabel(data.Lv);
    view->transform()->SetParent(team->heroContainer.Get(), false);
    view->transform()->SetLocalPosition(engine::Vector3{});
    team->SeatHero();
    // The bar follows the hero model, so it is given once the model is there.
    if (BossMerge* seat = team->bossPrefab.Get())
      seat->ShowHpBar(SoldierData{data.configID, SoldierType::Hero, data.Lv, data.Star},
                      view->transform());
  });
  // The hero's row picks the car. Both requests are made before LoadAsync is called.
  SpawnCar(heroRow->Car, true);
  pools->LoadAsync();
}

void EnemyTeam::SpawnCar(int carId, bool withHero) {
  _heroPending = withHero;
  // Set at once, not on arrival: the callback below reads InitialX from it, and StartFight reads
  // the squad layout.
  carCfg = EntityData_CarCfgMgr::Instance().GetDataByID(carId);
  PoolManager* pools = PoolManager::Instance();
  if (!carCfg || !pools) {
    WriteLog(LogKind::Error, "[EnemyTeam] no car row " + std::to_string(carId));
    return;
  }
  engine::Handle<EnemyTeam> self(this);
  pools->AsyncSpawn<int>(carCfg->Model, carId, [self](Base::View* view, const int&) {
    EnemyTeam* team = self.Get();
    if (!team) {
      PoolManager::Instance()->Recycle(view, view->ABName);
      return;
    }
    team->car = view;
    engine::Transform* t = view->transform();
    t->SetParent(team->carContainer.Get(), false);
    // InitialX is negated: a row value of 3 puts the car at x = -3 in its container.
    t->SetLocalPosition(engine::Vector3{-team->carCfg->InitialX, 0.f, 0.f});
    t->SetLocalRotation(engine::Quaternion::identity());
    // Read after the car is parented and placed, since the seat is kept as a world position. A car
    // without "BossPos" seats the hero at its own origin.
    const engine::Transform* boss = t->Find("BossPos");
    team->bosspos = boss ? boss->position() : t->position();
    team->SeatHero();
  });
}

void EnemyTeam::SeatHero() {
  // Whichever of hero and car arrives second puts the hero on its seat.
  Base::View* heroView = hero.Get();
  // The first arrival stops here because the other view is still null, and a convoy without a hero
  // stops at the flag.
  if (!_heroPending || !heroView || !car.Get()) return;
  heroView->transform()->SetPosition(bosspos);
}

void EnemyTeam::SpawnSoldier(const EntityData_MotorcadeCfg& cfgData, int levelAdd) {
  PoolManager* pools = PoolManager::Instance();
  // Taken from the table, so placing the squads does not wait for the car model.
  const auto* squadsCar =
      EntityData_CarCfgMgr::Instance().GetDataByID(StageRows::ConvoyCarId(cfgData));
  for (const ConvoyEntry& entry : StageRows::ConvoyEntries(cfgData.Enemy)) {
    if (entry.soldierId == 0) continue;
    const int k = entry.index;
    // The stage bonus is added to the row's level: level 3 with a bonus of 2 gives 5, which is
    // used for the label, the battle record and the squad size alike.
    const int level = entry.level + levelAdd;
    // Recorded before the checks below, so an entry that fails them keeps a record but has no
    // models. StartFight goes by enemyDic and passes over it.
    _enemyCfgs[k] = CfgData{false, entry.soldierId, level, 0};
    const auto* soldier = EntityData_SoldierCfgMgr::Instance().GetDataByID(entry.soldierId);
    const engine::Transform* anchor =
        posListTransform.Get() ? posListTransform->GetChild(k) : nullptr;
    if (!soldier || !anchor || !pools) {
      WriteLog(LogKind::Error, "[EnemyTeam] convoy " + std::to_string(cfgData.ID) + " entry " +
                                   std::to_string(k) + ": no soldier row or grid anchor");
      continue;
    }
    // A form value of 0 means the squad rides its own vehicles and not the car. With no car row,
    // squads count as riding and get no drop.
    const bool onMoto = !squadsCar || squadsCar->FormAt(static_cast<std::size_t>(k)) == 0;
    const float drop =
        squadsCar ? (onMoto ? squadsCar->DropHeight_Moto : squadsCar->DropHeight) : 0.f;
    engine::GameObject* parent = engine::GameObject::Create("EnemyParent", gridContainer.Get());
    // The drop lowers the squad below its anchor: an anchor at height 2 with a drop of 0.5 puts
    // the parent at 1.5.
    parent->transform()->SetPosition(anchor->position() - engine::Vector3{0.f, drop, 0.f});

    int n = 1;
    if (!_board.levelUpData || !_board.levelUpData(soldier->Level_Up, level, n)) {
      // Only this entry goes without models; later entries still get theirs.
      WriteLog(LogKind::Error, "[EnemyTeam] convoy " + std::to_string(cfgData.ID) + " entry " +
                                   std::to_string(k) + ": soldier " +
                                   std::to_string(entry.soldierId) +
                                   " has no level-up row for level " + std::to_string(level));
      continue;
    }
    // The templates start at one person, so a squad of 3 uses entry 2. The range is checked before
    // the entry is read.
    if (n < 1 || static_cast<std::size_t>(n) > _board.soldierFormList.size() ||
        !_board.soldierFormList[static_cast<std::size_t>(n - 1)].Get()) {
      WriteLog(LogKind::Error,
               "[EnemyTeam] no formation template for " + std::to_string(n) + " persons");
      continue;
    }
    enemyDic[k];  // fills as the views arrive
    const bool showVehicle = !_board.showShelter && onMoto;
    engine::Handle<engine::GameObject> form =
        _board.soldierFormList[static_cast<std::size_t>(n - 1)];
    engine::Handle<engine::GameObject> parentRef(parent);
    // The callback keeps handles to the convoy, the parent and the template, because each may be
    // destroyed before the model arrives.
    engine::Handle<EnemyTeam> self(this);
    for (int p = 0; p < n; ++p) {
      pools->AsyncSpawn<int>(
          soldier->EnemyModel, p,
          [self, parentRef, form, k, showVehicle, label = LevelLabel(level)](Base::View* view,
                                                                             const int& person) {
            EnemyTeam* team = self.Get();
            engine::GameObject* into = parentRef.Get();
            if (!team || !into) {
              PoolManager::Instance()->Recycle(view, view->ABName);
              return;
            }
            if (auto* body = view->GetComponent<engine::Renderer>()) body->label = label;
            engine::Transform* t = view->transform();
            t->SetParent(into->transform(), false);
            if (const engine::GameObject* f = form.Get()) {
              // Person p takes child p of the template. A template that is gone or has too few
              // children leaves the model where its parent puts it.
              if (const engine::Transform* slot = f->transform()->GetChild(person)) {
                t->SetLocalPosition(slot->localPosition());
                t->SetLocalScale(slot->localScale());
              }
            }
            if (auto* pv = view->gameObject()->GetComponent<PlayerView>())
              pv->ShowVehicle(showVehicle);
            team->enemyDic[k].push_back(view);
          });
    }
  }
}

int EnemyTeam::GetSoldierCount() const {
  // Handles are checked one by one, so models still loading or already destroyed are not counted.
  int count = hero.Get() ? 1 : 0;
  for (const auto& [k, models] : enemyDic)
    for (const auto& model : models)
      if (model.Get()) ++count;
  return count;
}

bool EnemyTeam::TryGetCar(CarView*& outCar) const {
  outCar = nullptr;
  if (const Base::View* view = car.Get()) outCar = view->gameObject()->GetComponent<CarView>();
  return outCar != nullptr;
}

void EnemyTeam::PlayAnim(const std::string& animName) {
  engine::Animator* anim = teamAnim.Get();
  // The animator must be enabled before Play, as Awake and StopAnim leave it off.
  if (anim && anim->gameObject()->activeInHierarchy()) {
    anim->SetEnabled(true);
    anim->Play(animName);
  }
}

void EnemyTeam::StopAnim() {
  if (engine::Animator* anim = teamAnim.Get()) anim->SetEnabled(false);
}

// Call this once the models have arrived: it links the views present now, and the arrival
// callbacks link nothing themselves.
void EnemyTeam::StartFight() {
  GameManager* host = GameManager::Instance();
  if (!host) return;
  // Stays -1 when there is no car or its entity has no id; the units are then linked as not riding
  // a car.
  int carId = -1;
  if (Base::View* carView = car.Get()) {
    const GameEntity entity = host->LinkCar(ViewRef(carView), _entityParentId, false);
    if (entity.hasComponentsBaseIdComp()) carId = entity.componentsBaseIdComp()->Value;
  }
  if (Base::View* heroView = hero.Get()) {
    host->LinkUnit(ViewRef(heroView), heroCfg, false, _entityParentId, carId);
    const BossMerge* seat = bossPrefab.Get();
    auto* unit = heroView->gameObject()->GetComponent<PlayerView>();
    if (seat && unit) unit->LinkHpBar(seat->GetBossHpBar());
  }
  for (const auto& [k, models] : enemyDic) {
    // The opposite of onMoto in SpawnSoldier: a squad with a nonzero form value is linked to the
    // car's entity id, one with 0 gets -1.
    const bool onCar = carId != -1 && carCfg && carCfg->FormAt(static_cast<std::size_t>(k)) != 0;
    const auto found = _enemyCfgs.find(k);
    if (found == _enemyCfgs.end()) continue;
    for (const auto& model : models)
      if (Base::View* view = model.Get())
        host->LinkUnit(ViewRef(view), found->second, false, _entityParentId, onCar ? carId : -1);
  }
}

}  // namespace game
