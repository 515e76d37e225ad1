#pragma once
// The daily pack screen: one row per online daily pack, each taken once a day (free after a
// rewarded advert, or bought), and the time left to the daily reset at UTC midnight. Rows are
// made as needed and reused on every rebuild.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/home/DailyPackItem.h"

namespace game {

class UIDailyPackData : public engine::UIPanelData {};

class UIDailyPack : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIDailyPack";

  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  engine::Handle<engine::Button> img_close;
  engine::Handle<engine::Text> txt_time_num;
  engine::Handle<DailyPackItem> DailyPackItemTemplate;  // the row template, hidden
  engine::Handle<engine::Transform> packparent;
  std::vector<engine::Handle<DailyPackItem>> viewitem;
  float resttime = 0.f;
  float resttimecd = 1.f;

  // Shows the online packs in the data view's order, reusing the rows made so far.
  void InitItem();
  // The time left to the next UTC midnight; a daily reset found on the way rebuilds the rows.
  void RestTimeCD();

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void FixedUpdate() override;
};

}  // namespace game
