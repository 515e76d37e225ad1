/*
 * Turns draw weights and card ids into percentages and name lists. The tip adds the weights of
 * both kinds into one sum and hands it to both blocks; each block decides which rows are visible,
 * formats their shares and passes the texts to the rows. Filling and visibility are independent:
 * Show and Hide only switch the object, and Show notes the frame so that HideUnlessJustShown can
 * tell the opening press from a later one.
 */
#include "ui/draw/ItemSlotTip.h"

#include <cmath>
#include <cstdio>

#include "config/ConfigRecords.h"
#include "config/ConstValue.h"
#include "engine/core/Time.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr engine::Color kTipColor{0.05f, 0.06f, 0.09f, 0.92f};
constexpr float kRowHeight = 160.f;

// A number with at most two decimals and no trailing zeros ("33.33", "10", "12.5").
std::string TwoDecimals(float value) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
  std::string s = buf;
  // Zeros are cut only when there is a decimal point, so whole digits survive: "12.50" becomes
  // "12.5", and "10.00" becomes "10." and then "10".
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  // A tiny negative value such as -0.001 prints as "-0.00" and is cut to "-0"; the sign is dropped
  // here.
  return s == "-0" ? "0" : s;
}

// Heroes and soldiers have separate tables, so the same id can mean two cards. An unknown id gives
// an empty name, which leaves a blank line in the list.
std::string CardName(std::int32_t id, bool isHero) {
  if (isHero) {
    const auto* row = EntityData_HeroCfgMgr::Instance().GetDataByID(id);
    return row ? engine::LocalizationManager::GetTranslation(row->NameID) : std::string();
  }
  const auto* row = EntityData_SoldierCfgMgr::Instance().GetDataByID(id);
  return row ? engine::LocalizationManager::GetTranslation(row->NameID) : std::string();
}

ItemSlotTipRatio* AddRow(const char* name, engine::Transform* parent, float y, bool withLine) {
  engine::GameObject* go = layout::Node(name, parent, {0.f, y}, {460.f, kRowHeight})->gameObject();
  return ItemSlotTipRatio::Build(*go, withLine);
}

}  // namespace

// ---- one row -------------------------------------------------------------------------------

ItemSlotTipRatio* ItemSlotTipRatio::Build(engine::GameObject& go, bool withLine) {
  auto* row = go.AddComponent<ItemSlotTipRatio>();
  engine::Transform* t = go.transform();
  row->TxtTitleRate = layout::AddText("TxtTitleRate", t, {-120.f, 50.f}, {220.f, 44.f}, "", 28);
  row->TxtItems = layout::AddText("TxtItems", t, {110.f, 0.f}, {220.f, kRowHeight}, "", 24);
  if (withLine) {
    // Half a row height below the centre puts the separator on the row's lower edge. lineText
    // hangs under it, so hiding the line hides both.
    row->line = layout::AddMark("line", t, {0.f, -kRowHeight / 2.f}, {440.f, 4.f});
    row->lineText = layout::AddText("lineText", row->line->transform(), {}, {10.f, kRowHeight});
  }
  return row;
}

void ItemSlotTipRatio::SetData(const std::string& ratio, const TipSoldierData& data, bool isRight) {
  if (TxtTitleRate) TxtTitleRate->SetText(ratio);
  std::string names;
  // Starts with one break and gains one per card, so it is always one break longer than the names:
  // three cards give three breaks in TxtItems and four in lineText.
  std::string breaks = "\n";
  for (std::int32_t id : data.cardList) {
    names += CardName(id, data.isHero) + "\n";
    breaks += "\n";
  }
  if (TxtItems) TxtItems->SetText(names);
  if (lineText) lineText->SetText(breaks);
  if (isRight && line) line->gameObject()->SetActive(false);
}

// ---- one block -----------------------------------------------------------------------------

ItemSlotTipBlock* ItemSlotTipBlock::Build(engine::GameObject& go, const std::string& title,
                                          bool withN) {
  auto* block = go.AddComponent<ItemSlotTipBlock>();
  engine::Transform* t = go.transform();
  block->TxtBlockTitle =
      layout::AddText("TxtBlockTitle", t, {0.f, 330.f}, {460.f, 50.f}, title, 34);
  // The rows sit 160 apart, which is kRowHeight; a change to that constant needs new positions
  // here.
  block->ItemSlotTipRatioR = AddRow("ItemSlotTipRatioR", t, 220.f, true);
  block->ItemSlotTipRatioE = AddRow("ItemSlotTipRatioE", t, 60.f, true);
  block->ItemSlotTipRatioL = AddRow("ItemSlotTipRatioL", t, -100.f, true);
  if (withN) block->ItemSlotTipRatioN = AddRow("ItemSlotTipRatioN", t, -260.f, true);
  return block;
}

