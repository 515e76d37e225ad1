#pragma once
// One stage marker of the map page's row: the stage number on its background (future, passed or
// current), the line to the next marker, and a bobbing bubble with the icon of the stage's
// reward type. While shown, the bubble hangs under the row panel so that it may rise above the
// neighbouring markers; a refresh puts it back under its marker first.
#include <cstdint>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/res/ResMgr.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace game {

class UIMainLevelItem : public engine::UIItemBase {
 public:
  static constexpr float kRewardY = 85.f;
  static constexpr float kBobHeight = 20.f;
  static constexpr float kBobTime = 0.6f;
  static constexpr engine::Color kCurrentText{1.f, 1.f, 1.f, 1.f};
  static constexpr engine::Color kPassed{0.06f, 0.27f, 0.52f, 1.f};
  static constexpr engine::Color kGrey{0.41f, 0.41f, 0.41f, 1.f};
  // Indices into BgSprites.
  static constexpr int kFutureBg = 0, kPassedBg = 1, kCurrentBg = 2;

  // Builds a marker named `name` under `parent` (the row panel) at `pos`.
  static UIMainLevelItem* Build(const std::string& name, engine::Transform* parent,
                                engine::Vector2 pos = {});

  // Controls.
  engine::Handle<engine::Text> Text;
  engine::Handle<engine::Outline> TextOutline;  // the outline of Text
  engine::Handle<engine::Image> ImageIcon;
  engine::Handle<engine::Image> line;
  engine::Handle<engine::Transform> ContentReward;
  engine::Handle<engine::Image> ImgReward;
  // Backgrounds: future, passed, current stage.
  std::vector<engine::Sprite> BgSprites;
  // Reward icons by stage type from 1 (Coins) on, in type order.
  std::vector<engine::Sprite> IconRewards;

  // State.
  engine::Sequence se;  // the bubble's bob
  StageType _curType = StageType::Normal;
  bool _isCurStage = false;

  // Both refreshes for one stage number.
  void Init(std::int32_t stage);
  void setLevelItem(std::int32_t stage);
  void setRewardItem(std::int32_t stage);
  // The bubble's world position.
  engine::Vector3 GetRewardItemPos() const;
  void HideRewardItem();
  // The current stage, with a box (NormalBox or GoldBox) to win.
  bool isCurrentBoxReward() const;
  StageType GetStageType() const { return _curType; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The bubble's resting local y under the row panel, where the bob starts and ends.
  float bobBase_ = 0.f;
  void StartBob();
};

}  // namespace game
