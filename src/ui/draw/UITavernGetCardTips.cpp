/*
 * Shows drawn tavern cards as a pop-up: each card spins, scales and flies to one target, and the
 * pop-up then closes itself. Every SetData or SetDataGold call first has StartSequence create a
 * fresh seq_ with the closing step in it, then fills cells and lets Fly insert their tweens at
 * staggered times. That order matters, because StartSequence kills the previous sequence with
 * everything inserted in it.
 */
#include "ui/draw/UITavernGetCardTips.h"

#include <algorithm>
#include <string>

#include "config/ConstKey.h"
#include "data/GameDataMgr.h"
#include "data/TavernData.h"
#include "engine/core/Log.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

// Fills a cell with one card: the soldier table for a soldier card, the hero table for a hero.
void Fill(ItemSoldierBase& cell, const SoldierData& data, const CardResult& result) {
  cell.OnInit(data, !result.isHero);
  cell.gameObject()->SetActive(true);
}

// The cards both lists give; a shorter list of results is an error of the caller.
std::size_t CardCount(const std::vector<SoldierData>& data, const std::vector<CardResult>& result) {
  if (data.size() != result.size())
    engine::Log::Error("[UITavernGetCardTips] " + std::to_string(data.size()) + " cards but " +
                       std::to_string(result.size()) + " results: only the pairs are shown");
  return std::min(data.size(), result.size());
}

}  // namespace

void UITavernGetCardTips::Register() {
  engine::UIManager::Register<UITavernGetCardTips>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UITavernGetCardTips& panel) {
        engine::Transform* r = root.transform();
        engine::Image* back = layout::AddImage("panel_back", r, {}, {1080.f, 1920.f});
        back->SetColor(layout::kDimColor);
        panel.panel_back = back->gameObject();
        // Cells are built inactive and Fill activates the ones it uses, so unused cells do not
        // show.
        auto hidden = [](game::ItemSoldier* cell) {
          cell->gameObject()->SetActive(false);
          return engine::Handle<game::ItemSoldier>(cell);
        };
        panel.ItemSoldier = hidden(game::ItemSoldier::Build("ItemSoldier", r));
        engine::Transform* ten = layout::Node("TenItemList", r, {}, {1080.f, 600.f});
        // Two rows of five, 210 apart from x = -420 to 420: item7 has i = 6 and lands at x = -210,
        // y = -150.
        for (int i = 0; i < kTenCount; ++i)
          panel.TenItemList.push_back(hidden(game::ItemSoldier::Build(
              "item" + std::to_string(i + 1), ten,
              {-420.f + 210.f * static_cast<float>(i % 5), i < 5 ? 150.f : -150.f})));
        engine::Transform* three = layout::Node("ThreeItemList", r, {}, {1080.f, 300.f});
        for (int i = 0; i < kThreeCount; ++i)
          panel.ThreeItemList.push_back(
              hidden(game::ItemSoldier::Build("item" + std::to_string(i + 1), three,
                                              {-260.f + 260.f * static_cast<float>(i), 0.f})));
        panel.ThirtyItemListParent = layout::Node("ThirtyItemListParent", r, {}, {1000.f, 900.f});
      });
}

std::shared_ptr<engine::UIPanelData> UITavernGetCardTips::CreateDefaultData() const {
  return std::make_shared<UITavernGetCardTipsData>();
}

// Ends the flights and the pending closing step when the panel is closed early; `callBack` then
// does not run.
void UITavernGetCardTips::OnClose() { seq_.Kill(); }

// `closeAt` counts from the start of the new sequence. Killing the old one also drops its closing
// step, so the callback of an interrupted run is not called.
void UITavernGetCardTips::StartSequence(float closeAt, Action callBack) {
  seq_.Kill();
  seq_ = engine::DOTween::Sequence();
  seq_.SetLink(engine::Handle<engine::GameObject>(gameObject()));
  engine::Handle<UITavernGetCardTips> self(this);
  seq_.InsertCallback(closeAt, [self, callBack = std::move(callBack)] {
    if (!self) return;
    // Closed first, so that a draw again starts once the tip is gone.
    self->CloseSelf();
    if (callBack) callBack();
  });
}

// Inserts the three tweens at the same time `at`, so they run side by side instead of one after
// another. The rotation is added to the cell's current one.
void UITavernGetCardTips::Fly(engine::Transform* cell, float at) {
  engine::Handle<engine::Transform> t(cell);
  seq_.Insert(at, engine::DOLocalRotate(t, {0.f, 0.f, kSpinDegrees}, kFlightSeconds,
                                        engine::RotateMode::LocalAxisAdd));
  seq_.Insert(at, engine::DOScale(t, kFlightScale, kFlightSeconds));
  seq_.Insert(at, engine::DOLocalMove(t, kFlightTarget, kFlightSeconds));
}

