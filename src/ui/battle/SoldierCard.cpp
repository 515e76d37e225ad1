/*
 * Shows one unit of the bag as a card and turns pointer input on it into a tap, a list scroll or a
 * lift. UpdateContentById stores the unit and its bag index. A press starts a timer; once Update
 * has counted past canDragTime, Lift makes a flying copy (SCard) and a board model (SModel or
 * HModel). MoveCopy shows one of the two, OnEndDrag drops the unit, and EndPressedMothed clears
 * up. dragHandle marks a press that was lifted or became a scroll, isDrag a drag of a lifted card,
 * iscard a copy still over the bag.
 */
#include "ui/battle/SoldierCard.h"

#include <cmath>
#include <optional>
#include <string>

#include "battle/field/BoardRules.h"
#include "battle/field/BossMerge.h"
#include "battle/field/ICardBag.h"
#include "battle/field/SoldierMerge.h"
#include "battle/field/TeamController.h"
#include "config/ConfigRecords.h"
#include "data/BagData.h"
#include "data/GameDataMgr.h"
#include "data/PlatformData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/res/ResLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/EventMgr.h"
#include "foundation/LogTap.h"
#include "foundation/RectTransformExtensions.h"
#include "platform/NativeSupport.h"
#include "ui/battle/UILayout.h"

namespace game {

namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.f};
constexpr engine::Vector2 kCardSize{200.f, 240.f};

void Raise(const char* name) { EventMgr::Instance().Trigger(name); }

// Where the pointer's ray from the main camera reaches the height y; none without a camera or
// for a ray that never gets there.
std::optional<engine::Vector3> PointerAtHeight(engine::Vector2 screen, float y) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return std::nullopt;
  const engine::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0.f});
  // A ray almost level with the plane would divide by nearly zero. Otherwise d is the distance
  // along the ray: from height 10 with direction.y -0.5, height 0 is reached at (0 - 10) / -0.5 =
  // 20. A negative d lies behind the ray's origin.
  if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
  const float d = (y - ray.origin.y) / ray.direction.y;
  if (d < 0.f) return std::nullopt;
  return ray.GetPoint(d);
}

// The card still lies at index of the list.
bool CardAt(const std::vector<SoldierData>& list, int index, const SoldierData& card) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() &&
         list[static_cast<std::size_t>(index)] == card;
}

}  // namespace

SoldierCard::SoldierCard() : mResLoader(engine::ResLoader::Allocate()) {
  SetComponentName(kComponentName);
}

// A copy shows the same card but starts idle, with a loader of its own.
SoldierCard::SoldierCard(const SoldierCard& other)
    : Cloneable(other),
      img_head(other.img_head),
      img_border(other.img_border),
      pnl_star(other.pnl_star),
      pnl_level(other.pnl_level),
      txt_level(other.txt_level),
      img_levelup(other.img_levelup),
      spriteList(other.spriteList),
      HeChengPrefab(other.HeChengPrefab),
      canDragTime(other.canDragTime),
      cardposoffer(other.cardposoffer),
      soldierdata(other.soldierdata),
      _bagDataIndex(other._bagDataIndex),
      mResLoader(engine::ResLoader::Allocate()) {}

SoldierCard::~SoldierCard() = default;

