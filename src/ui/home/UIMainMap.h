#pragma once
// The home screen's map tab page: a row of ten stage markers around the current stage, the
// progress within the current area, the battle button, the entries to the idle reward screen,
// the settings, the daily quests and the treasure boxes, and the widgets the page holds (the
// area map, the side button columns, the idle-reward safe, the area flag and the box slot).
// After a won battle it flies the stage's box into the box slot.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/home/ItemBoxSlot.h"
#include "ui/home/ItemFlagOccupied.h"
#include "ui/home/MainMapItem.h"
#include "ui/home/SafeBoxItem.h"
#include "ui/home/UIMainBattlePass.h"
#include "ui/home/UIMainLeftBtn.h"
#include "ui/home/UIMainRightBtn.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UIMainLevelItem;

class UIMainMapData : public engine::UIPanelData {};

class UIMainMap : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIMainMap";
  static constexpr const char* kGameMain = "GameMain";
  static constexpr int kMarkers = 10;
  // Registers the panel (common layer) with its layout.
  static void Register();

  // The stage marker i (0 to 9) shows for the player's stage s.
  static std::int32_t MarkerStage(std::int32_t s, int i) { return (s - 1) / 10 * 10 + i + 1; }
  // Controls.
  engine::Handle<engine::Transform> PanelLevel;
  engine::Handle<engine::Button> BtnBattle;
  engine::Handle<engine::Button> BtnMap;
  engine::Handle<engine::Button> BtnSetting;
  engine::Handle<engine::Button> BtnTask;
  engine::Handle<engine::GameObject> img_tasktips;
  engine::Handle<engine::Text> txt_tasktips;
  engine::Handle<engine::Slider> SliderStage;
  engine::Handle<engine::Text> TextProgress;
  // Widgets.
  engine::Handle<ItemBoxSlot> BtnBoxSlot;
  engine::Handle<MainMapItem> mainMapItem;
  engine::Handle<UIMainLeftBtn> leftBtn;
  engine::Handle<UIMainRightBtn> rightBtn;
  engine::Handle<ItemFlagOccupied> flagOccupied;
  engine::Handle<SafeBoxItem> safeBox;
  engine::Handle<UIMainBattlePass> battlePass;

  // Marker i of the row, or null past the markers the row holds.
  UIMainLevelItem* Marker(int i) const;
  void RefreshTaskButton();
  void RefreshTaskTips();
  void RefreshLevel();
  void RefreshProgress();
  // After a won battle: the box of the stage just won flies into the box slot, then the row
  // and the progress refresh; without a box they refresh at once.
  void ShowBoxAnim();
  // Pins the area progress to a screen point.
  void OnChangeProgress(engine::Vector2 screenPoint);

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnOpen() override;
  void OnShow() override;

 private:
  void BindButtons();
  void AddListeners();
  // A point of the screen in the page's own space.
  engine::Vector2 ToLocal(engine::Vector3 worldPosition) const;
};

}  // namespace game
