#pragma once
// The draw results' card cells: a card back over the face, quality frames and effects, and the
// two reveals (the turn-over of a cell filled with its back, the pop of one filled without it),
// each a tween sequence that SkipAction jumps to the end of.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "ui/home/ItemSoldier.h"

namespace game {

class ItemSoldierTavern : public engine::Cloneable<ItemSoldierTavern, ItemSoldierBase> {
 public:
  static constexpr const char* kComponentName = "ItemSoldierTavern";
  // Turn-over: each half (to the edge, back to full width) takes this long.
  static constexpr float kTurnHalf = 0.23f;
  static constexpr float kTurnEdge = 0.23f;  // x scale at the edge
  // Pop: from kPopStart to kPopHigh, kPopLow and 1.
  static constexpr float kPopStart = 0.44f;
  static constexpr float kPopHigh = 1.23f;
  static constexpr float kPopHighSeconds = 0.25f;
  static constexpr float kPopLow = 0.85f;
  static constexpr float kPopStepSeconds = 0.12f;
  // Qualities from which the star effect and the boom show.
  static constexpr std::int32_t kStarQuality = 3;
  static constexpr std::int32_t kBoomQuality = 4;

  ItemSoldierTavern();

  static ItemSoldierTavern* Build(const std::string& name, engine::Transform* parent,
                                  engine::Vector2 pos = {});

  engine::Handle<engine::Image> Back;
  engine::Handle<engine::GameObject> Content;
  engine::Handle<engine::Transform> all;
  // Frame effects by quality from Rare up: 0 Rare, 1 Epic, 2 Legendary.
  std::vector<engine::Handle<engine::GameObject>> frameList;
  engine::Handle<engine::GameObject> starEffect;
  engine::Handle<engine::GameObject> boomEffect;
  engine::Handle<engine::GameObject> bgEffect;
  engine::Sequence ItemSeq;

  // A soldier card, face hidden; the back stays shown with isShowBack.
  void Init(const SoldierData& data, bool isShowBack) override;
  // The turn-over.
  void PlayAction() override;
  // The pop of a cell filled without its back.
  void PlayOtherAction();
  // The revealed card at once, without the boom.
  void SkipAction() override;

  // The quality frame of the card shown, or null (a Common card has none).
  engine::GameObject* QualityFrame() const;

  void OnDestroy() override;

 protected:
  // A tavern cell of class Cell named `name` under `parent`, with its card laid out.
  template <class Cell>
  static Cell* BuildCell(const std::string& name, engine::Transform* parent, engine::Vector2 pos) {
    auto* cell = CellRoot(name, parent, pos)->AddComponent<Cell>();
    cell->BuildCard();
    return cell;
  }

 private:
  static engine::GameObject* CellRoot(const std::string& name, engine::Transform* parent,
                                      engine::Vector2 pos);
  // Lays out back, face, frames and effects under this cell's object.
  void BuildCard();
};

}  // namespace game
