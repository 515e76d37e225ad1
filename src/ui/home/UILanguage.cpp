/*
 * Fills a dialog with one entry for each language that the localisation manager reports. Register
 * builds the frame and a hidden entry template inside a list that carries a toggle group. OnInit
 * wires the close buttons, then clones the template under the same list, gives each clone its
 * language and joins it to the group. The clones are kept in `items`.
 */
#include "ui/home/UILanguage.h"

#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {
constexpr float kRowStep = 140.f;
}  // namespace

void UILanguage::Register() {
  engine::UIManager::Register<UILanguage>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UILanguage& panel) {
        engine::Transform* r = root.transform();
        panel.Mask = layout::AddButton("Mask", r, {}, {1080.f, 1920.f}, layout::kDimColor);
        engine::Image* box = layout::AddImage("Bg", r, {}, {860.f, 1100.f});
        box->SetColor(layout::kTrackColor);
        engine::Transform* b = box->transform();
        layout::AddLocalizedText("Title", b, {0.f, 480.f}, {600.f, 80.f}, "UILanguage/Title",
                                 "Language", 44);
        panel.BtnClose = layout::AddButton("BtnClose", b, {380.f, 490.f}, {80.f, 80.f});
        layout::AddLabel(panel.BtnClose.Get(), "", "X");
        engine::Transform* list = layout::Node("Content", b, {0.f, 340.f}, {760.f, 800.f});
        // The group sits on the list itself because OnInit looks for it on the template's parent.
        list->gameObject()->AddComponent<engine::ToggleGroup>();
        ItemLanguage* item = ItemLanguage::Build("ItemLanguage", list);
        item->gameObject()->SetActive(false);
        panel.itemLanguage = item;
      });
}

std::shared_ptr<engine::UIPanelData> UILanguage::CreateDefaultData() const {
  return std::make_shared<UILanguageData>();
}

void UILanguage::OnInit(engine::UIPanelData*) {
  engine::Handle<UILanguage> self(this);
  auto close = [self] {
    if (self) self->CloseSelf();
  };
  UIHelp::OnBtnClick(Mask.Get(), close);
  UIHelp::OnBtnClick(BtnClose.Get(), close);
  // The close buttons are wired before this test, so a panel without a template can still be
  // dismissed.
  if (!itemLanguage) return;
  engine::Transform* parent = itemLanguage->transform()->parent();
  auto* group = parent ? parent->gameObject()->GetComponent<engine::ToggleGroup>() : nullptr;
  const auto& languages = engine::LocalizationManager::GetAllLanguages();
  for (std::size_t i = 0; i < languages.size(); ++i) {
    // Clones go under the template's own parent, which puts them in the list beside the hidden
    // original.
    engine::Handle<engine::GameObject> copy =
        engine::Instantiate(itemLanguage->gameObject(), parent);
    ItemLanguage* entry = copy ? copy->GetComponent<ItemLanguage>() : nullptr;
    if (!entry) continue;
    // Positions follow the language index: the third entry, i = 2, lands at y = -280. If a copy
    // fails, its place stays blank and the later entries do not move up.
    entry->transform()->SetLocalPosition({0.f, -kRowStep * static_cast<float>(i), 0.f});
    entry->SetData(languages[i]);
    if (group && entry->toggle) entry->toggle->SetGroup(group);
    // Shown last, once its language, position and group are set.
    entry->gameObject()->SetActive(true);
    items.emplace_back(entry);
  }
}

}  // namespace game