engine::GameObject* SoldierCard::BuildTemplate(engine::Transform* parent) {
  // The root image takes the pointer for the whole card.
  engine::Image* root = layout::AddImage("pnl_go", parent, {}, kCardSize);
  root->SetColor(layout::kButtonColor);
  engine::GameObject* go = root->gameObject();
  engine::Transform* t = go->transform();
  auto* card = go->AddComponent<SoldierCard>();
  card->img_border = layout::AddImage("img_border", t, {}, kCardSize);
  card->img_head = layout::AddImage("img_head", t, {0.f, 10.f}, {128.f, 128.f});
  engine::RectTransform* stars = layout::Node("pnl_star", t, {0.f, -90.f}, {150.f, 40.f});
  for (int i = 0; i < kStarCount; ++i)
    layout::AddImage("star" + std::to_string(i + 1), stars,
                     {-50.f + 50.f * static_cast<float>(i), 0.f}, {40.f, 40.f})
        ->SetColor(layout::kFillColor);
  card->pnl_star = stars->gameObject();
  engine::RectTransform* level = layout::Node("pnl_level", t, {0.f, -90.f}, {150.f, 40.f});
  // The level on a strip of its own, readable over any frame.
  auto* strip = level->gameObject()->AddComponent<engine::Image>();
  strip->SetColor(layout::kStripColor);
  strip->raycastTarget = false;
  card->txt_level = layout::AddText("txt_level", level, {}, {150.f, 40.f}, "", 30);
  card->pnl_level = level->gameObject();
  engine::Image* levelUp = layout::AddImage("img_levelup", t, {75.f, 95.f}, {40.f, 40.f});
  levelUp->SetColor(layout::kGoColor);
  card->img_levelup = levelUp->gameObject();
  card->img_levelup->SetActive(false);
  card->HeChengPrefab = layout::Node("HeChengPrefab", t, {}, kCardSize)->gameObject();
  card->HeChengPrefab->SetActive(false);
  // The quality frames, from common to legendary.
  for (int q = 1; q <= kQualityCount; ++q)
    card->spriteList.push_back(
        card->mResLoader->LoadSprite("card_frame" + std::to_string(q)).value_or(engine::Sprite{}));
  go->SetActive(false);
  return go;
}

void SoldierCard::Awake() { SetHeChengPrefab(false); }

// ---- fill ----

void SoldierCard::UpdateContentById(int bagIndex, const SoldierData& data, bool IsCard,
                                    bool showLevelUp, bool effect) {
  // Id 0 means an empty slot: the card is hidden and keeps its former unit and index. Filling a
  // card does not activate it again.
  if (data.soldierId == 0) {
    gameObject()->SetActive(false);
    return;
  }
  soldierdata = data;
  _bagDataIndex = bagIndex;

  std::int32_t quality = 0;
  std::string head;
  int display = 0;
  if (IsHeroId(data.soldierId)) {
    if (const auto* row = EntityData_HeroCfgMgr::Instance().GetDataByID(data.soldierId)) {
      quality = row->Quality;
      head = row->HeadIcon;
    }
    // A hero's star level counts from 0, so star level 0 shows one star; a soldier's level is
    // shown as it is.
    display = data.starLevel + 1;
  } else {
    if (const auto* row = EntityData_SoldierCfgMgr::Instance().GetDataByID(data.soldierId)) {
      quality = row->Quality;
      head = row->HeadIcon;
    }
    display = data.level;
  }
  if (head.empty())
    WriteLog(LogKind::Error, "[SoldierCard] no table row for " + std::to_string(data.soldierId));

  if (img_border) {
    // A quality without a frame shows none.
    if (quality >= 1 && static_cast<std::size_t>(quality) <= spriteList.size()) {
      img_border->SetSprite(spriteList[static_cast<std::size_t>(quality - 1)]);
    } else {
      img_border->SetSprite(engine::Sprite{});
      WriteLog(LogKind::Warning, "[SoldierCard] no frame for quality " + std::to_string(quality));
    }
  }
  if (img_head) {
    img_head->SetSprite(head.empty() ? std::nullopt : mResLoader->LoadSprite(head));
    img_head->SetNativeSize();
  }

  // Small values are drawn as stars, larger ones as a number. If kStarCount is 3, a level of 2
  // lights two stars, and a level of 4 hides the row and writes "4".
  const bool stars = display <= kStarCount;
  if (pnl_star) {
    pnl_star->SetActive(stars);
    engine::Transform* row = pnl_star->transform();
    for (int i = 0; i < row->childCount(); ++i)
      row->GetChild(i)->gameObject()->SetActive(i < display);
  }
  if (pnl_level) pnl_level->SetActive(!stars);
  if (!stars && txt_level) txt_level->SetText(std::to_string(display));

  if (showLevelUp && img_levelup) {
    GameDataMgr& mgr = GameDataMgr::Instance();
    const auto board = mgr.GetCanMergeBySoldierId(data);
    const auto bag = mgr.GetCanBagMergeBySoldierId(data);
    // The side the unit lies on needs at least two merge candidates, the other side one. A bag
    // card with one candidate in the bag and none on the board gets no arrow; a single one on the
    // board is enough.
    const bool arrow = IsCard ? !board.empty() || bag.size() > 1 : board.size() > 1 || !bag.empty();
    img_levelup->SetActive(arrow);
  }
  SetHeChengPrefab(effect);
}

