#pragma once
// One draw slot of the tavern, bound to a pool row: the gem slot (single and ten draws, the
// free first hero, the pity counter and a hero at least every tenth card) or the cash slot
// (three and thirty cards). A batch spends, draws and grants the cards, honour, player
// experience, tavern experience and quest progress in one write, sends its analytics event and
// opens its result screen.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/CardResult.h"
#include "data/UIHelp.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/draw/ItemSlotTip.h"

namespace game {

struct EntityData_PoolCfg;

class ItemDrawSlot : public engine::UIItemBase {
 public:
  // The pool and prices of a slot without a pool row.
  static constexpr std::int32_t kDefaultPoolId = 101;
  static constexpr std::int32_t kDefaultCost = 250;
  static constexpr std::int32_t kDefaultTenCost = 2250;
  // Gem cards since the last hero from which the next one is a hero.
  static constexpr std::int32_t kHeroEvery = 10;
  // Missing-currency kinds of the prompt.
  static constexpr int kGemKind = 2;
  static constexpr int kCashKind = 3;

  // Batches: gem 1 and 10 cards, cash 3 and 30.
  enum class Batch { GemOne, CashOne, GemTen, CashTen };

  engine::Handle<engine::Button> BtnOne;
  engine::Handle<engine::Button> BtnTen;
  engine::Handle<engine::Button> BtnTip;
  engine::Handle<engine::Text> TextPriceOne;
  engine::Handle<engine::Text> TextPriceTen;
  engine::Handle<engine::Text> OneBuyTips;
  engine::Handle<engine::Image> HeroIcon;
  engine::Handle<game::ItemSlotTip> ItemSlotTip;

  bool isHeroPool = false;
  const EntityData_PoolCfg* _cfg = nullptr;
  std::vector<UIHelp::RewardWeight> _groupList;
  std::vector<UIHelp::RewardWeight> _heroGroupList;
  std::map<std::int32_t, bool> _groupTypeDic;  // never cleared: the first row seen decides
  std::vector<UIHelp::RewardWeight> _cardList;
  std::vector<CardResult> _cardResults;  // the cards of the last multi draw
  TipDataArray _tipSoldierData;
  TipDataArray _tipHeroData;
  std::vector<std::int32_t> heroGuaranteeList;  // never cleared
  std::int32_t _cost = 0;
  std::int32_t _tenCost = 0;
  std::int32_t _exp = 1;

  // Builds the slot's controls (and its odds tip) on `go`; the buttons are bound.
  static ItemDrawSlot* Build(engine::GameObject& go, const std::string& title);

  // Binds the slot to a pool row (null: pool 101 at 250 and 2250); `isDefault` makes it the
  // gem slot.
  void SetData(const EntityData_PoolCfg* cfg, bool isDefault);

  void OnOneClick();
  void OnTenClick();
  void ShowTip();
  void HideTip();

  // Draws and grants one card of the pool; nothing (with an error, nothing counted) when the
  // pool cannot give one.
  std::optional<CardResult> OpenAChest();

  // The batch routines, given the result of the spend: false opens the missing-currency
  // prompt; true draws the batch and opens its result screen.
  void OpenHeroOneChest(bool success);
  void OpenOneChest(bool success);
  void OpenHeroTenChest(bool success);
  void OpenTenChest(bool success);

  // Spends the batch's price without a prompt and runs its routine (the confirm of the price
  // prompts and the result screens' draw-again). Refused, with an error and nothing spent,
  // when the pool cannot draw.
  void Buy(Batch batch);
  // The same as an action that outlives neither the slot nor its meaning.
  std::function<void()> DrawAgain(Batch batch);

  // Player experience of a batch whose cards were all granted: a hero counts only for the
  // first copy of a hero new to the player.
  std::int32_t getPlayerExp(const std::vector<CardResult>& cards) const;
  bool isHeroPoolFirst() const;
  void UpOneBuyTips();
  void CheckRsetGuarantee(std::int32_t heroId);

  // Why the bound pool cannot draw (a pick that could miss); nothing when it can.
  std::optional<std::string> CheckDrawable() const;

 private:
  struct Drawn {
    std::vector<CardResult> cards;
    std::int32_t playerExp = 0;
  };
  // Draws and grants a batch whose price is paid (or the free first hero), in one write;
  // nothing when refused.
  std::optional<Drawn> DrawBatch(Batch batch, bool free);
  bool IsGemBatch(Batch batch) const { return batch == Batch::GemOne || batch == Batch::GemTen; }
  std::int32_t Price(Batch batch) const;
  void RunBatch(Batch batch, bool success);
  void ShowLack(Batch batch);
  std::optional<CardResult> FreeFirstHero();
  void ShowPrices();
};

}  // namespace game
