#pragma once
// What the draw result screens share: the row of close and draw-again buttons with the price,
// the honour of one gem draw and the card as a record.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/CardResult.h"
#include "data/SaveData.h"
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/home/ItemSoldierTavern.h"

namespace engine {
class Transform;
}

namespace game::draw {

struct ResultButtons {
  engine::Handle<engine::Button> confirm;  // close, shown alone when another draw is not offered
  engine::Handle<engine::Button> left;     // close
  engine::Handle<engine::Button> right;    // draw again
  engine::Handle<engine::Text> price;      // the draw-again price, on `right`
};

// BtnConfirm (hidden), BtnLeft and BtnRight with the price text `priceName`, centred at `pos`.
ResultButtons BuildResultButtons(engine::Transform* parent, engine::Vector2 pos,
                                 const std::string& priceName);

// Another draw is offered only when `offered`; otherwise BtnLeft and BtnRight are hidden and
// BtnConfirm is shown. An offered draw leaves the buttons as laid out.
void OfferDrawAgain(engine::Button* confirm, engine::Button* left, engine::Button* right,
                    bool offered);

// The honour of one gem draw (the count of constant row 39), when that row holds exactly its
// item id and count.
std::optional<std::int32_t> HonourPerDraw();

// The reveal of the ten- and thirty-card results, played on `owner`: at `showAt` the skip
// button and every cell are shown and `onShow` runs; cell k starts `reveal` at
// showAt + step × k; at showAt + step × (number of cells) + endDelay the results block is
// shown, the skip hidden and `onEnd` runs.
struct CardsReveal {
  float showAt;
  float step;
  float endDelay;
};
using Cells = std::vector<engine::Handle<ItemSoldierTavern>>;
engine::Sequence PlayCardsReveal(engine::GameObject* owner, const Cells& cells,
                                 const CardsReveal& times, void (ItemSoldierTavern::*reveal)(),
                                 engine::Handle<engine::GameObject> results,
                                 engine::Handle<engine::Button> skip, std::function<void()> onShow,
                                 std::function<void()> onEnd);
// The skip of that reveal: every cell shown at the end of its reveal, the results block shown,
// the skip hidden.
void SkipCardsReveal(const Cells& cells, engine::GameObject* results, engine::Button* skip);

// A drawn card as the cells and the card obtained tip take it.
inline SoldierData CardRecord(std::int32_t soldierId, std::int32_t level) {
  return {soldierId, SoldierType::Soldier, level, 0, 0, false};
}

}  // namespace game::draw
