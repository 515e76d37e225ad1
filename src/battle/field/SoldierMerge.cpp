/*
 * Shows the card of one grid as a group of pooled unit models and handles dragging that group.
 * Each change of grid runs through UpdateSolidata, which gives the old models back and queues new
 * ones. The models arrive through callbacks, possibly much later, and a request number tells
 * whether they still belong to the card shown. During a drag, IsCard carries the last hover result
 * to the release, which then chooses between bag and board.
 */
#include "battle/field/SoldierMerge.h"

#include <string>

#include "battle/field/GameManager.h"
#include "battle/field/ICardBag.h"
#include "battle/field/PlayerView.h"
#include "battle/field/PoolManager.h"
#include "battle/field/TeamController.h"
#include "battle/sim/CfgData.h"
#include "config/ConfigRecords.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

// Without a board the shelf counts as off, so vehicles may be shown.
bool ShelfOn() {
  TeamController* board = TeamController::Peek();
  return board && board->bShowShelter;
}

void RecycleView(Base::View* view, const std::string& model) {
  if (!view) return;
  if (Manager::PoolManager* pools = Manager::PoolManager::Instance())
    pools->Recycle(view, model);
  else
    engine::Destroy(view->gameObject());
}

}  // namespace

SoldierMerge::SoldierMerge() { BindCallbacks(); }

// The callbacks are bound anew because they capture `this`: those of the source would act on the
// source squad.
SoldierMerge::SoldierMerge(const SoldierMerge& other)
    : Cloneable(other), soldierparent(other.soldierparent) {
  BindCallbacks();
}

void SoldierMerge::BindCallbacks() {
  beginDragCallback = [this] { OnBeginDragHandler(); };
  dragCallback = [this] { OnDragCallback(); };
  endDragCallback = [this] { OnEndDragHandler(); };
}

// The collider is on only while the grid holds a card, and a soldierId of 0 means an empty grid.
void SoldierMerge::SetCollider() {
  if (engine::BoxCollider* b = box())
    b->SetEnabled(SoliderGirdData && SoliderGirdData->SoldierData.soldierId != 0);
}

void SoldierMerge::InitSoldier(GridData* data, bool showmoto) {
  // The own copy is dropped unless `data` points into it, as it does when called from
  // InitOwnSoldier. Resetting it in that case would leave SoliderGirdData dangling.
  if (data != (ownGrid_ ? &*ownGrid_ : nullptr)) ownGrid_.reset();
  SoliderGirdData = data;
  UpdateSolidata(showmoto);
}

void SoldierMerge::InitOwnSoldier(const GridData& data, bool showmoto) {
  ownGrid_ = data;
  InitSoldier(&*ownGrid_, showmoto);
}

// The order matters: RecycleModels needs the old card's soldiercfg to name the pool, and
// ShowModels replaces it. Models that arrive during ShowModels still see the old ShowVehicle,
// which the closing ShowMoto corrects. Later arrivals read the new value themselves.
void SoldierMerge::UpdateSolidata(bool showmoto) {
  SetCollider();
  RecycleModels();
  ShowModels();
  ShowVehicle = showmoto;
  ShowMoto();
}

void SoldierMerge::RecycleModels() {
  // Models still on their way belong to the card shown until now: they go back on arrival.
  ++modelRequest_;
  for (auto& model : SoliderModel)
    if (Base::View* view = model.Get()) {
      // soldiercfg still describes the previous card here, and its Model is the name the views
      // were spawned under. Without it no pool can be named, so the object is destroyed.
      if (soldiercfg)
        RecycleView(view, soldiercfg->Model);
      else
        engine::Destroy(view->gameObject());
    }
  SoliderModel.clear();
}

void SoldierMerge::ShowModels() {
  soldiercfg = nullptr;
  if (!SoliderGirdData || SoliderGirdData->SoldierData.soldierId == 0) return;
  soldiercfg =
      EntityData_SoldierCfgMgr::Instance().GetDataByID(SoliderGirdData->SoldierData.soldierId);
  Manager::PoolManager* pools = Manager::PoolManager::Instance();
  if (!soldiercfg || !pools) return;
  // `n` is the number of persons, and it also picks the formation: 3 persons use entry 2 of the
  // list. Outside the list there is no formation, and the models are not placed.
  const int n = SoliderGirdData->GetSoldierLevelUpCfg(1);
  engine::Handle<engine::GameObject> form;
  if (TeamController* board = TeamController::Peek())
    if (n >= 1 && static_cast<std::size_t>(n) <= board->soldierFormList.size())
      form = board->soldierFormList[static_cast<std::size_t>(n - 1)];
  // The number is captured by value and compared on arrival. If request 4 is still loading when
  // another card raises modelRequest_ to 5, the views of request 4 go back to their pool.
  const int request = modelRequest_;
  const std::string model = soldiercfg->Model;
  const std::string level = "Lv" + std::to_string(SoliderGirdData->SoldierData.level);
  for (int p = 0; p < n; ++p) {
    pools->AsyncSpawn<int>(
        model, p,
        [self = engine::Handle<SoldierMerge>(this), request, model, form, level](
            Base::View* view, const int& person) {
          SoldierMerge* squad = self.Get();
          if (!squad || squad->modelRequest_ != request || !squad->soldierparent) {
            RecycleView(view, model);
            return;
          }
          squad->SoliderModel.emplace_back(view);
          if (auto* body = view->GetComponent<engine::Renderer>()) body->label = level;
          engine::Transform* t = view->transform();
          // The parent is set first because the slot's position and scale are local values, to be
          // applied relative to soldierparent. A person beyond the formation's last child keeps
          // the placement it has.
          t->SetParent(squad->soldierparent.Get(), false);
          if (const engine::GameObject* f = form.Get();
              f && person < f->transform()->childCount()) {
            const engine::Transform* slot = f->transform()->GetChild(person);
            t->SetLocalPosition(slot->localPosition());
            t->SetLocalScale(slot->localScale());
          }
          if (auto* unit = dynamic_cast<PlayerView*>(view))
            unit->ShowVehicle(!ShelfOn() && squad->ShowVehicle);
        });
  }
  // AsyncSpawn only queues, so one call after the loop starts the whole batch.
  pools->LoadAsync();
}

