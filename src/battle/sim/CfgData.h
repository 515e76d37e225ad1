#pragma once
// What the stats of one unit are built from: its Hero or Soldier row, level and star level.
namespace game {

struct CfgData {
  bool isHero = false;
  int configID = 0;
  int Lv = 1;
  int Star = 0;
};

}  // namespace game
