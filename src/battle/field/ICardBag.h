#pragma once
// The card bag as the board's drag models see it: while it is open and active, a model held
// over its area shows a card copy, and a release there drops into the bag. The card bag
// registers it while it lives.
#include <optional>

#include "data/SaveData.h"
#include "data/ServiceSlot.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class SoldierCard;

class ICardBag : public ServiceSlot<ICardBag> {
 public:
  virtual ~ICardBag() = default;
  // The bag panel is open and active.
  virtual bool IsShown() const = 0;
  // The bag panel's transform: card copies are made under it and placed in its space.
  virtual engine::Transform* Panel() const = 0;
  // The bag's card template.
  virtual engine::GameObject* CardTemplate() const = 0;
  // Fills a copy of the card template with a card: bag index -1, not a bag card, no effect.
  virtual void FillCard(engine::GameObject* copy, const SoldierData& card, bool levelUpMark) = 0;
  // The top of the bag area as a local height of the panel (the background's local height plus
  // half its height): a copy above it lies outside the bag.
  virtual float AreaTop() const = 0;
  // Shows the bag's heroes (true) or soldiers (false).
  virtual void UpdateBag(bool heroes) = 0;
  // The card that a bag card shows; none for null.
  virtual std::optional<SoldierData> CardOf(const SoldierCard* card) const = 0;
};

// One drag step of a board model with the open bag in mind: none while the bag is not shown;
// else the model's card copy (made once from the bag's card template, scaled, with its own
// canvas sorted above the bag's cards) is placed at the UI point over the model, shown only
// over the bag's area, and the bag shows its heroes or soldiers while it is; true then.
inline constexpr float kBagCardCopyScale = 1.1f;
inline constexpr int kBagCardCopySortingOrder = 105;
// A copy of a card object under parent, scaled, with its own canvas sorted above the bag's
// cards (which takes no pointer from them), active; null when there is nothing to copy.
engine::GameObject* CopyBagCard(const engine::GameObject* original, engine::Transform* parent);
std::optional<bool> HoverBag(engine::Handle<engine::GameObject>& copy, const SoldierData& card,
                             bool hero, engine::Vector3 world);
void DestroyBagCardCopy(engine::Handle<engine::GameObject>& copy);

}  // namespace game
