#pragma once
// Keeps a text in the current language: the text of `key` (or `fallback` while the texts have
// none) is set again whenever the language changes while the label is enabled, and when it is
// enabled after a change.
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/script/MonoBehaviour.h"

namespace game {

class LocalizedLabel : public engine::Cloneable<LocalizedLabel, engine::MonoBehaviour> {
 public:
  LocalizedLabel() = default;
  LocalizedLabel(const LocalizedLabel& other);

  // Shows `key` on the Text of this object from now on.
  void SetKey(std::string key, std::string fallback);
  const std::string& key() const { return key_; }
  // Sets the Text to the translation in the current language.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::string key_;
  std::string fallback_;
  std::uint64_t token_ = 0;
};

}  // namespace game