void SoldierCard::SetHeChengPrefab(bool state) {
  if (HeChengPrefab) HeChengPrefab->SetActive(state);
}

// Lights the merge mark on a card with the given id and level, unless it is the card at the given
// index. For id 5, level 2, index 4, a matching card at index 7 lights up and the one at index 4
// does not.
void SoldierCard::SetHeChengPrefab(int id, int level, int index) {
  SetHeChengPrefab(id == soldierdata.soldierId && level == soldierdata.level &&
                   index != _bagDataIndex);
}

// The destruction takes this component with it, so nothing may use the card after this call. The
// loader is released first and is null from then on.
void SoldierCard::Dispose() {
  mResLoader.reset();
  engine::DestroyImmediate(gameObject());
}

void SoldierCard::SetHeadGrey(bool grey) {
  if (img_head) img_head->SetColor(grey ? kGrey : engine::Color::white());
}

// ---- press, lift and tap ----

void SoldierCard::OnPointerDown(engine::PointerEventData& eventData) {
  isDrag = false;
  // Lift runs later from Update, without an event of its own, so the press event is kept by
  // address. It is not owned and has to stay alive while the press lasts.
  eventData1 = &eventData;
  timeDeltaTime = 0.f;
  isPointerDown = true;
  dragHandle = false;
}

void SoldierCard::Update() {
  if (!isPointerDown) return;
  timeDeltaTime += engine::Time::deltaTime();
  if (timeDeltaTime > canDragTime) Lift();
}

engine::Vector3 SoldierCard::GuiPos(engine::Vector2 screen) const {
  return RectTransformExtensions::WorldToGuiPos({screen.x, screen.y, 0.f}, nullptr);
}

void SoldierCard::Lift() {
  // Clears a copy, model or tips left from an earlier lift before new ones replace the handles. It
  // also ungreys the head, and the head is greyed again after CopyBagCard, so the copy is taken
  // from a normally coloured card.
  EndPressedMothed(true);
  ICardBag* bag = ICardBag::Get();
  TeamController* board = TeamController::Peek();
  const engine::Vector2 pointer = eventData1 ? eventData1->position : engine::Vector2{};
  if (bag) {
    SCard = CopyBagCard(gameObject(), bag->Panel());
    if (auto* rt = RectTransformExtensions::RectTf(SCard ? SCard->transform() : nullptr)) {
      rt->SetPivot({0.5f, 0.5f});
      rt->SetLocalPosition(GuiPos(pointer));
    }
  }
  SetHeadGrey(true);
  // Until MoveCopy has seen a position above the bag area, a drop counts as a drop inside the bag.
  iscard = true;
  gridData_ = GridData(soldierdata);
  if (board) {
    // Without a point under the pointer the model starts one step above the origin; the first
    // MoveCopy over the board that finds a point moves it.
    if (!IsHero()) {
      const engine::Vector3 at =
          PointerAtHeight(pointer, kSoldierHoldHeight).value_or(engine::Vector3{});
      SModel = board->TryCreateSoliderById(gridData_, at + engine::Vector3::up());
      if (SModel) SModel->ShowShadow(false);
      board->CreateSoldierMergeTips(soldierdata, -1, -1, -1);
    } else {
      const engine::Vector3 at =
          PointerAtHeight(pointer, kHeroHoldHeight).value_or(engine::Vector3{});
      HModel = board->TryCreateHeroById(gridData_, at + engine::Vector3::up());
      board->CreateHeroMergeTips();
    }
  }
  SetHeChengPrefab(false);
  timeDeltaTime = 0.f;
  // Stops the timer, so one press lifts once. dragHandle then lets OnBeginDrag take the drag and
  // keeps OnPointerClick from placing the unit.
  isPointerDown = false;
  dragHandle = true;
  NativeSupport::Instance().vibrate("20");
}

