#pragma once
// Small configuration tables for the player-data tests, packed from CSV text and loaded
// through the configuration reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "config/ConfigManager.h"
#include "config/ConfigPacker.h"
#include "config/ConfigRecords.h"
#include "game/config/ConfigTestSupport.h"

namespace game::test {

// Packs the tables of a content folder and loads them through the configuration reader.
inline void LoadContentDir(const ContentDir& dir) {
  std::vector<std::uint8_t> bytes;
  std::vector<std::string> errors, warnings;
  ASSERT_TRUE(ConfigPacker::Build(dir.root, bytes, errors, warnings))
      << (errors.empty() ? "" : errors.front());
  ConfigLoadError error;
  ASSERT_TRUE(ConfigManager::DeserializeFile(bytes, &error)) << error.ToString();
}

// Every table empty except the given ones (table name -> CSV rows without the header line).
// A name that is no table fails the test rather than loading nothing.
inline void LoadFixtureConfig(const std::map<std::string, std::string>& tables) {
  ContentDir dir;
  for (const auto& [table, body] : tables) {
    const ConfigTableInfo* info = FindConfigTable(table);
    ASSERT_NE(info, nullptr) << "no table " << table;
    dir.Write(table, HeaderOf(*info) + body);
  }
  LoadContentDir(dir);
}

// The shipped tables, each CSV text passed through `edit` (table name, text) first.
inline void LoadShippedConfigEdited(
    const std::function<void(const std::string& table, std::string& text)>& edit) {
  ContentDir dir;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(CONVOY_CONTENT_DIR) / "config")) {
    if (entry.path().extension() != ".csv") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    edit(entry.path().stem().string(), text);
    dir.Write(entry.path().stem().string(), text);
  }
  LoadContentDir(dir);
}

// The shipped tables with one cell replaced: the column `column` of the row whose first
// cell is `rowId` in `table`.
inline void LoadShippedConfigWithCell(const std::string& table, const std::string& rowId,
                                      const std::string& column, const std::string& value) {
  LoadShippedConfigEdited([&](const std::string& name, std::string& text) {
    if (name != table) return;
    std::istringstream lines(text);
    std::string line, out;
    std::size_t at = 0;
    for (bool header = true; std::getline(lines, line); header = false) {
      std::vector<std::string> cells;
      std::istringstream split(line);
      for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
      if (header)
        at =
            static_cast<std::size_t>(std::find(cells.begin(), cells.end(), column) - cells.begin());
      else if (!cells.empty() && cells[0] == rowId && at < cells.size())
        cells[at] = value;
      for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + cells[i];
      out += "\n";
    }
    text = out;
  });
}

}  // namespace game::test
