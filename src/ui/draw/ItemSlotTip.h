#pragma once
// The odds tip of a tavern pool: for the soldier groups and for the hero groups, each card
// quality with its share of the pool's whole draw weight and the names of its cards. It only
// displays.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// One quality of one kind (soldier or hero) of a pool: its cards and summed group weight.
struct TipSoldierData {
  std::vector<std::int32_t> cardList;  // each card once, in the order added
  std::int32_t weight = 0;
  bool isHero = false;
};

// Indexed by the draw-pool row's Rarity, 0 to 4 (0 is never shown).
using TipDataArray = std::array<TipSoldierData, 5>;

// One quality row: the title with the percentage and the card names, and an optional
// separator "line" with its text "lineText" spanning the list.
class ItemSlotTipRatio : public engine::UIItemBase {
 public:
  engine::Handle<engine::Text> TxtTitleRate;
  engine::Handle<engine::Text> TxtItems;
  engine::Handle<engine::Image> line;
  engine::Handle<engine::Text> lineText;

  // Builds the row on `go`, with the separator when `withLine`.
  static ItemSlotTipRatio* Build(engine::GameObject& go, bool withLine);
  // `isRight` hides the separator (nothing shows it again).
  void SetData(const std::string& ratio, const TipSoldierData& data, bool isRight);
};

// The block of one kind: rows R (quality 4), E (3), L (2) and N (1; a block may lack it).
class ItemSlotTipBlock : public engine::UIItemBase {
 public:
  engine::Handle<engine::Text> TxtBlockTitle;
  engine::Handle<ItemSlotTipRatio> ItemSlotTipRatioR;
  engine::Handle<ItemSlotTipRatio> ItemSlotTipRatioE;
  engine::Handle<ItemSlotTipRatio> ItemSlotTipRatioL;
  engine::Handle<ItemSlotTipRatio> ItemSlotTipRatioN;

  static ItemSlotTipBlock* Build(engine::GameObject& go, const std::string& title, bool withN);
  // Fills the rows against the pool's total weight `sum`.
  void SetData(const TipDataArray& datas, float sum);
  // Shows the row when its record weighs more than 0, else hides it; returns the choice.
  bool CheckShow(ItemSlotTipRatio* item, const TipSoldierData& data);
  // "<quality name>:<percent with at most two decimals>%".
  static std::string GetRatioString(std::int32_t quality, float percent);
};

class ItemSlotTip : public engine::UIItemBase {
 public:
  static constexpr int kShownSortingOrder = 101;

  engine::Handle<ItemSlotTipBlock> ItemSlotTipBlockS;
  engine::Handle<ItemSlotTipBlock> ItemSlotTipBlockH;
  engine::Handle<engine::Text> TextFirst;
  engine::Handle<engine::Text> TexSec;
  engine::Handle<engine::Canvas> canvas;

  // Builds the tip (its canvas, "Content" with both blocks) on `go`, hidden.
  static ItemSlotTip* Build(engine::GameObject& go);
  void SetData(const TipDataArray& soldiers, const TipDataArray& heroes);
  void Show();
  void Hide();
  // Hides it unless it was shown during the current frame (by the press being handled).
  void HideUnlessJustShown();
  // The layout rebuild of the child "Content" that follows a fill.
  void RebuildContent();

 private:
  std::int64_t shownFrame_ = -1;
};

}  // namespace game