bool ItemSlotTipBlock::CheckShow(ItemSlotTipRatio* item, const TipSoldierData& data) {
  const bool show = data.weight > 0;
  if (item) item->gameObject()->SetActive(show);
  return show;
}

std::string ItemSlotTipBlock::GetRatioString(std::int32_t quality, float percent) {
  const std::string_view key = ConstValue::QualityKey(quality);
  const std::string name =
      key.empty() ? std::string() : engine::LocalizationManager::GetTranslation(key);
  return name + ":" + TwoDecimals(percent) + "%";
}

void ItemSlotTipBlock::SetData(const TipDataArray& datas, float sum) {
  // Top to bottom: quality 4, 3, 2 and 1.
  ItemSlotTipRatio* rows[] = {ItemSlotTipRatioR.Get(), ItemSlotTipRatioE.Get(),
                              ItemSlotTipRatioL.Get(), ItemSlotTipRatioN.Get()};
  bool shown[4] = {};
  // Visibility is settled for all four rows first, because the second pass has to know whether a
  // shown row follows. A row the block lacks counts as hidden, so the last existing row can still
  // be recognised as last.
  for (int i = 0; i < 4; ++i) {
    const auto& data = datas[static_cast<std::size_t>(4 - i)];
    shown[i] = rows[i] ? CheckShow(rows[i], data) : false;
  }
  for (int i = 0; i < 4; ++i) {
    if (!shown[i]) continue;
    bool followed = false;
    // With weight only in qualities 4 and 2, the first row finds the third one below it and keeps
    // its separator, while the third finds none and loses it.
    for (int j = i + 1; j < 4; ++j) followed = followed || shown[j];
    const std::int32_t quality = 4 - i;
    const auto& data = datas[static_cast<std::size_t>(quality)];
    // A pool without weight has no row to show; no share is computed for it.
    const float percent = sum > 0.f ? static_cast<float>(data.weight) / sum * 100.f : 0.f;
    rows[i]->SetData(GetRatioString(quality, percent), data, !followed);
  }
}

// ---- the tip -------------------------------------------------------------------------------

ItemSlotTip* ItemSlotTip::Build(engine::GameObject& go) {
  auto* tip = go.AddComponent<ItemSlotTip>();
  tip->canvas = go.AddComponent<engine::Canvas>();
  tip->canvas->overrideSorting = true;
  // A tip only informs: presses go through it to the controls under it.
  auto* back = go.AddComponent<engine::Image>();
  back->SetColor(kTipColor);
  back->raycastTarget = false;
  // RebuildContent finds this node by its name.
  engine::Transform* content = layout::Node("Content", go.transform(), {}, {1000.f, 900.f});
  tip->ItemSlotTipBlockS = ItemSlotTipBlock::Build(
      *layout::Node("ItemSlotTipBlockS", content, {-250.f, -40.f}, {480.f, 760.f})->gameObject(),
      "Soldiers", true);
  tip->ItemSlotTipBlockH = ItemSlotTipBlock::Build(
      *layout::Node("ItemSlotTipBlockH", content, {250.f, -40.f}, {480.f, 760.f})->gameObject(),
      "Capos", false);
  tip->TextFirst = layout::AddText("TextFirst", content, {0.f, 410.f}, {960.f, 44.f}, "", 30);
  tip->TexSec = layout::AddText("TexSec", content, {0.f, 370.f}, {960.f, 44.f}, "", 26);
  go.SetActive(false);
  return tip;
}

// Shares are taken from both kinds together: soldier weights of 60 and 40 with a hero weight of
// 100 give a sum of 200, so the 60 reads as 30% and the soldier block adds up to 50%. Index 0
// counts in the sum although no row displays it.
void ItemSlotTip::SetData(const TipDataArray& soldiers, const TipDataArray& heroes) {
  float sum = 0.f;
  for (const auto& d : soldiers) sum += static_cast<float>(d.weight);
  for (const auto& d : heroes) sum += static_cast<float>(d.weight);
  if (ItemSlotTipBlockH) ItemSlotTipBlockH->SetData(heroes, sum);
  if (ItemSlotTipBlockS) ItemSlotTipBlockS->SetData(soldiers, sum);
}

void ItemSlotTip::Show() {
  shownFrame_ = engine::Time::frameCount();
  gameObject()->SetActive(true);
}

void ItemSlotTip::Hide() { gameObject()->SetActive(false); }

void ItemSlotTip::HideUnlessJustShown() {
  // shownFrame_ starts at -1, which matches no real frame, so a call before the first Show simply
  // hides.
  if (shownFrame_ != engine::Time::frameCount()) Hide();
}

void ItemSlotTip::RebuildContent() {
  engine::Transform* content = transform()->Find("Content");
  // Rebuilds at once instead of waiting for the next layout pass; without a "Content" child that
  // has a RectTransform, nothing happens.
  if (auto* rect = content ? dynamic_cast<engine::RectTransform*>(content) : nullptr)
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

}  // namespace game
