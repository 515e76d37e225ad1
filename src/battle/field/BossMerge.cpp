#include "battle/field/BossMerge.h"

#include <string>

#include "battle/field/ICardBag.h"
#include "battle/field/PoolManager.h"
#include "battle/field/TeamController.h"
#include "battle/field/UIHeroInfoLayer.h"
#include "config/ConfigRecords.h"
#include "engine/panels/UIManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "foundation/Follow3DObject.h"

namespace game {

BossMerge::BossMerge() { BindCallbacks(); }

BossMerge::BossMerge(const BossMerge& other) : Cloneable(other), modelParent(other.modelParent) {
  BindCallbacks();
}

void BossMerge::BindCallbacks() {
  beginDragCallback = [this] { OnBeginDrag(); };
  dragCallback = [this] { OnDrag(); };
  endDragCallback = [this] { OnEndDrag(); };
}

void BossMerge::InitHeroData(const SoldierData& hero, int team) {
  HeroData = hero;
  _teamId = team;
  if (engine::CapsuleCollider* c = capsule()) c->SetEnabled(hero.soldierId != 0);
  ShowModel();
}

void BossMerge::ShowModel() {
  HideSelf();
  // A model still on its way belongs to the hero shown until now: it goes back on arrival.
  const int request = ++modelRequest_;
  if (HeroData.soldierId == 0) {
    HeroInfo = nullptr;
    return;
  }
  HeroInfo = EntityData_HeroCfgMgr::Instance().GetDataByID(HeroData.soldierId);
  Manager::PoolManager* pools = Manager::PoolManager::Instance();
  if (!HeroInfo || !pools) return;
  const std::string model = HeroInfo->Model;
  pools->AsyncSpawn<int>(
      model, request,
      [self = engine::Handle<BossMerge>(this), model](Base::View* view, const int& req) {
        BossMerge* seat = self.Get();
        if (!seat || seat->modelRequest_ != req || !seat->modelParent) {
          if (Manager::PoolManager* p = Manager::PoolManager::Instance()) p->Recycle(view, model);
          return;
        }
        seat->Hero = view;
        // Its level under its name (the enemies' heroes come from the same pool, labelled).
        if (auto* body = view->GetComponent<engine::Renderer>())
          body->label = "Lv" + std::to_string(seat->HeroData.level);
        engine::Transform* t = view->transform();
        t->SetLocalScale(engine::Vector3::one());
        t->SetParent(seat->modelParent.Get(), false);
        t->SetLocalPosition(engine::Vector3{});
        if (seat->_teamId != -1) seat->ShowHpBar(seat->HeroData, nullptr);
      });
  pools->LoadAsync();
}

void BossMerge::ShowHpBar(const SoldierData& data, engine::Transform* enemyhero) {
  DestroyBar();
  engine::Transform* target = Hero ? transform() : enemyhero;
  UIHeroInfoLayer* layer = engine::UIManager::Get<UIHeroInfoLayer>();
  if (!layer) layer = engine::UIManager::Open<UIHeroInfoLayer>(engine::UILayer::Background);
  if (!layer) return;
  hpGo = layer->AddHeroInfoPanel(data, target);
  // An enemy's seat is given the enemy hero to follow.
  if (HpBar* bar = hpGo ? hpGo->GetComponent<HpBar>() : nullptr)
    bar->ShowSide(enemyhero != nullptr);
}

engine::GameObject* BossMerge::GetBossHpBar() const { return hpGo.Get(); }

void BossMerge::DestroyBar() {
  if (engine::GameObject* bar = hpGo.Get()) engine::Destroy(bar);
  hpGo.Reset();
}

void BossMerge::HideSelf() {
  DestroyBar();
  if (!HeroInfo || !Hero) return;
  if (Manager::PoolManager* pools = Manager::PoolManager::Instance())
    pools->Recycle(Hero.Get(), HeroInfo->Model);
  else
    engine::Destroy(Hero->gameObject());
  HeroInfo = nullptr;
  Hero.Reset();
}

void BossMerge::MergSuccess() { StartPos = transform()->position(); }

void BossMerge::SetBarOffset(engine::Vector3 offset) {
  if (engine::GameObject* bar = hpGo.Get())
    if (auto* follow = bar->GetComponent<Follow3DObject>()) follow->offset = offset;
}

void BossMerge::OnBeginDrag() {
  TeamController::CurrentCard = nullptr;
  // Only a drag step over the bag sends the hero there: a tap must not reuse the last drag's.
  IsCard = false;
  TeamController* board = TeamController::Peek();
  if (!board) return;
  board->ShowHeroInfo(HeroData.soldierId, 0);
  board->CreateHeroMergeTips();
  SetBarOffset(kBarDragOffset);
}

void BossMerge::OnDrag() {
  TeamController* board = TeamController::Peek();
  if (!board) return;
  const engine::Vector3 pos = transform()->position();
  board->MoveHeroInfo(false, pos);
  const std::optional<bool> over = HoverBag(SCard, HeroData, true, pos);
  IsCard = over.value_or(false);
  if (!over) return;
  board->ShowHeroInfo(!*over);
  if (engine::GameObject* bar = hpGo.Get()) bar->SetActive(!*over);
}

void BossMerge::OnEndDrag() {
  TeamController* board = TeamController::Peek();
  if (!board) return;
  SetBarOffset(kBarRestOffset);
  // The rules change the seat's card: they get copies.
  const SoldierData hero = HeroData;
  if (IsCard) {
    SoldierData target;
    if (const ICardBag* bag = ICardBag::Get())
      if (auto card = bag->CardOf(TeamController::CurrentCard)) target = *card;
    board->ExchangeHeroData(target, -1, hero, _teamId, kBoardToBag);
  } else {
    board->DetectionHeroMergKuang(transform()->position(), hero, _teamId, kBoardToBoard);
  }
  DestroyBagCardCopy(SCard);
  board->CloseHeroInfo();
  board->DestroyHeroMergeTips();
}

void BossMerge::OnDestroy() {
  // The model goes with the seat (whoever destroys it gives pooled views back first); one still
  // on its way goes back to its pool on arrival. The bar lies on the overlay: it goes now.
  ++modelRequest_;
  Hero.Reset();
  DestroyBar();
  DestroyBagCardCopy(SCard);
  BaseDragModel::OnDestroy();
}

}  // namespace game
