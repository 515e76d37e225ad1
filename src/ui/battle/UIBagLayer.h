#pragma once
// The card bag (the barracks) beside the formation board: the player's hero cards and soldier
// cards in two lists with tabs and two sort orders each, the formation's battle power, recall
// all (every soldier but the first back into the bag), merge all (equal soldier cards of the
// bag at once) and the enemy preview. Cards are dragged from here onto the trucks. It stands
// for the bag to the board's drag models (ICardBag, ICardBagMarks) while it lives.
#include <memory>
#include <optional>
#include <vector>

#include "battle/field/BoardRules.h"
#include "battle/field/GuideSteps.h"
#include "battle/field/ICardBag.h"
#include "data/SaveData.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/script/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/GridScroller.h"

namespace game {

class SoldierCard;

class UIBagLayerData : public engine::UIPanelData {};

class UIBagLayer : public engine::UIPanel, public ICardBag, public ICardBagMarks {
 public:
  static constexpr const char* kName = "UIBagLayer";
  // The tutorial prompt of the first hero drag, and its flag.
  static constexpr const char* kGuideDragCapo = "UIGuideDragCapo";
  static constexpr const char* kGuideDragCapoFlag = "guide_drag_capo";
  static constexpr float kGuideDelay = 0.7f;

  // Registers the panel (common layer) with its layout.
  static void Register();

  // Controls (set by the layout).
  engine::Handle<engine::RectTransform> BG;
  engine::Handle<engine::Toggle> toggle_hero;
  engine::Handle<engine::Toggle> toggle_soldier;
  engine::Handle<engine::Button> btn_hero;
  engine::Handle<engine::Button> btn_soldier;
  engine::Handle<engine::ScrollRect> scrollview_hero;
  engine::Handle<engine::ScrollRect> scrollview_soldier;
  engine::Handle<engine::Button> btn_hero_level_selction;
  engine::Handle<engine::Button> btn_hero_quality_selction;
  engine::Handle<engine::Button> btn_level_selction;
  engine::Handle<engine::Button> btn_quality_selction;
  engine::Handle<engine::GameObject> pnl_go;
  engine::Handle<engine::Button> btn_close;
  engine::Handle<engine::Button> btn_back;
  engine::Handle<engine::Button> btn_watch;
  engine::Handle<engine::Text> txt_fight;
  engine::Handle<engine::Button> btn_recovery;
  engine::Handle<engine::Button> btn_merg;

  // The two orders of each list, every key descending.
  static void SortSoldiers(std::vector<SoldierData>& list, bool byLevel);
  static void SortHeroes(std::vector<SoldierData>& list, bool byLevel);

  void CloseSelfPanel();
  void UpdateBattlePower();
  void InitHeroPanel(bool sortByLevel, bool needSort);
  void InitSoldierPanel(bool sortByLevel, bool needSort);
  // Sort by TabState and redraw.
  void RefreshHeroCard();
  void RefreshSoldierCard();
  void OnShowHeCheng(int id, int level, int index);
  engine::GameObject* GetCardGO();
  void RecoverySoldier();
  void MergSoldier();
  void ToggleValueChanged();

  // The cards on screen of a list.
  std::vector<SoldierCard*> HeroCards() const;
  std::vector<SoldierCard*> SoldierCards() const;

  // ICardBag.
  bool IsShown() const override;
  engine::Transform* Panel() const override;
  engine::GameObject* CardTemplate() const override;
  void FillCard(engine::GameObject* copy, const SoldierData& card, bool levelUpMark) override;
  float AreaTop() const override;
  void UpdateBag(bool IsHero) override;
  std::optional<SoldierData> CardOf(const SoldierCard* card) const override;
  // ICardBagMarks.
  void ClearMergeMarks() override;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnOpen() override;

 private:
  void BindButtons();
  // Level mode shows the quality button and hides the level button; quality mode the reverse.
  void SetHeroSortButtons(bool qualityMode);
  void SetSoldierSortButtons(bool qualityMode);
  void SortHeroesBy(int tabState);
  void SortSoldiersBy(int tabState);
  void InitItem(engine::Transform* cell, int index);
  void SetBagCam(bool active);
  engine::Routine GuideDragCapo();
  void Unregister();

  engine::Handle<GridScroller> soldierGrid_;
};

}  // namespace game
