/*
 * Runs the lucky pick from the deal to the last take. OnInit closes the panel when the tier's
 * group cannot serve; otherwise InitializeView clones the hidden template card once per weighted
 * pick. Tapping a card ends in ChooseCardItem, which changes the game data first and then plays
 * the shrink, the flight and the landing. totalItem counts the takes left, and only at its
 * starting value kCards is a free pick or a refresh possible. Delayed callbacks test a handle to
 * the panel, because it may close while they wait.
 */
#include "ui/draw/UIDrawCardLucky.h"

#include <string>

#include "battle/field/TeamController.h"
#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "foundation/LogTap.h"
#include "foundation/NumberUtil.h"
#include "ui/battle/ScreenAnalytics.h"
#include "ui/draw/DrawCardParts.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr int kGemKind = 2;
constexpr float kTitleClip = 0.5f;
constexpr engine::Vector3 kDefaultEnd{-400.f, -800.f, 0.f};
// Passed for both the gem price and the advert, so the two ways to refresh carry the same reason.
constexpr const char* kRefreshReason = "draw_card_lucky_refresh";

}  // namespace

void UIDrawCardLucky::Register() {
  engine::UIManager::Register<UIDrawCardLucky>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIDrawCardLucky& p) {
        engine::Transform* r = root.transform();
        layout::AddMark("bg", r, {}, {1080, 1920})->SetColor(layout::kDimColor);
        engine::RectTransform* cards = layout::Node("PanelCards", r, {0.f, 100.f}, {1000, 500});
        p.PanelCards = cards;
        p.ItemLuckyCard = ItemLuckyCard::Build("ItemLuckyCard", cards);
        p.ItemLuckyCard->gameObject()->SetActive(false);

        engine::RectTransform* ui = layout::Node("PanelUI", r, {}, {1080, 1920});
        p.PanelUI = ui->gameObject();
        engine::RectTransform* title = layout::Node("ImgTitle", ui, {0.f, 600.f}, {800, 140});
        p.ImgTitle = title->gameObject()->AddComponent<engine::Animator>();
        p.ImgTitle->SetController(engine::RuntimeAnimatorController::Create(
            "UIDrawCardLucky_Title", {{"Show", kTitleClip, false, {}}}));
        p.TextSelect = layout::AddText("TextSelect", title, {}, {800, 100}, "", 48);
        engine::RectTransform* refresh =
            layout::Node("PanelRefresh", ui, {0.f, -500.f}, {800, 200});
        p.PanelRefresh = refresh->gameObject();
        p.BtnGem =
            layout::AddButton("BtnGem", refresh, {-180.f, 0.f}, {300.f, 110.f}, layout::kGoColor);
        layout::AddLabel(p.BtnGem.Get(), "UIDrawCardLucky/RefreshGem", "Refresh 400");
        p.BtnAd = layout::AddButton("BtnAd", refresh, {180.f, 0.f}, {300.f, 110.f});
        layout::AddLabel(p.BtnAd.Get(), "UIDrawCardLucky/RefreshAd", "Refresh (ad)");
        p.TextRefreshCount =
            layout::AddText("TextRefreshCount", refresh, {0.f, -90.f}, {300.f, 50.f}, "", 30);
        p.BtnClose = layout::AddButton("BtnClose", ui, {420.f, 760.f}, {120.f, 100.f});
        layout::AddLabel(p.BtnClose.Get(), "UIDrawCardLucky/Close", "X");

        engine::Image* ball = layout::AddMark("FlyBall", r, {}, {80, 80});
        ball->SetColor(layout::kFillColor);
        p.FlyBall = ball->gameObject();
      });
}

std::shared_ptr<engine::UIPanelData> UIDrawCardLucky::CreateDefaultData() const {
  return std::make_shared<UIDrawCardLuckyData>();
}

