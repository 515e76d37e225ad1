#pragma once
// The cash draw, its tier chooser and the lucky pick on the battle board: the arrange screen
// stands, and the draw screens are the real ones (the missing-cash prompt stays the recording
// stand-in).
#include <string>

#include "battle/field/TeamController.h"
#include "config/ConfigRecords.h"
#include "data/PlayerDataInfo.h"
#include "engine/panels/UIManager.h"
#include "game/ui/ScreenFixture.h"
#include "ui/draw/DrawScreens.h"

namespace game::test {

class DrawCardTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    for (const char* name : {"UIDrawCard", "UIDrawCardLucky", "UIDrawCardSection"})
      engine::UIManager::Unregister(name);
    RegisterDrawScreens();
  }

  // The arrange screen at `stage` with `bought` cards bought so far and these lucky points;
  // the first truck holds one soldier on grid 0.
  void Arrange(std::int32_t stage, std::int32_t bought, std::int32_t points = 0) {
    PlayerDataInfo& player = Mgr().PlayerData();
    player.SetStage(stage);
    player.SetBuyCardCount(bought);
    player.SetLuckyPoint(points);
    StartArrange(stage, {Soldier(1001, 1)});
  }
  static const EntityData_SoldierDrawCfg* Tier(int id) {
    return EntityData_SoldierDrawCfgMgr::Instance().GetDataByID(id);
  }
  static bool Shown(const char* screen, const char* path) {
    engine::GameObject* c = Control(screen, path);
    return c && c->activeInHierarchy();
  }
  static bool BoardDrags() { return TeamController::Peek()->canDrag; }
};

}  // namespace game::test
