#pragma once
// The shop tab's page: the offers that can still be bought, in sections (pack cards, a gem
// grid, a cash grid) on a scrolled content, rebuilt whenever the shop view changes. It scrolls
// itself to the gem or cash section on request and makes one offer there pop, and holds the
// confirmation box of in-game-currency purchases.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "config/OrderedDict.h"
#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/home/Activity1.h"
#include "ui/home/Activity2.h"
#include "ui/home/ActivityType.h"
#include "ui/home/ShopBuyTips.h"

namespace game {

class UIMainShopData : public engine::UIPanelData {};

class UIMainShop : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIMainShop";
  static constexpr const char* ImgTypeBgPath1 = "act_red";
  static constexpr const char* ImgTypeBgPath2 = "act_blue";
  // Heights of the content's parts, and the offsets of the scroll to the cash section.
  static constexpr float kHeaderHeight = 140.f;
  static constexpr float kGridHeight = 1000.f;
  static constexpr float kCardHeight = 700.f;
  static constexpr float kSpacerHeight = 80.f;
  static constexpr float kCashOffset = 390.f;
  static constexpr float kCashPerChild = 25.f;
  static constexpr float kScrollDelay = 0.25f;
  static constexpr float kScrollSeconds = 0.2f;

  // Registers the page (common layer) with its layout.
  static void Register();

  engine::Handle<engine::ScrollRect> scroll;
  engine::Handle<engine::RectTransform> Content;
  // Templates, shrunk to nothing.
  engine::Handle<ActivityType> ActivityTypeTemplate;
  engine::Handle<Activity1> Activity1Template;
  engine::Handle<Activity2> Activity2Template;
  engine::Handle<ShopBuyTips> shopBuyTips;

  OrderedDict<std::int32_t, engine::Handle<ActivityType>> types;
  OrderedDict<std::int32_t, engine::Handle<Activity1>> itemobject;
  engine::Handle<Activity2> gemsparent;
  engine::Handle<Activity2> cashparent;
  float gemspos = 0.f;
  float cashpos = 0.f;
  float maxheigth = 0.f;

  // Rebuilds the page from the shop rows that can still be bought.
  void InitShopItem();
  // After a short delay scrolls to section `eventid` (2 gems, 3 cash, else the top) and, for a
  // positive `neednum`, makes the offer at `index` of that section pop.
  void ContentMoveToPos(std::int32_t eventid, std::int32_t index, std::int32_t neednum);
  // "OnShowShopBuyTips": the question text and the shop row id.
  void OpenShopBuyTips(std::optional<std::string> text, std::optional<std::int64_t> shopId);
  void DeleteActivity();
  // Where the scroll to the cash section ends (the content's local height).
  float CashScrollTarget() const;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnOpen() override;
  void OnClose() override;

 private:
  // A copy of `templ` under Content at the current height, `height` tall.
  engine::GameObject* Place(const engine::Component* templ, float height);
  ActivityType* AddHeader(std::int32_t eventid);
  void AddSpacer();
  Activity2* AddGrid(const std::vector<Activity>& offers);
  int ContentChildren() const;
};

}  // namespace game
