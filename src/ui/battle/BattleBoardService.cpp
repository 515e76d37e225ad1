#include "ui/battle/BattleBoardService.h"

#include <memory>

#include "battle/field/GameMain.h"
#include "battle/field/Team.h"
#include "battle/field/TeamController.h"
#include "data/GameDataMgr.h"
#include "data/PlatformData.h"
#include "data/UIHelp.h"
#include "engine/core/Log.h"
#include "engine/panels/UIManager.h"
#include "ui/battle/UISoldierGet.h"

namespace game {

void BattleBoardService::Register() {
  static BattleBoardService service;
  IBoardService::Register(&service);
}

std::vector<const TeamGroup*> BattleBoardService::BoardTrucks() const {
  // A truck the board has not built yet (or no board at all) is the saved one.
  const std::vector<TeamGroup>& saved = GameDataMgr::Instance().PlatformData().platformList;
  const TeamController* board = TeamController::Peek();
  std::vector<const TeamGroup*> trucks;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const Team* team = board ? board->GetTeam(static_cast<int>(i)) : nullptr;
    trucks.push_back(team && team->teamData ? team->teamData : &saved[i]);
  }
  return trucks;
}

void BattleBoardService::ShowSoldierGet(const SoldierGetRequest& request) {
  if (request.soldier.empty()) {
    // Nothing to reveal; the experience still shows on the top bar.
    UIHelp::ShowPlayerExpEffect(request.addPlayerExp);
    return;
  }
  // A grant while the screen shows an earlier one queues behind it.
  if (UISoldierGet* open = engine::UIManager::Get<UISoldierGet>()) {
    open->Append(request);
    return;
  }
  auto data = std::make_shared<UISoldierGetData>();
  static_cast<SoldierGetRequest&>(*data) = request;
  engine::UIManager::Open<UISoldierGet>(engine::UILayer::PopUp, data);
}

void BattleBoardService::ShowGuideHome() {
  if (GameMain* main = GameMain::Peek())
    main->ShowGuideHome();
  else
    engine::Log::Warning("[BattleBoardService] no start-up object: home tutorial steps skipped");
}

}  // namespace game
