#pragma once
// The three-card result of the tavern's single cash draw: deals three soldier cards into their
// slots, turns them face up with a quality frame, shows the price of another draw and hands the
// cards to the card obtained tip when it closes. Grants, saves and raises nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/CardResult.h"
#include "data/SaveData.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class UITavernSoldierThreeData : public engine::UIPanelData {};

class UITavernSoldierThree : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UITavernSoldierThree";
  static constexpr float kSlotDelay = 0.2f;   // between the slots' starts
  static constexpr float kMoveTime = 0.5f;    // a slot's move to its target
  static constexpr float kCardShown = 1.33f;  // after its slot's start
  static constexpr float kFrameShown = 2.0f;  // after its slot's start
  static constexpr const char* kLuckyEffect = "EffectCardLucky";
  // Frame effects of qualities 2, 3 and 4.
  static constexpr const char* kFrameNames[3] = {
      "Effect_lansekuangdan_01", "Effect_zisekuangdan_01", "Effect_huangsekuangdan_01"};
  static void Register();

  // Controls.
  engine::Handle<engine::GameObject> SoldierContent;
  engine::Handle<engine::Button> BtnConfirm;
  engine::Handle<engine::Button> BtnLeft;
  engine::Handle<engine::Button> BtnRight;  // draw again
  engine::Handle<engine::Text> drawPrice;
  // The card slots; each holds an "ItemSoldier" cell, "EffectCardLucky" and the frame effects.
  std::vector<engine::Handle<engine::Transform>> cardList;

  // State.
  std::function<void()> oneCallBack;
  std::vector<CardResult> mresults;
  std::vector<SoldierData> msoldiers;
  engine::Sequence showSeq;  // the running reveal

  void SetData(const std::vector<CardResult>& results, std::function<void()> call,
               std::int32_t price);
  void ShowDrawCardAnim();
  void OnCloseCall();
  void OnOneClick();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnClose() override;
};

}  // namespace game
