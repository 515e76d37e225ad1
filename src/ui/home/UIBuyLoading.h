#pragma once
// The purchase result dialog, shown after a bought pack of cash or gems is granted: "purchase
// successful" with the amount and the item's name; its close and confirm buttons close it and
// then run the close action (which completes the first purchase). It fills the product grant's
// dialog slot.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class UIBuyLoadingData : public engine::UIPanelData {};

class UIBuyLoading : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UIBuyLoading";
  // Registers the panel (pop-up layer) with its layout, and the grant's dialog slot.
  static void Register();

  engine::Handle<engine::GameObject> block;
  engine::Handle<engine::GameObject> PopupUI;
  engine::Handle<engine::Text> txt_title;
  engine::Handle<engine::Button> img_close;
  engine::Handle<engine::Text> txt_content;
  engine::Handle<engine::Button> btn_confirm;
  engine::Handle<engine::Text> txt_confirm;
  engine::Handle<engine::GameObject> Longding;

  std::function<void(bool)> clossCall;
  bool RigthAway = false;

  // Fills the dialog; `action` runs after it closes, with true when a type text was given.
  void SetData(const std::string& shopname, const std::optional<std::string>& shoptype,
               std::function<void(bool)> action);
  // The waiting canvas instead of the dialog when true, the dialog when false.
  void ShowLoading(bool show);

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;

 private:
  void CloseAndCall();
};

}  // namespace game
