#pragma once
// The language choice: one entry per language of the localisation table, in its order.
#include <memory>
#include <vector>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "ui/home/ItemLanguage.h"

namespace game {

class UILanguageData : public engine::UIPanelData {};

class UILanguage : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UILanguage";
  static void Register();

  engine::Handle<engine::Button> Mask;
  engine::Handle<engine::Button> BtnClose;
  // The hidden entry template.
  engine::Handle<ItemLanguage> itemLanguage;
  // The entries made from it, in the table's order.
  std::vector<engine::Handle<ItemLanguage>> items;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
};

}  // namespace game
