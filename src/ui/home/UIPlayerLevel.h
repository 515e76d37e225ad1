#pragma once
// The player level screens. UIPlayerLevel is the reward track: a recycling list with one row
// (PlayerLevelItem) per row of the player level table, the highest level at the top, opened
// with the player's current level in view, two jump buttons that bring it back into view, and a
// developer control that adds a large amount of experience. UIPlayerLevelUp announces a new
// player level. The top bar opens both by name.
#include <cstdint>
#include <vector>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/script/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace game {

struct EntityData_PlayerLevelCfg;
class GridScroller;

class UIPlayerLevelData : public engine::UIPanelData {};

class UIPlayerLevel : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIPlayerLevel";
  static constexpr float kCellHeight = 190.f;
  static constexpr float kTagMargin = 300.f;  // the jump buttons' distance from the panel's edges
  // What the developer control adds.
  static constexpr std::int32_t kTestExp = 2536551;
  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  // Controls.
  engine::Handle<engine::ScrollRect> ScrollPanel;
  engine::Handle<engine::Button> BtnClose;
  engine::Handle<engine::Button> DownPostion;
  engine::Handle<engine::Button> UpPosition;
  engine::Handle<engine::Button> ButtonTest;  // developer builds only

  // State. One entry per list cell, top first; null: an empty spacer cell.
  std::vector<const EntityData_PlayerLevelCfg*> itemListData;
  std::vector<const EntityData_PlayerLevelCfg*> cfgDict;  // the level table, in table order
  float curExpPos = 0.f;
  int curLevelIndex = 0;
  float panelHeight = 0.f;

  void InitScrollPanel();
  void InitItem(engine::Transform* cell, int index);
  void OnScrollChange(engine::Vector2 position);
  void OnClickTag(bool isUp);
  void UpdateState();
  void OnBtnClose();
  void OnBtnTest();

  // The list cell of R, the highest level the experience reaches (set by InitScrollPanel).
  int ReachedCell() const { return reachedCell_; }
  GridScroller* Scroller() const;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnOpen() override;
  void OnClose() override;
  void OnDestroy() override;

 private:
  const EntityData_PlayerLevelCfg* RowOf(std::int32_t level) const;
  engine::RectTransform* Content() const;

  int reachedCell_ = 0;
  engine::ListenerId scrollListener_ = 0;
};

class UIPlayerLevelUpData : public engine::UIPanelData {};

class UIPlayerLevelUp : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIPlayerLevelUp";
  static void Register();

  engine::Handle<engine::Image> LvBg;
  engine::Handle<engine::Text> LevelText;
  engine::Handle<engine::Text> TextLvUp;
  engine::Handle<engine::Button> BtnConfirm;
  engine::Handle<engine::GameObject> Effect_01;

  void OnBtnClose();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnOpen() override;

 private:
  engine::Routine ShowLvUp();
};

}  // namespace game