// Hands the caller its own vector, so InitializeView can erase dealt rows from it without touching
// the table.
std::optional<std::vector<const EntityData_DrawGroupCfg*>> UIDrawCardLucky::LuckyGroup() const {
  if (!_soldierDrawCfg) {
    WriteLog(LogKind::Error, "[UIDrawCardLucky] opened without its tier row");
    return std::nullopt;
  }
  // The row's LuckyPrice serves as the id of the draw group here, not as an amount to pay.
  std::vector<const EntityData_DrawGroupCfg*> group =
      GameDataMgr::GetDrawGroupByGroupID(_soldierDrawCfg->LuckyPrice);
  if (group.size() < static_cast<std::size_t>(kCards)) {
    WriteLog(LogKind::Error, "[UIDrawCardLucky] lucky group " +
                                 std::to_string(_soldierDrawCfg->LuckyPrice) +
                                 " of soldier-draw row " + std::to_string(_soldierDrawCfg->ID) +
                                 " has " + std::to_string(group.size()) + " rows, fewer than 3");
    return std::nullopt;
  }
  return group;
}

void UIDrawCardLucky::OnInit(engine::UIPanelData* data) {
  // Data of another type leaves the row null; LuckyGroup then returns nothing and the panel closes
  // below.
  if (auto* d = dynamic_cast<UIDrawCardLuckyData*>(data)) _soldierDrawCfg = d->soldierDrawCfg;
  EventListenerManager::Instance().AddEventListener(ListenerType::OnTopLayerChangeTo, this,
                                                    [this] { CloseSelf(); });
  // The listener above captures a bare this, so it has to be removed, by the same owner key, when
  // the panel closes.
  AddCloseCleanup([this] { EventListenerManager::Instance().RemoveEventListener(this); });
  UIHelp::OnBtnClick(BtnGem.Get(), [this] { OnRefreshByGem(); });
  UIHelp::OnBtnClick(BtnAd.Get(), [this] { OnRefreshByAd(); });
  UIHelp::OnBtnClick(BtnClose.Get(), [this] { CloseSelf(); });
  // Nothing is dealt (and nothing can be spent) from a group that cannot deal three cards.
  if (!LuckyGroup()) {
    CloseSelf();
    return;
  }
  InitializeView();
}

// Board dragging is off while the panel is shown; OnClose turns it on again, so the two calls
// belong together.
void UIDrawCardLucky::OnShow() { draw::SetBoardDrag(false); }

void UIDrawCardLucky::OnClose() { draw::SetBoardDrag(true); }

// Builds a weight list parallel to `group` and draws one row with it. The result is null when the
// draw yields nothing, and InitializeView then stops dealing.
const EntityData_DrawGroupCfg* UIDrawCardLucky::GetCardByGroup(
    const std::vector<const EntityData_DrawGroupCfg*>& group) {
  std::vector<std::int32_t> weights;
  for (const auto* row : group) weights.push_back(row->Weight);
  return NumberUtil::GetObjectByWeight(weights, group).value_or(nullptr);
}

// Runs for the first deal and again from Refresh. It appends to itemLuckyCards, so the list must
// be empty on entry.
void UIDrawCardLucky::InitializeView() {
  std::optional<std::vector<const EntityData_DrawGroupCfg*>> group = LuckyGroup();
  if (!group || !ItemLuckyCard || !PanelCards) return;
  for (int i = 0; i < kCards; ++i) {
    const EntityData_DrawGroupCfg* row = GetCardByGroup(*group);
    if (!row) break;
    engine::GameObject* copy =
        engine::Instantiate(ItemLuckyCard->gameObject(), PanelCards.Get()).Get();
    auto* card = copy ? copy->GetComponent<game::ItemLuckyCard>() : nullptr;
    if (!card) break;
    copy->transform()->SetLocalPosition({});
    copy->transform()->SetLocalRotation(engine::Quaternion::identity());
    copy->transform()->SetLocalScale({1.f, 1.f, 1.f});
    copy->SetActive(false);
    // Refresh destroys the dealt cards, so the callbacks keep a handle and test it rather than
    // hold the raw pointer.
    const engine::Handle<game::ItemLuckyCard> handle(card);
    const std::int32_t soldierId = row->CardID;
    card->OnInit(*row, [this, handle, soldierId](bool isFree) {
      if (handle) ChooseCardItem(handle.Get(), soldierId, isFree);
    });
    // A tap on the card itself asks for the free pick; ShowBuyView turns this button off once the
    // first card has landed.
    UIHelp::OnBtnClick(card->button.Get(), [this, handle, soldierId] {
      if (handle) ChooseCardItem(handle.Get(), soldierId, true);
    });
    itemLuckyCards.push_back(handle);
    // The cards come in one after another from left to right: delays of 0, 0.2 and 0.4 seconds,
    // with targets at x = -316, 0 and 316.
    card->ShowCardAnim(static_cast<float>(i) * kDealStep,
                       luckyCardThirdPos[static_cast<std::size_t>(i)]);
    // Three different rows, whatever their weights.
    std::erase(*group, row);
  }
  if (PanelUI) PanelUI->SetActive(false);
  ShowUIAnim(kTitleDelay);
  if (PanelRefresh) {
    // The stage must be past the configured one: with a setting of 10, stage 10 offers no refresh
    // and stage 11 does.
    const bool offered =
        GameDataMgr::Instance().PlayerData().Stage() >
        static_cast<std::int32_t>(ConstantTable::Num(ConstKey::Lucky_Refreshstage));
    PanelRefresh->SetActive(offered);
    if (offered && TextRefreshCount)
      TextRefreshCount->SetText(std::to_string(refreshCount) + "/" + std::to_string(kRefreshes));
  }
  if (TextSelect)
    TextSelect->SetText(engine::LocalizationManager::GetTranslation("UIDrawCardLucky/Select"));
  if (FlyBall) FlyBall->SetActive(false);
}

