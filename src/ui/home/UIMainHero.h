#pragma once
// The heroes tab's page: two inner tabs, the heroes (owned ones first: those on trucks, then
// those in the bag, then the heroes not owned yet) and the soldiers (unlocked, then locked),
// each with a counter of owned over listed. A hero cell opens the hero detail on the whole
// list at that hero, a soldier cell opens the soldier detail.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/SaveData.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/home/ItemHero.h"
#include "ui/home/ItemSoldier.h"
#include "ui/home/UIMainHeroInfo.h"

namespace game {

class UIMainHeroData : public engine::UIPanelData {};

class UIMainHero : public engine::UIPanel, public IHeroListPage {
 public:
  static constexpr const char* kName = "UIMainHero";
  static constexpr const char* kSoldierInfo = "UIMainSoldierInfo";
  static constexpr int kGuideStep = 10;
  static constexpr float kGuideDelay = 0.5f;
  // Registers the page (common layer) with its layout.
  static void Register();

  // The card order: higher quality, then more stars, then higher level, then higher id.
  // The quality comes from the soldier table when a's id is below 9999, else the hero table.
  static bool CompareByQuality(const SoldierData& a, const SoldierData& b);
  // Heroes on trucks (truck order), then the bag's heroes, then those not owned; each group
  // sorted by CompareByQuality.
  static std::vector<SoldierData> BuildHeroList();
  // Unlocked and locked soldiers, lower quality first and, within a quality, lower id first.
  static std::vector<SoldierData> UnlockedSoldiers();
  static std::vector<SoldierData> LockedSoldiers();

  // Controls.
  engine::Handle<engine::GameObject> ContentHero;
  engine::Handle<engine::Transform> ContentUnlockHero;
  engine::Handle<engine::Transform> ContentlockHero;
  engine::Handle<ItemHero> ItemUnlockHero;
  engine::Handle<ItemHero> ItemLockHero;
  engine::Handle<engine::GameObject> ContentSoldier;
  engine::Handle<engine::Transform> ContentUnlockSoldier;
  engine::Handle<engine::Transform> ContentlockSoldier;
  engine::Handle<ItemSoldier> ItemUnlockSoldier;
  engine::Handle<ItemSoldier> ItemLockSoldier;
  engine::Handle<engine::ToggleGroup> TabGroup;
  engine::Handle<engine::Toggle> TabHero;
  engine::Handle<engine::Toggle> TabSoldier;
  engine::Handle<engine::Text> TextCapoes;
  engine::Handle<engine::Text> TextHeroNumber;
  engine::Handle<engine::Text> TextSoldiers;
  engine::Handle<engine::Text> TextSoldierNumber;

  // The hero list of the last build; the hero detail pages through this very list.
  std::vector<SoldierData> allHerolist;

  // Rebuilds both pages (also when the hero detail closes).
  void InitializeView() override;
  // Opens the hero detail on allHerolist at `index`.
  void OpenHeroInfo(std::size_t index);
  // Opens the soldier detail on `data`.
  static void OpenSoldierInfo(const SoldierData& data);
  // The shown cells of a container, in child order.
  static std::vector<engine::GameObject*> ShownCells(engine::Transform* content);

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnShow() override;

 private:
  void OnTabChanged(bool heroTab, bool isOn);
  void ShowGuide();
};

}  // namespace game