// Runs at the start of a lift as well as at its end, so it must cope with nothing being lifted.
void SoldierCard::EndPressedMothed(bool withSound) {
  SetHeadGrey(false);
  // Read before the copy is destroyed, as the merge tips are removed just when a lift had made a
  // copy.
  const bool hadCopy = static_cast<bool>(SCard);
  DestroyBagCardCopy(SCard);
  TeamController::RecycleDragCopy(SModel.Get());
  SModel.Reset();
  TeamController::RecycleDragCopy(HModel.Get());
  HModel.Reset();
  if (withSound) engine::AudioManager::PlaySound("in_barracks");
  TeamController* board = TeamController::Peek();
  if (!board) return;
  if (hadCopy) {
    board->DestroySoldierMergeTips();
    board->DestroyHeroMergeTips();
  }
  board->CloseHeroInfo();
}

void SoldierCard::OnPointerUp(engine::PointerEventData&) {
  isPointerDown = false;
  // During a drag the copy and model have to outlive the release, because OnEndDrag reads the
  // model's position for the drop.
  if (!isDrag) EndPressedMothed(false);
}

void SoldierCard::OnPointerClick(engine::PointerEventData&) {
  if (dragHandle) return;
  timeDeltaTime = 0.f;
  isPointerDown = false;
  TeamController* board = TeamController::Peek();
  if (!board) return;
  {
    // The unit leaves the bag and takes its place on the board in one write.
    GameDataMgr::SaveScope action;
    BagData& bag = GameDataMgr::Instance().BagData();
    // A card the bag no longer holds at its index (a stale cell) places nothing.
    std::vector<SoldierData>& list = IsHero() ? bag.HeroList : bag.SoldierList;
    const bool held = CardAt(list, _bagDataIndex, soldierdata);
    // `held` is tested first, so a stale card does not reach the board. The unit leaves the list
    // after the board has accepted it; a refusal keeps it in the bag.
    const bool placed = held && (IsHero() ? board->TryBattleHero(soldierdata)
                                          : board->TryBattleSolider(soldierdata));
    if (placed) {
      list.erase(list.begin() + _bagDataIndex);
      Raise(IsHero() ? "OnUpdateHeroCard" : "OnUpdateSoldierCard");
      Raise("DeleteEffect");
    }
    engine::AudioManager::PlaySound(IsHero() ? "capo_on_car" : "soldier_on_car");
    EndPressedMothed(true);
    if (placed) GameDataMgr::Instance().PlatformData().SaveData();
  }
  Raise("OnUpdateBattlePower");
  Raise("OnUpdateArmyNum");
}

// ---- drag ----

engine::ScrollRect* SoldierCard::ListScroll() const {
  engine::Transform* t = transform();
  // The ScrollRect is expected on the third ancestor. If the cell is nested differently the result
  // can be null, and the callers then skip scrolling.
  for (int i = 0; i < 3 && t; ++i) t = t->parent();
  return t ? t->gameObject()->GetComponent<engine::ScrollRect>() : nullptr;
}

void SoldierCard::OnBeginDrag(engine::PointerEventData& eventData) {
  if (dragHandle || SCard) {
    isDrag = true;
    if (TeamController* board = TeamController::Peek())
      board->ShowHeroInfo(soldierdata.soldierId, soldierdata.level);
    SetHeChengPrefab(false);
    TeamController::CurrentCard = nullptr;
    return;
  }
  // Not lifted yet: the drag scrolls the list, and the card never lifts in this press.
  if (engine::ScrollRect* scroll = ListScroll()) {
    scroll->OnInitializePotentialDrag(eventData);
    scroll->OnBeginDrag(eventData);
  }
  // dragHandle is set although nothing was lifted, so that a click at the end of a scroll places
  // nothing.
  isPointerDown = false;
  dragHandle = true;
}

void SoldierCard::OnDrag(engine::PointerEventData& eventData) {
  if (!isDrag && !SCard) {
    if (engine::ScrollRect* scroll = ListScroll()) scroll->OnDrag(eventData);
    return;
  }
  MoveCopy(eventData);
}

