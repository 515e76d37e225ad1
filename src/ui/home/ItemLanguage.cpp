/*
 * Builds one language row and ties its toggle to the current language. Build makes the controls,
 * and SetData must follow to give the row its language and its listener. A switch by the user then
 * runs through OnToggle, which sets the language, announces the change and closes the panel.
 */
#include "ui/home/ItemLanguage.h"

#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {
constexpr const char* kLanguagePanel = "UILanguage";
constexpr engine::Color kSelectedColor{0.95f, 0.7f, 0.2f, 1.f};
}  // namespace

ItemLanguage::ItemLanguage() { SetComponentName(kComponentName); }

// A copy starts without a listener of its own.
ItemLanguage::ItemLanguage(const ItemLanguage& other)
    : Cloneable(other),
      toggle(other.toggle),
      TextLanguage(other.TextLanguage),
      ImgSelected(other.ImgSelected),
      curLanguage(other.curLanguage) {}

ItemLanguage* ItemLanguage::Build(const std::string& name, engine::Transform* parent,
                                  engine::Vector2 pos) {
  engine::Image* hit = layout::AddImage(name, parent, pos, kSize);
  hit->SetColor(layout::kButtonColor);
  engine::Transform* root = hit->transform();
  engine::Image* selected = layout::AddMark("ImgSelected", root, {}, kSize);
  selected->SetColor(kSelectedColor);
  selected->gameObject()->SetActive(false);
  auto* item = root->gameObject()->AddComponent<ItemLanguage>();
  item->TextLanguage = layout::AddText("TextLanguage", root, {}, kSize, "", layout::kLabelSize);
  item->ImgSelected = selected;
  auto* toggle = root->gameObject()->AddComponent<engine::Toggle>();
  toggle->SetIsOnWithoutNotify(false);
  toggle->targetGraphic = engine::Handle<engine::Graphic>(hit);
  item->toggle = toggle;
  return item;
}

void ItemLanguage::SetData(const std::string& language) {
  curLanguage = language;
  if (TextLanguage) TextLanguage->SetText(language);
  const bool selected = language == engine::LocalizationManager::CurrentLanguage();
  // Without a toggle the row gets its text only: neither the mark nor a listener is set.
  if (!toggle) return;
  // A row can be filled again, and a listener left from the last fill would run OnToggle twice for
  // one switch.
  if (listener_ != 0) toggle->onValueChanged.RemoveListener(listener_);
  toggle->SetIsOnWithoutNotify(selected);
  if (ImgSelected) ImgSelected->gameObject()->SetActive(selected);
  // The listener holds a handle and tests it, so a toggle event that comes after the row is gone
  // does nothing.
  engine::Handle<ItemLanguage> self(this);
  listener_ = toggle->onValueChanged.AddListener([self](bool isSelected) {
    if (self) self->OnToggle(isSelected);
  });
}

void ItemLanguage::OnToggle(bool isSelected) {
  if (ImgSelected) ImgSelected->gameObject()->SetActive(isSelected);
  if (!isSelected) return;
  engine::LocalizationManager::SetCurrentLanguage(curLanguage);
  if (toggle) toggle->SetIsOnWithoutNotify(true);
  // Triggered after SetCurrentLanguage, so a listener that reads the current language gets the new
  // one.
  EventListenerManager::Instance().Trigger(ListenerType::OnLanguageChange);
  engine::UIManager::CloseByName(kLanguagePanel);
}

}  // namespace game