// PanelUI holds the title, the refresh panel and the close button, so all of them stay hidden
// until the delay has passed.
void UIDrawCardLucky::ShowUIAnim(float delayTime) {
  if (PanelUI) PanelUI->SetActive(false);
  const engine::Handle<UIDrawCardLucky> self(this);
  layout::RunAfter(gameObject(), delayTime, [self] {
    if (!self) return;
    if (self->ImgTitle) self->ImgTitle->Restart();
    if (self->TextSelect)
      self->TextSelect->SetText(
          engine::LocalizationManager::GetTranslation("UIDrawCardLucky/Purchase"));
    if (self->PanelUI) self->PanelUI->SetActive(true);
  });
}

// Switches together what guards a take: `taking`, which ChooseCardItem and CanRefresh test, the
// flag on each card, and the two refresh buttons. ChooseCardItem locks before the grant and
// unlocks after the landing.
void UIDrawCardLucky::Lock(bool on) {
  taking = on;
  for (const auto& card : itemLuckyCards)
    if (card) card->locked = on;
  for (engine::Button* b : {BtnGem.Get(), BtnAd.Get()})
    if (b) b->SetInteractable(!on);
}

void UIDrawCardLucky::ChooseCardItem(game::ItemLuckyCard* card, std::int32_t soldierId,
                                     bool isFree) {
  // One take at a time: a second tap neither takes another card nor spends again.
  if (taking || !card || !_soldierDrawCfg) return;
  // A free pick is offered only before the first take.
  if (isFree && totalItem < kCards) return;
  // Locked for the whole take, 0.2 seconds of shrinking plus 0.5 of flight, because tmpGrid and
  // orgPos hold the values of one take only.
  Lock(true);
  {
    GameDataMgr& data = GameDataMgr::Instance();
    // The scope ends with this block, so the grant and the spent points form one save action that
    // does not wait for the animation.
    GameDataMgr::SaveScope action;
    // Looked up before the grant, which may fill the grid; tmpGrid then tells PlayJump where the
    // card goes.
    data.TryGetEmptyGridData(tmpGrid);
    // Granted at the level that the card shows.
    data.GetASoldierById(soldierId, card->_level);
    if (isFree) {
      LogScreenEvent("luckyTimeSelectFree", {{"soldier", std::to_string(soldierId)}});
      PlayerDataInfo& player = data.PlayerData();
      // One full bar is subtracted instead of setting zero, so a surplus is kept: 130 points with
      // a maximum of 100 leave 30.
      player.SetLuckyPoint(player.LuckyPoint() - _soldierDrawCfg->MaxLuckyPoint);
    }
  }
  // Kept as the start point of the flight that PlayJump begins once the card has shrunk.
  orgPos = card->transform()->position();
  if (FlyBall) FlyBall->SetActive(true);
  const engine::Handle<game::ItemLuckyCard> taken(card);
  engine::DOScale(card->transform(), 0.f, smallTime).SetLink(taken);
  const engine::Handle<UIDrawCardLucky> self(this);
  layout::RunAfter(gameObject(), smallTime, [self, taken] {
    if (!self) return;
    self->PlayJump([self, taken] {
      if (!self) return;
      // Must precede ShowBuyView, which counts the cards still active: two after the first take,
      // one after the second.
      if (taken) taken->gameObject()->SetActive(false);
      self->ShowBuyView();
      self->Lock(false);
      // Goes 3, 2, 1, 0 over the takes, so the third one closes the panel; before that the title
      // is shown again for the next purchase.
      if (--self->totalItem <= 0)
        self->CloseSelf();
      else
        self->ShowUIAnim(0.f);
    });
  });
}

