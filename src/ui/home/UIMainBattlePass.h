#pragma once
// The battle pass widget of the map page: the pass level being worked toward, a bar with one
// tick per experience point and a mark when a reward can be claimed. It counts the bar up when
// medals arrive, and a tap opens the battle pass screen. Its own canvas sets its drawing order.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/script/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class EventArgs;

class UIMainBattlePass : public engine::UIItemBase {
 public:
  static constexpr int kOrder = 99;        // the drawing order at rest
  static constexpr int kCountOrder = 101;  // while the bar counts up
  static constexpr float kCountDelay = 1.2f;
  static constexpr float kCountStep = 0.1f;
  static constexpr float kCountHold = 0.5f;

  // Builds the widget named `name` under `parent` at `pos`, filled at once.
  static UIMainBattlePass* Build(const std::string& name, engine::Transform* parent,
                                 engine::Vector2 pos = {});
  // The bar's texts, slider, ticks and mark under `parent` (also the overlay's).
  static void BuildBar(engine::Transform* parent);
  // Under `lineRoot`: child 0 cloned until `need` - 1 ticks stand, tick k at x = width / need
  // * (k + 1); the ticks past need - 1 hidden.
  static void LayTicks(engine::Transform* lineRoot, std::int32_t need);
  // Some level item up to `level` has its free reward, or its premium reward with the premium
  // track bought, still to take. Reading the items lets the pass start a season that has begun.
  static bool CanClaimUpTo(std::int32_t level);

  // Controls.
  engine::Handle<engine::Button> PanelBattlePass;
  engine::Handle<engine::Text> TextProgress;
  engine::Handle<engine::Slider> SliderBattlePass;
  engine::Handle<engine::Text> TextLevel;
  engine::Handle<engine::Image> ReceiveMark;
  engine::Handle<engine::Slider> ProcessBar;  // layout only
  engine::Handle<engine::Canvas> canvas;

  // What the widget shows; behind the pass while a count-up runs.
  std::int32_t curExp = 0;
  std::int32_t curLevel = 0;

  void UpdatePanel();
  void OnBtnOpenBattlePass();
  // With [pass level, experience] (medals added) the bar counts up; any other payload (a claim,
  // the premium purchase) redraws from the pass at once.
  void OnAddBattlePassExp(const EventArgs& args);
  void OnSetBattlePassLayer(std::int32_t order);
  engine::Routine AddExpAnim(std::int32_t targetLv, std::int32_t targetExp);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void TakeFromPass();
  void SetOrder(int order);
};

}  // namespace game
