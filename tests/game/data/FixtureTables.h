#pragma once
// Small configuration tables for the player-data tests, packed from CSV text and loaded
// through the configuration reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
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

}  // namespace game::test
