#pragma once
// The lucky pick: three different cards of the top tier's lucky group are dealt; the first one
// taken is free and uses up one full lucky bar, the two others may then be bought for gems.
// Before the first take the three cards may be dealt again, up to five times, for gems or an
// advert. Each card taken flies onto its board grid (or goes into the bag).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "battle/field/FieldServices.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/draw/ItemLuckyCard.h"

namespace game {

struct EntityData_DrawGroupCfg;
struct EntityData_SoldierDrawCfg;
class GridData;

class UIDrawCardLucky : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIDrawCardLucky";
  static constexpr float smallTime = 0.2f;
  static constexpr float junpTime = 0.5f;
  static constexpr int kRefreshes = 5;
  static constexpr int kCards = 3;
  static constexpr std::int32_t kRefreshPrice = 400;
  static constexpr float kDealStep = 0.2f;
  static constexpr float kTitleDelay = 0.9f;
  static constexpr float kRegroupTime = 0.3f;
  static constexpr std::array<engine::Vector3, 3> luckyCardThirdPos{
      engine::Vector3{-316.f, 0.f, 0.f}, engine::Vector3{0.f, 0.f, 0.f},
      engine::Vector3{316.f, 0.f, 0.f}};
  static constexpr std::array<engine::Vector3, 2> luckyCardSecPos{engine::Vector3{-158.f, 0.f, 0.f},
                                                                  engine::Vector3{158.f, 0.f, 0.f}};
  // Registers the panel (common layer) with its layout.
  static void Register();

  // Controls.
  engine::Handle<engine::GameObject> PanelUI;
  engine::Handle<engine::Animator> ImgTitle;
  engine::Handle<engine::Text> TextSelect;
  engine::Handle<engine::Transform> PanelCards;
  engine::Handle<game::ItemLuckyCard> ItemLuckyCard;  // the card template
  engine::Handle<engine::GameObject> PanelRefresh;
  engine::Handle<engine::Button> BtnGem;
  engine::Handle<engine::Button> BtnAd;
  engine::Handle<engine::Text> TextRefreshCount;
  engine::Handle<engine::Button> BtnClose;
  engine::Handle<engine::GameObject> FlyBall;

  // State.
  const EntityData_SoldierDrawCfg* _soldierDrawCfg = nullptr;
  std::vector<engine::Handle<game::ItemLuckyCard>> itemLuckyCards;
  std::int32_t refreshCount = kRefreshes;
  std::int32_t totalItem = kCards;
  GridData* tmpGrid = nullptr;
  engine::Vector3 orgPos;
  // A take runs (from the tap to the card's landing): every card and refresh control is locked.
  bool taking = false;

  // The rows of the tier's lucky group, in table order; nothing (with an error) when the group
  // cannot deal three different cards.
  std::optional<std::vector<const EntityData_DrawGroupCfg*>> LuckyGroup() const;
  // Deals three cards.
  void InitializeView();
  // One row of `group` by weight.
  static const EntityData_DrawGroupCfg* GetCardByGroup(
      const std::vector<const EntityData_DrawGroupCfg*>& group);
  // Takes the card: free (the lucky points) or already paid for with gems.
  void ChooseCardItem(game::ItemLuckyCard* card, std::int32_t soldierId, bool isFree);
  void ShowBuyView();
  void ShowUIAnim(float delayTime);
  void OnRefreshByGem();
  void OnRefreshByAd();
  void PlayJump(std::function<void()> complete);

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnShow() override;
  void OnClose() override;

 private:
  // Whether a refresh may start now.
  bool CanRefresh() const;
  // The cards on offer are removed and three new ones dealt.
  void Refresh();
  void Lock(bool on);
};

}  // namespace game
