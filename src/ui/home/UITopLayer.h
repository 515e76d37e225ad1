#pragma once
// The home top bar: cash, gems and honour with their "+" buttons, the player level block, and
// the receiver of every reward fly-in. Each of the five effect events flies a burst of icons
// from the centre of an icon panel into its counter, then rolls the counter up (cash, gems,
// honour) or steps the level bar (player experience, opening the level-up screen once when a
// level was passed); medals fly icons only.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/script/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/NumberScrollAnim.h"
#include "ui/battle/ITopLayer.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UITopLayerData : public engine::UIPanelData {
 public:
  bool isShowLevel = false;
};

class UITopLayer : public engine::UIPanel, public ITopLayer {
 public:
  static constexpr const char* kName = ITopLayer::kName;
  static constexpr const char* kLevelUpPanel = "UIPlayerLevelUp";
  static constexpr const char* kPlayerLevelPanel = "UIPlayerLevel";
  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  // Icon-count thresholds: a burst flies k + 1 icons, k the first entry at least the amount or
  // -1 (any larger amount).
  static constexpr std::array<int, 15> _CrashCount{1,  5,   11,  19,  29,  39,  49, 69,
                                                   89, 119, 149, 179, 239, 299, -1};
  static constexpr std::array<int, 15> _GemsCount{2,  5,   11,  19,  29,  39,  49, 69,
                                                  89, 119, 149, 179, 239, 299, -1};
  static constexpr std::array<int, 15> _HonorCount{2,  5,   11,  19,  29,  39,  49, 69,
                                                   89, 119, 149, 179, 239, 299, -1};
  static constexpr std::array<int, 15> _LevelCount{2,  5,   12,  19,  29,  39,  49, 69,
                                                   89, 119, 149, 179, 239, 299, -1};
  static constexpr std::array<int, 5> _PassCount{1, 2, 3, 4, -1};
  static int IconIndex(std::span<const int> table, std::int64_t amount);

  static constexpr float kStartDelayStep = 0.03f;  // per icon, before it appears
  static constexpr float kHoldStep = 0.04f;        // per icon, at its resting place
  static constexpr float kFrontBase = 2.f;         // bring-to-front window without icons
  static constexpr float kRollDelay = 1.27f;       // before a counter rolls or the bar steps
  static constexpr int kBarSteps = 20;

  engine::Handle<engine::Button> BtnAddMoney;
  engine::Handle<engine::Text> TextMoney;
  engine::Handle<engine::Button> BtnAddGem;
  engine::Handle<engine::Text> TextGem;
  engine::Handle<engine::Text> TextHonor;
  engine::Handle<engine::Button> ContentLevel;
  engine::Handle<engine::Text> TextLevel;
  engine::Handle<engine::Slider> SliderLevel;
  engine::Handle<engine::GameObject> GetMark;
  engine::Handle<engine::Transform> PanelCrash, PanelGems, PanelHonor, PanelLevel, PanelPass;
  engine::Handle<engine::GameObject> EffectCrash, EffectGem, EffectHonor, EffectLevel;

  std::vector<engine::Vector3> _CrashPos, _GemsPos, _HonorPos, _LevelPos, _PassPos;
  std::vector<engine::Handle<engine::GameObject>> _EffectCrashLight, _EffectGemLight,
      _EffectHonorLight, _EffectLevelLight;

  std::int32_t curPlayerLv = 1;
  int curTransformIndex = -1;
  int lastTransformIndex = -1;
  engine::Coroutine IEnShowTopUI, IEnCoinsNumber, IEnGemNumber, IEnExpNumber;

  void OnHidePlayerLevel() override;
  void OnShowPlayerLevel() override;
  void InitPlayerLevel();
  // Shows the level block for `expNum` experience; returns the level.
  std::int32_t UpdatePlayerExp(float expNum);

  void ShowCoinAddEffect(std::int64_t amount);
  void ShowGemAddEffect(std::int64_t amount);
  void ShowExpAddEffect(std::int64_t amount);
  void ShowLevelAddEffect(std::int32_t amount);
  void ShowPassAddEffect(std::int64_t amount);
  void OnRefreshMoneyText();
  void OnRefreshGemText();
  void OnRefreshExpText();
  void OnTopLayerUpTop();
  void OnTopLayerResetTop();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;

 private:
  struct Burst {
    engine::Transform* panel;
    const std::vector<engine::Vector3>* positions;
    const std::vector<engine::Handle<engine::GameObject>>* lights;
    engine::Vector3 flyTo;
    const char* arrivalSound;
    bool toFront;
    float endScale;
  };
  void InitializeView();
  void InitEffectPos();
  void SetChildPos(engine::Transform* panel, std::vector<engine::Vector3>& positions,
                   engine::GameObject* effect,
                   std::vector<engine::Handle<engine::GameObject>>* lights);
  void ShowCollectAnim(int k, const Burst& burst);
  void ShowOneAnim(float startDelay, float hold, engine::Transform* icon, engine::GameObject* light,
                   engine::Vector3 rest, const Burst& burst);
  engine::Routine ShowUIOnTopLayer(float duration);
  // Rolls a counter after the delay; a new roll of the same counter stops the held one.
  void PlayNumberAnim(engine::Coroutine& held, engine::Text* text, std::int64_t pre,
                      std::int64_t target);
  engine::Routine NumberRollAfterDelay(engine::Handle<NumberScrollAnim> roll, std::int64_t pre,
                                       std::int64_t target);
  void RefreshCounter(engine::Coroutine& held, engine::Text* text, std::int64_t balance);
  engine::Routine ShowExpAddAnim(std::int64_t pre, std::int64_t target);
  void OnOpenShopLayer(int section);
  void OpenPlayerLvPanel();
  // The width and height of the bar's own rectangle, from which the fly-to points are taken.
  engine::Vector2 Size() const;

  std::shared_ptr<UITopLayerData> data_;
};

}  // namespace game
