#pragma once
// The shipped configuration tables as the build packed them, loaded for a benchmark.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/ConfigManager.h"

namespace bench {

// False when the packed file is missing or does not load.
inline bool LoadShippedConfig() {
  std::ifstream in(std::string(CONVOY_CONTENT_DIR) + "/Config/Config.data", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  return bytes.size() >= 4 && game::ConfigManager::DeserializeFile(bytes);
}

}  // namespace bench
