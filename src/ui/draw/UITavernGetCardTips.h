#pragma once
// The card obtained tip: after a draw result closes, the cards just obtained fly off toward one
// point, spinning and shrinking; then the tip closes itself and runs the action it was given
// (a draw again). The gem multi draw and the cash draws also raise the top bar's honour and
// player-experience fly-ins, once per batch.
#include <functional>
#include <memory>
#include <vector>

#include "data/CardResult.h"
#include "data/SaveData.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "ui/home/ItemSoldier.h"

namespace game {

class UITavernGetCardTipsData : public engine::UIPanelData {};

class UITavernGetCardTips : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UITavernGetCardTips";
  static constexpr float kFlightSeconds = 0.8f;
  static constexpr float kSpinDegrees = 720.f;
  static constexpr float kFlightScale = 0.1f;
  static constexpr engine::Vector3 kFlightTarget{-226.f, -830.f, 0.f};
  // The wait from the last flight's start to the close.
  static constexpr float kCloseAfter = 1.6f;
  static constexpr float kOneCardClose = 1.6f;
  static constexpr float kCardInterval = 0.04f;
  static constexpr float kManyCardInterval = 0.01f;  // from 11 cards on
  static constexpr float kThirtyScale = 0.38f;
  static constexpr int kTenCount = 10;
  static constexpr int kThreeCount = 3;
  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  using Action = std::function<void()>;

  engine::Handle<game::ItemSoldier> ItemSoldier;
  std::vector<engine::Handle<game::ItemSoldier>> TenItemList;
  std::vector<engine::Handle<game::ItemSoldier>> ThreeItemList;
  engine::Handle<engine::Transform> ThirtyItemListParent;
  engine::Handle<engine::GameObject> panel_back;

  // One card.
  void SetData(const SoldierData& data, const CardResult& result, Action callBack);
  // The ten cards of a gem multi draw.
  void SetData(const std::vector<SoldierData>& data, const std::vector<CardResult>& result,
               Action callBack);
  // The three (or, with isThirty, thirty) cards of a cash draw.
  void SetDataGold(const std::vector<SoldierData>& data, const std::vector<CardResult>& result,
                   Action callBack, bool isThirty);

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnClose() override;

 private:
  // The sequence that closes the tip `at` seconds from now and then runs the action.
  void StartSequence(float closeAt, Action callBack);
  // The flight of one cell, starting `at` seconds into the sequence.
  void Fly(engine::Transform* cell, float at);
  void RaisePlayerExp();
  engine::Sequence seq_;
};

}  // namespace game
