#pragma once
// The home tab bar: five tabs at the bottom of the home screen, each opening one full page by
// its panel name on the common layer. Changing tabs slides the new page in from the side of the
// new tab and the old page out to the other side, and shows or hides the top bar. Other screens
// switch tabs by raising "OnChangeMainTab" with a tab number.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Toggle.h"
#include "ui/home/ItemTab.h"

namespace game {

enum class TabToggles : std::int32_t {
  Null = 0,
  TabShop = 1,
  TabHero = 2,
  TabMap = 3,
  TabFunc = 4,
  TabArena = 5,
};

class UIMainTabData : public engine::UIPanelData {};

class UIMainTab : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIMainTab";
  // The heroes tab as the tutorial finds it in the bar.
  static constexpr const char* kHeroTabPath = "TabGroup/TabHero";
  static constexpr float kSlideSeconds = 0.2f;

  // One tab: its control, the page it opens and whether the top bar shows with it.
  struct Tab {
    TabToggles index;
    const char* control;
    const char* page;
    bool withTopBar;
  };
  static constexpr std::array<Tab, 5> kTabs{{
      {TabToggles::TabShop, "TabShop", "UIMainShop", true},
      {TabToggles::TabHero, "TabHero", "UIMainHero", true},
      {TabToggles::TabMap, "TabMap", "UIMainMap", true},
      {TabToggles::TabFunc, "TabBase", "UIMainFunc", false},
      {TabToggles::TabArena, "TabArena", "UIMainMore3", false},
  }};
  // The tab of an "OnChangeMainTab" value: 0 is the map tab; none outside 0..5.
  static std::optional<TabToggles> TabOfValue(std::int64_t value);

  // Registers the panel (common layer) with its layout.
  static void Register();

  engine::Handle<engine::ToggleGroup> TabGroup;
  std::array<engine::Handle<ItemTab>, 5> tabs;  // in the group's child order

  TabToggles curIndexTab = TabToggles::Null;
  std::string curTabName;
  std::string preTabName;

  // Opens the page `panelName` of tab `tabIndex` when `isShow`, sliding it in.
  void ChangePage(const std::string& panelName, bool isShow, TabToggles tabIndex);
  // Turns the tab's toggle on (the map tab's for Null).
  void SelectTab(TabToggles tab);

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnOpen() override;
  void OnShow() override;
  void OnHide() override;
  void OnClose() override;

 private:
  void OnTabChanged(const Tab& tab, bool isShow);
  void OnChangeMainTab(std::optional<std::int64_t> value);
  // Shows the map page and the top bar and turns the map tab on.
  void ShowHome();

  std::shared_ptr<UIMainTabData> data_;
  bool firstOpening_ = true;
};

}  // namespace game
