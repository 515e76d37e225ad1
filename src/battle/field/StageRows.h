#pragma once
// Rows of the current stage and its enemy convoys.
#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

struct EntityData_StageCfg;
struct EntityData_MotorcadeCfg;

// One part of a convoy's "Enemy" text: its index in the text, its soldier id (0: the grid
// stays empty) and its level as written.
struct ConvoyEntry {
  int index = 0;
  std::int32_t soldierId = 0;
  std::int32_t level = 0;
};

struct StageRows {
  // The stage's row; past the table (the player beat the last stage) the last row, with a
  // warning. Null only when the table is empty.
  static const EntityData_StageCfg* ForStage(std::int32_t stage);
  // The convoy's car: its hero's car when it has a hero, else the enemy truck 20001.
  static std::int32_t ConvoyCarId(const EntityData_MotorcadeCfg& convoy);
  // The soldier id of each part of the convoy's "Enemy" text ("id;level|id;level|..."), in
  // order; an empty, "NULL" or unreadable part reads as 0.
  static std::vector<std::int32_t> ConvoySoldierIds(std::string_view enemy);
  // Every part of the "Enemy" text with its index; an unreadable id reads as 0, an unreadable
  // or missing level as 0.
  static std::vector<ConvoyEntry> ConvoyEntries(std::string_view enemy);
};

}  // namespace game