// Starts the flight, then waits junpTime before it hides the ball, has the board create the star
// and runs `complete`. tmpGrid is read again at the landing, so it must not change during the
// flight; the `taking` lock sees to that.
void UIDrawCardLucky::PlayJump(std::function<void()> complete) {
  draw::FlyToGrid(transform(), FlyBall, orgPos, tmpGrid, kDefaultEnd);
  const engine::Handle<UIDrawCardLucky> self(this);
  layout::RunAfter(gameObject(), junpTime, [self, complete = std::move(complete)] {
    if (!self) return;
    if (self->FlyBall) self->FlyBall->SetActive(false);
    // Without a board the star is skipped, but `complete` still runs and ends the take.
    if (TeamController* board = TeamController::Peek())
      board->CreateStar(self->tmpGrid, false, nullptr, nullptr);
    if (complete) complete();
  });
}

// Regroups the cards left: two move to x = -158 and 158, a single one to the centre. With none
// left there are no targets and nothing moves.
void UIDrawCardLucky::ShowBuyView() {
  std::vector<engine::Vector3> targets;
  int shown = 0;
  for (const auto& card : itemLuckyCards)
    if (card && card->gameObject()->activeSelf()) ++shown;
  if (shown == 2) targets.assign(luckyCardSecPos.begin(), luckyCardSecPos.end());
  if (shown == 1) targets.push_back({});
  std::size_t next = 0;
  for (const auto& card : itemLuckyCards) {
    if (!card) continue;
    if (card->button) card->button->SetInteractable(false);
    card->ShowButtonGem();
    // `next` advances for active cards only, so the slots are filled without a gap: with the
    // middle card taken, the first goes to -158 and the third to 158.
    if (card->gameObject()->activeSelf() && next < targets.size())
      engine::DOLocalMove(card->transform(), targets[next++], kRegroupTime)
          .SetLink(engine::Handle<engine::GameObject>(card->gameObject()));
  }
  if (PanelRefresh) PanelRefresh->SetActive(false);
  if (BtnClose) BtnClose->gameObject()->SetActive(true);
}

// LuckyGroup is tested last because it copies the group and logs an error when it fails; the cheap
// tests come first.
bool UIDrawCardLucky::CanRefresh() const {
  return refreshCount > 0 && !taking && totalItem == kCards && LuckyGroup().has_value();
}

// The callers check CanRefresh first. The count drops before the deal because InitializeView
// prints it: the first refresh shows 4/5. The list is cleared so that Lock and ShowBuyView see
// only the new cards.
void UIDrawCardLucky::Refresh() {
  --refreshCount;
  for (const auto& card : itemLuckyCards)
    if (card) engine::Destroy(card->gameObject());
  itemLuckyCards.clear();
  InitializeView();
}

void UIDrawCardLucky::OnRefreshByGem() {
  if (!CanRefresh()) return;
  const engine::Handle<UIDrawCardLucky> self(this);
  UIHelp::CostGem(kRefreshPrice, kRefreshReason, [self](bool ok) {
    if (!self) return;
    if (ok) {
      self->Refresh();
      return;
    }
    // Only the missing part is asked for: with 150 gems the request is for 250.
    const std::int64_t gems = GameDataMgr::Instance().ItemListData().GetGemNum();
    draw::AskMissing(kRefreshPrice - gems, kGemKind, [self] {
      if (self) self->CloseSelf();
    });
  });
}

// Checked before the advert starts, so that none is played when no refresh could follow.
void UIDrawCardLucky::OnRefreshByAd() {
  if (!CanRefresh()) return;
  const engine::Handle<UIDrawCardLucky> self(this);
  UIHelp::WatchVideo(kRefreshReason, [self](bool ok) {
    // A take started while the advert played keeps the cards dealt.
    if (ok && self && self->CanRefresh()) self->Refresh();
  });
}

}  // namespace game
