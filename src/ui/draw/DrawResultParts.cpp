/*
 * Builds the button row of the draw results and runs the timed reveal of their cards. The reveal
 * is a linked sequence of callbacks that show the cells, start them one by one and then bring up
 * the results block. Skipping jumps the cells and the block straight to that end state.
 */
#include "ui/draw/DrawResultParts.h"

#include "config/ConstKey.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/DOTween.h"
#include "ui/home/UILayout.h"

namespace game::draw {

ResultButtons BuildResultButtons(engine::Transform* parent, engine::Vector2 pos,
                                 const std::string& priceName) {
  const std::string confirm = engine::LocalizationManager::GetTranslation("UITavern/Confirm");
  ResultButtons b;
  b.confirm = layout::AddTextButton("BtnConfirm", parent, pos, confirm, layout::kGoColor);
  // Hidden from the start, since BtnLeft and BtnRight are the default pair; OfferDrawAgain swaps
  // them.
  b.confirm->gameObject()->SetActive(false);
  b.left = layout::AddTextButton("BtnLeft", parent, {pos.x - 190.f, pos.y}, confirm);
  b.right = layout::AddButton("BtnRight", parent, {pos.x + 190.f, pos.y}, {300.f, 110.f},
                              layout::kGoColor);
  layout::AddLabel(b.right, "UITavern/Purchase", "Purchase", {30.f, 0.f}, {200.f, 110.f});
  layout::AddImage("ImgPrice", b.right->transform(), {-110.f, 0.f}, {56.f, 56.f});
  // Created empty for the caller to fill. As a child of BtnRight it disappears together with that
  // button.
  b.price = layout::AddText(priceName, b.right->transform(), {-50.f, -38.f}, {120.f, 34.f}, "", 26);
  return b;
}

void OfferDrawAgain(engine::Button* confirm, engine::Button* left, engine::Button* right,
                    bool offered) {
  // Nothing is restored here: once a call has hidden the pair, a later call with `offered` true
  // does not bring it back.
  if (offered) return;
  if (left) left->gameObject()->SetActive(false);
  if (right) right->gameObject()->SetActive(false);
  if (confirm) confirm->gameObject()->SetActive(true);
}

std::optional<std::int32_t> HonourPerDraw() {
  const auto& values = ConstantTable::NumValues(ConstKey::PrestigeMedals_EachTime);
  // Any other length means the row is not an item id and count pair, so no honour is reported
  // instead of reading a wrong entry.
  if (values.size() != 2) return std::nullopt;
  return values[1];
}

engine::Sequence PlayCardsReveal(engine::GameObject* owner, const Cells& cells,
                                 const CardsReveal& times, void (ItemSoldierTavern::*reveal)(),
                                 engine::Handle<engine::GameObject> results,
                                 engine::Handle<engine::Button> skip, std::function<void()> onShow,
                                 std::function<void()> onEnd) {
  engine::Sequence seq = engine::DOTween::Sequence();
  // Ties the sequence to the owner, so it does not go on playing after that object is destroyed.
  seq.SetLink(engine::Handle<engine::GameObject>(owner));
  // The callbacks run after this function has returned, so they capture copies of the cells and
  // handles and test each one before use.
  seq.InsertCallback(times.showAt, [cells, skip, onShow = std::move(onShow)] {
    if (skip) skip->gameObject()->SetActive(true);
    for (const auto& cell : cells)
      if (cell) cell->gameObject()->SetActive(true);
    if (onShow) onShow();
  });
  for (std::size_t k = 0; k < cells.size(); ++k) {
    const engine::Handle<ItemSoldierTavern> cell = cells[k];
    // With showAt 0.5 and step 0.1, cell 0 starts at 0.5 and cell 9 at 1.4. `reveal` is a member
    // pointer, so each caller picks which animation its cells play.
    seq.InsertCallback(times.showAt + times.step * static_cast<float>(k), [cell, reveal] {
      if (cell) (cell.Get()->*reveal)();
    });
  }
  // Counts one full step after the last cell starts: ten cells with the same times end at 1.5 plus
  // endDelay.
  const float end = times.showAt + times.step * static_cast<float>(cells.size()) + times.endDelay;
  seq.InsertCallback(end, [results, skip, onEnd = std::move(onEnd)] {
    if (results) results->SetActive(true);
    if (skip) skip->gameObject()->SetActive(false);
    if (onEnd) onEnd();
  });
  return seq;
}

// Neither stops the sequence nor runs onShow or onEnd; that is left to the caller, who holds the
// Sequence PlayCardsReveal returned.
void SkipCardsReveal(const Cells& cells, engine::GameObject* results, engine::Button* skip) {
  if (results) results->SetActive(true);
  for (const auto& cell : cells) {
    if (!cell) continue;
    // The cell is activated before its reveal is skipped, as a skip may come before showAt, while
    // the cells are still hidden.
    cell->gameObject()->SetActive(true);
    cell->SkipAction();
  }
  if (skip) skip->gameObject()->SetActive(false);
}

}  // namespace game::draw