void SoldierCard::MoveCopy(engine::PointerEventData& e) {
  ICardBag* bag = ICardBag::Get();
  TeamController* board = TeamController::Peek();
  if (!SCard || !bag) return;
  const bool hero = IsHero();
  engine::MonoBehaviour* model = hero ? static_cast<engine::MonoBehaviour*>(HModel.Get())
                                      : static_cast<engine::MonoBehaviour*>(SModel.Get());
  // A soldier's copy rides a little above the pointer.
  engine::Vector3 gui = GuiPos(e.position);
  if (!hero) gui.y += cardposoffer;
  SCard->transform()->SetLocalPosition(gui);
  // The copy's position decides, and a soldier's includes cardposoffer. With AreaTop at 400 and an
  // offset of 100, a soldier turns into the board model once the pointer is above 300, a hero
  // above 400.
  if (SCard->transform()->localPosition().y <= bag->AreaTop()) {
    iscard = true;
    if (model) model->gameObject()->SetActive(false);
    SCard->SetActive(true);
    if (board) board->ShowHeroInfo(false);
    return;
  }
  iscard = false;
  SCard->SetActive(false);
  if (!model || !board) return;
  const float height = hero ? kHeroHoldHeight : kSoldierHoldHeight;
  const std::optional<engine::Vector3> w = PointerAtHeight(e.position, height);
  if (!w) return;
  // The model stands back from the pointer along its facing; a soldier's forward again.
  engine::Transform* t = model->transform();
  const engine::Vector3 facing = t->forward().normalized();
  const engine::Vector3 ahead = hero ? engine::Vector3{} : engine::Vector3::forward();
  // For a soldier facing along forward the two steps cancel out and it stands right at the point;
  // a hero stands one unit back along its facing.
  t->SetPosition(engine::Vector3{w->x, height, w->z} - facing + ahead);
  model->gameObject()->SetActive(true);
  board->ShowHeroInfo(true);
  // Adding facing - ahead undoes the shift, so a soldier's info sits at the pointer's point, while
  // a hero's follows the model.
  board->MoveHeroInfo(!hero, hero ? t->position() : t->position() + facing - ahead);
}

void SoldierCard::DropSoldier(engine::PointerEventData& e) {
  TeamController* board = TeamController::Peek();
  if (!board) return;
  if (!iscard) {
    if (SModel) board->DetectionMergKuang(SModel->transform()->position(), gridData_, kBagToBoard);
    return;
  }
  engine::GameObject* under = e.pointerCurrentRaycast.gameObject.Get();
  SoldierCard* other = under ? under->GetComponentInParent<SoldierCard>() : nullptr;
  // Dropping the card on itself changes nothing. The index is compared too because a clone keeps
  // _bagDataIndex, so a copy of this card under the pointer does not pass as another one.
  if (!other || other == this || other->BagDataIndex() == _bagDataIndex) return;
  GridData target(other->GetSoldierData());
  board->ExchangeSoldierGrid(target, gridData_, kBagToBag);
}

void SoldierCard::OnEndDrag(engine::PointerEventData& eventData) {
  if (!isDrag) {
    if (engine::ScrollRect* scroll = ListScroll()) scroll->OnEndDrag(eventData);
    return;
  }
  isDrag = false;
  // The drop comes before EndPressedMothed, which recycles the model whose position is read here.
  // A hero let go over the bag is not exchanged with another card; its lift just ends.
  if (!IsHero()) {
    DropSoldier(eventData);
  } else if (!iscard && HModel) {
    if (TeamController* board = TeamController::Peek())
      board->DetectionHeroMergKuang(HModel->transform()->position(), soldierdata, -1, kBagToBoard);
  }
  EndPressedMothed(true);
}

void SoldierCard::OnPointerEnter(engine::PointerEventData&) { TeamController::CurrentCard = this; }

void SoldierCard::OnPointerExit(engine::PointerEventData& eventData) {
  if (TeamController::CurrentCard == this) TeamController::CurrentCard = nullptr;
  // Lifted but not yet dragged: naming this card as the drag target keeps the coming drag on it
  // after the pointer has left.
  if (SCard && !isDrag) eventData.pointerDrag = engine::Handle<engine::GameObject>(gameObject());
}

void SoldierCard::OnDestroy() {
  // The shared pointer would dangle if it still named this card.
  if (TeamController::CurrentCard == this) TeamController::CurrentCard = nullptr;
  // A card that goes while lifted takes its copy and model with it.
  if (SCard || SModel || HModel) EndPressedMothed(false);
  eventData1 = nullptr;
}

}  // namespace game
