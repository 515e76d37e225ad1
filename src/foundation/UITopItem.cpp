/*
 * Opens and closes a panel by one shared name, so both calls mean the same panel.
 */
#include "foundation/UITopItem.h"

#include "engine/panels/UIManager.h"

namespace game {

void UITopItem::Start() { engine::UIManager::OpenByName(kPanel, engine::UILayer::PopUp); }

void UITopItem::OnDestroy() { engine::UIManager::CloseByName(kPanel); }

}  // namespace game