void UITavernGetCardTips::SetData(const SoldierData& data, const CardResult& result,
                                  Action callBack) {
  // Scheduled before the cell is looked up, so that the pop-up closes and `callBack` runs even
  // without a cell.
  StartSequence(kOneCardClose, std::move(callBack));
  game::ItemSoldier* cell = ItemSoldier.Get();
  if (!cell) return;
  Fill(*cell, data, result);
  cell->transform()->SetLocalScale(engine::Vector3::one());
  Fly(cell->transform(), 0.f);
  engine::Handle<game::ItemSoldier> shown = ItemSoldier;
  seq_.InsertCallback(kFlightSeconds, [shown] {
    if (shown) shown->gameObject()->SetActive(false);
  });
}

void UITavernGetCardTips::SetData(const std::vector<SoldierData>& data,
                                  const std::vector<CardResult>& result, Action callBack) {
  const std::size_t count = CardCount(data, result);
  // Ten cards start at 0 to 9 intervals, and the closing step follows at 10 intervals plus
  // kCloseAfter.
  StartSequence(kCardInterval * static_cast<float>(count) + kCloseAfter, std::move(callBack));
  for (std::size_t i = 0; i < count; ++i) {
    game::ItemSoldier* cell = i < TenItemList.size() ? TenItemList[i].Get() : nullptr;
    if (!cell) {
      // A card without a cell is only logged; it keeps its time slot, so the others start when
      // they would have anyway.
      engine::Log::Warning("[UITavernGetCardTips] no cell for card " + std::to_string(i + 1));
      continue;
    }
    Fill(*cell, data[i], result[i]);
    const float at = kCardInterval * static_cast<float>(i);
    Fly(cell->transform(), at);
    engine::Handle<game::ItemSoldier> shown(cell);
    seq_.InsertCallback(at + kFlightSeconds, [shown] {
      if (shown) shown->gameObject()->SetActive(false);
    });
  }
  const auto& honour = ConstantTable::NumValues(ConstKey::PrestigeMedals_EachTime);
  // Anything but exactly two values raises no event. The second value is multiplied by kTenCount,
  // not by `count`, and in 64 bits so that the product cannot overflow.
  if (honour.size() == 2)
    EventListenerManager::Instance().Trigger(
        ListenerType::OnTopLayerExpChangeEff,
        EventArgs::Of(std::int64_t{kTenCount} * std::int64_t{honour[1]}));
  RaisePlayerExp();
}

// `isThirty` picks where the cells come from: a new copy for each card, or the three fixed cells.
// The spacing depends on the number of cards instead.
void UITavernGetCardTips::SetDataGold(const std::vector<SoldierData>& data,
                                      const std::vector<CardResult>& result, Action callBack,
                                      bool isThirty) {
  const std::size_t count = CardCount(data, result);
  // Ten cards still use kCardInterval; from eleven on kManyCardInterval applies.
  const float interval = count < 11 ? kCardInterval : kManyCardInterval;
  StartSequence(interval * static_cast<float>(count) + kCloseAfter, std::move(callBack));
  for (std::size_t i = 0; i < count; ++i) {
    game::ItemSoldier* cell = nullptr;
    if (isThirty) {
      if (ItemSoldier && ThirtyItemListParent) {
        // The copy comes from the hidden single-card cell, which itself stays hidden; Fill
        // activates the copy.
        cell = engine::Instantiate(ItemSoldier.Get(), ThirtyItemListParent.Get());
        if (cell)
          cell->transform()->SetLocalScale(engine::Vector3{kThirtyScale, kThirtyScale, 1.f});
      }
    } else if (i < ThreeItemList.size()) {
      cell = ThreeItemList[i].Get();
    }
    if (!cell) {
      engine::Log::Warning("[UITavernGetCardTips] no cell for card " + std::to_string(i + 1));
      continue;
    }
    Fill(*cell, data[i], result[i]);
    Fly(cell->transform(), interval * static_cast<float>(i));
  }
  RaisePlayerExp();
}

// Reads the amount from TavernData at the moment of the call, so the batch must be recorded there
// before its cards are shown. The single-card SetData does not raise this event.
void UITavernGetCardTips::RaisePlayerExp() {
  // The experience the batch granted: one fly-in per batch.
  EventListenerManager::Instance().Trigger(
      ListenerType::OnTopLayerPlayerExpChangeEff,
      EventArgs::Of(GameDataMgr::Instance().TavernData().PlayerExp()));
}

}  // namespace game
