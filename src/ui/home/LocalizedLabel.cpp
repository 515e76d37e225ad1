/*
 * Writes a key's translation to the Text on the same object, subscribing to language changes in
 * OnEnable and unsubscribing in OnDisable; a token_ of 0 means not subscribed.
 */
#include "ui/home/LocalizedLabel.h"

#include "engine/i18n/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

namespace game {

// A copy listens for itself once enabled.
LocalizedLabel::LocalizedLabel(const LocalizedLabel& other)
    : Cloneable(other), key_(other.key_), fallback_(other.fallback_) {}

void LocalizedLabel::SetKey(std::string key, std::string fallback) {
  key_ = std::move(key);
  fallback_ = std::move(fallback);
  Refresh();
}

void LocalizedLabel::Refresh() {
  // Without a key the Text keeps what it already shows.
  if (key_.empty()) return;
  if (auto* text = gameObject()->GetComponent<engine::Text>())
    text->SetText(engine::LocalizationManager::GetTranslation(key_, fallback_));
}

void LocalizedLabel::OnEnable() {
  Refresh();
  // A repeated OnEnable keeps the existing subscription, whose token would otherwise be lost.
  if (token_ != 0) return;
  engine::Handle<LocalizedLabel> self(this);
  token_ = engine::LocalizationManager::AddLanguageChanged([self](const std::string&) {
    if (self) self->Refresh();
  });
}

void LocalizedLabel::OnDisable() {
  if (token_ != 0) engine::LocalizationManager::RemoveLanguageChanged(token_);
  token_ = 0;
}

void LocalizedLabel::OnDestroy() { OnDisable(); }

}  // namespace game