void SoldierMerge::ShowMoto() {
  const bool show = !ShelfOn() && ShowVehicle;
  for (auto& model : SoliderModel)
    if (auto* unit = dynamic_cast<PlayerView*>(model.Get())) unit->ShowVehicle(show);
}

void SoldierMerge::ShowShadow(bool isShow) {
  for (auto& model : SoliderModel)
    if (auto* unit = dynamic_cast<PlayerView*>(model.Get())) unit->ShowShadow(isShow);
}

// Counts only models that have arrived and still exist. While all persons are loading, the result
// is false with `num` at 0.
bool SoldierMerge::GetSoliderCount(int& num) const {
  num = 0;
  for (const auto& model : SoliderModel)
    if (model.Get()) ++num;
  return num > 0;
}

void SoldierMerge::LinkSoldierToBattle(int entityParentId, int carId) {
  Manager::GameManager* host = Manager::GameManager::Instance();
  if (!host || !SoliderGirdData || SoliderGirdData->SoldierData.soldierId == 0) return;
  // A squad showing its own vehicles gets car -1, meaning none. For carId 7 the result is 7 with
  // ShowVehicle off and -1 with it on.
  const int squadCar = carId == -1 || ShowVehicle ? -1 : carId;
  CfgData cfg;
  cfg.isHero = false;
  cfg.configID = SoliderGirdData->SoldierData.soldierId;
  cfg.Lv = SoliderGirdData->SoldierData.level;
  cfg.Star = 0;
  for (const auto& model : SoliderModel)
    if (Base::View* view = model.Get())
      host->LinkUnit(ViewRef(view), cfg, true, entityParentId, squadCar);
}

void SoldierMerge::OnBeginDragHandler() {
  TeamController::CurrentCard = nullptr;
  // Only a drag step over the bag sends the squad there: a tap must not reuse the last drag's.
  IsCard = false;
  TeamController* board = TeamController::Peek();
  if (!SoliderGirdData || !board) return;
  ShowShadow(false);
  const SoldierData& card = SoliderGirdData->SoldierData;
  // The id decides which tips appear: 9999 still gets the soldier tips, 10000 and above the hero
  // tips.
  if (card.soldierId < 10000)
    board->CreateSoldierMergeTips(card, SoliderGirdData->TeamId, SoliderGirdData->GridId, -1);
  else
    board->CreateHeroMergeTips();
  board->ShowHeroInfo(card.soldierId, card.level);
}

void SoldierMerge::OnDragCallback() {
  TeamController* board = TeamController::Peek();
  if (!board || !SoliderGirdData) return;
  const engine::Vector3 pos = transform()->position();
  // The result has three cases. True means over the bag: IsCard is set and the info panel is
  // hidden. False shows the panel and moves it along. An empty result moves the panel but leaves
  // its visibility alone.
  const std::optional<bool> over = HoverBag(SCard, SoliderGirdData->SoldierData, false, pos);
  IsCard = over.value_or(false);
  if (!IsCard) board->MoveHeroInfo(true, pos);
  if (over) board->ShowHeroInfo(!*over);
}

void SoldierMerge::OnEndDragHandler() {
  TeamController* board = TeamController::Peek();
  if (!board || !SoliderGirdData) return;
  if (IsCard) {
    // The target stays a default grid when there is no bag or no card under the pointer, so the
    // squad is then exchanged with an empty grid.
    GridData target;
    if (const ICardBag* bag = ICardBag::Get())
      if (auto card = bag->CardOf(TeamController::CurrentCard)) target.UpdateSoldierData(*card);
    board->ExchangeSoldierGrid(target, *SoliderGirdData, kBoardToBag);
  } else {
    board->DetectionMergKuang(transform()->position(), *SoliderGirdData, kBoardToBoard);
  }
  DestroyBagCardCopy(SCard);
  ShowShadow(true);
  board->DestroySoldierMergeTips();
  board->DestroyHeroMergeTips();
  board->CloseHeroInfo();
}

void SoldierMerge::OnDestroy() {
  // The persons go with the squad (whoever destroys it gives pooled views back first); those
  // still on their way go back to their pool on arrival.
  ++modelRequest_;
  SoliderModel.clear();
  DestroyBagCardCopy(SCard);
  BaseDragModel::OnDestroy();
}

}  // namespace game
