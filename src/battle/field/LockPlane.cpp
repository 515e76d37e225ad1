/*
 * Keeps a locked truck's zero-based number, shows it plus one, and on a press looks up the
 * unlocking stage by that number in the Unlock_Car list.
 */
#include "battle/field/LockPlane.h"

#include "config/ConfigField.h"
#include "config/ConstKey.h"
#include "data/UIHelp.h"
#include "engine/i18n/Format.h"

namespace game {

void LockPlane::SetTexts(int teamid) {
  team = teamid;
  text_ = std::to_string(teamid + 1);
}

void LockPlane::OnMouseDown() {
  if (UIHelp::CheckGuiRaycastObjects()) return;
  const std::int32_t stage =
      ListAt(ConstantTable::NumValues(ConstKey::Unlock_Car), static_cast<std::size_t>(team));
  UIHelp::Toast(engine::Format(kUnlockToast, stage));
}

}  // namespace game
