/*
 * Shows the result of a purchase and reports back once the player dismisses it. Callers go through
 * the IBuyLoadingScreen object that Register installs; it opens the panel and passes the texts and
 * action on to the panel's SetData. Both buttons lead to CloseAndCall, which runs the stored
 * action at most once, with a flag telling whether a shop type was given.
 */
#include "ui/home/UIBuyLoading.h"

#include "data/UIHelp.h"
#include "engine/core/Log.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "platform/ProductManager.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr const char* kTitle = "UITavern/Purchase";
constexpr const char* kContent = "UIMainShop/ShopBuyTips/txt_tips/purchasesuccess";
constexpr const char* kConfirm = "UITavern/Confirm";

void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The product grant's dialog: opens the panel and fills it.
class BuyLoadingDialog : public IBuyLoadingScreen {
 public:
  void SetData(const std::string& shopname, const std::optional<std::string>& shoptype,
               std::function<void(bool)> action) override {
    if (auto* dialog = engine::UIManager::Open<UIBuyLoading>()) {
      dialog->SetData(shopname, shoptype, std::move(action));
      return;
    }
    // No dialog to close: what closing it does happens at once.
    engine::Log::Error("[UIBuyLoading] the purchase result dialog could not be opened");
    // Passes the same flag CloseAndCall would, so the caller's follow-up also runs when no panel
    // could be opened.
    if (action) action(shoptype.has_value());
  }
};

}  // namespace

void UIBuyLoading::Register() {
  engine::UIManager::Register<UIBuyLoading>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIBuyLoading& panel) {
        engine::Transform* r = root.transform();
        engine::Image* block = layout::AddImage("block", r, {}, {1080.f, 1920.f});
        block->SetColor(layout::kDimColor);
        panel.block = block->gameObject();
        engine::Image* popup = layout::AddImage("PopupUI", r, {}, {800.f, 560.f});
        popup->SetColor(layout::kTrackColor);
        panel.PopupUI = popup->gameObject();
        engine::Transform* p = popup->transform();
        panel.txt_title = layout::AddText("txt_title", p, {0.f, 220.f}, {600.f, 70.f}, "", 44);
        panel.img_close = layout::AddButton("img_close", p, {350.f, 230.f}, {80.f, 80.f});
        layout::AddLabel(panel.img_close.Get(), "", "X");
        panel.txt_content = layout::AddText("txt_content", p, {0.f, 30.f}, {700.f, 200.f}, "", 36);
        panel.btn_confirm =
            layout::AddButton("btn_confirm", p, {0.f, -190.f}, {300.f, 110.f}, layout::kGoColor);
        panel.txt_confirm = layout::AddText("txt_confirm", panel.btn_confirm->transform(), {},
                                            {300.f, 110.f}, "", layout::kLabelSize);
        engine::GameObject* waiting =
            layout::Node("Longding", r, {}, {1080.f, 1920.f})->gameObject();
        layout::AddText("Text", waiting->transform(), {}, {600.f, 80.f}, "...", 44);
        // Starts hidden, so the popup is what shows until ShowLoading(true) swaps the two.
        waiting->SetActive(false);
        panel.Longding = waiting;
      });
  // Static because its address is handed over for later calls, so the object has to outlive this
  // function.
  static BuyLoadingDialog dialog;
  IBuyLoadingScreen::Register(&dialog);
}

std::shared_ptr<engine::UIPanelData> UIBuyLoading::CreateDefaultData() const {
  return std::make_shared<UIBuyLoadingData>();
}

// Exactly one of the waiting node and the popup is active after a call; the dimmed block behind
// them is left as it is.
void UIBuyLoading::ShowLoading(bool show) {
  SetActive(Longding, show);
  SetActive(PopupUI, !show);
}

void UIBuyLoading::SetData(const std::string& shopname, const std::optional<std::string>& shoptype,
                           std::function<void(bool)> action) {
  // Brings the popup back in case the panel was left in its waiting state.
  ShowLoading(false);
  if (txt_title) txt_title->SetText(engine::LocalizationManager::GetTranslation(kTitle));
  if (txt_content)
    txt_content->SetText(engine::LocalizationManager::GetTranslationFormat(kContent, shopname,
                                                                           shoptype.value_or("")));
  if (txt_confirm) txt_confirm->SetText(engine::LocalizationManager::GetTranslation(kConfirm));
  // Replaces an action still pending from an earlier fill without running it.
  clossCall = std::move(action);
  // Records the presence of the type, not its text: a missing type prints as empty in the message,
  // yet only its absence makes the flag false.
  RigthAway = shoptype.has_value();
  engine::Handle<UIBuyLoading> self(this);
  auto close = [self] {
    if (self) self->CloseAndCall();
  };
  UIHelp::OnBtnClick(img_close.Get(), close);
  UIHelp::OnBtnClick(btn_confirm.Get(), close);
}

void UIBuyLoading::CloseAndCall() {
  // Taken first: a second press before the panel is gone runs nothing again.
  std::function<void(bool)> call = std::move(clossCall);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly. As this
  // happens before the call, an action that fills this dialog again can store a new one without
  // losing it.
  clossCall = nullptr;
  // Read before CloseSelf, so that nothing after closing touches the panel's members.
  const bool soon = RigthAway;
  CloseSelf();
  if (call) call(soon);
}

}  // namespace game
