#pragma once
// The tavern's experience bar: the tavern experience against the milestone of the current
// chest, and that chest at the bar's end. A ready chest opens on a press (its reward granted,
// the milestone subtracted, the next chest current); one not ready shows its reward tip.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class ResLoader;
}

namespace game {

class ItemDrawEnergy : public engine::UIItemBase {
 public:
  static constexpr float kChestY = -38.f;

  engine::Handle<engine::Image> ImgProgress;
  engine::Handle<engine::Text> TextProgress;
  engine::Handle<engine::Button> BtnBox1;
  engine::Handle<engine::GameObject> ItemBoxTip;
  engine::Handle<engine::GameObject> LeftCardTips;
  engine::Handle<engine::Button> LeftCardTipsBtn;

  float _exp = 0.f;
  float _maxExp = 0.f;
  std::vector<engine::Handle<engine::GameObject>> boxList;

  // Builds the bar on `go` (the chest template hidden until the first refresh).
  static ItemDrawEnergy* Build(engine::GameObject& go);
  // The chest picture of chest `idx` in the shop's icon set.
  static const char* ChestSprite(std::int32_t idx);

  ItemDrawEnergy();
  ~ItemDrawEnergy() override;

  void Init();
  // Hides both tips, except one shown during the current frame (by the press being handled).
  void HideTip();
  void UpdateExp();
  void openBtnBox(std::int32_t idx);
  void ShowBoxTip(std::int32_t idx);
  // The chest object shown at the bar's end (null before the first refresh).
  engine::GameObject* Chest() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<engine::ResLoader> loader_;
  bool refreshed_ = false;
  std::int64_t tipFrame_ = -1;
};

}  // namespace game
