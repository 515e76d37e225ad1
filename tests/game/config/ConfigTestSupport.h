#pragma once
// Helpers of the configuration tests: payload builders and a temporary content folder with
// one CSV per table (header only unless a test writes rows).
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigRecords.h"

namespace game::test {

class Bytes {
 public:
  Bytes& I32(std::int32_t v) {
    for (int s = 0; s < 32; s += 8)
      b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> s));
    return *this;
  }
  Bytes& F32(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return I32(static_cast<std::int32_t>(u));
  }
  Bytes& U8(std::uint8_t v) {
    b.push_back(v);
    return *this;
  }
  Bytes& Str(std::string_view s) {
    I32(static_cast<std::int32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // count empty tables
  Bytes& EmptyTables(int count) {
    for (int i = 0; i < count; ++i) I32(0);
    return *this;
  }
  std::vector<std::uint8_t> b;
};

inline std::string HeaderOf(const ConfigTableInfo& t) {
  std::string h;
  for (std::size_t i = 0; i < t.fields.size(); ++i) {
    if (i) h += ',';
    h += t.fields[i].name;
  }
  return h + "\n";
}

// A temporary content folder with config/<Table>.csv holding only the header row.
class ContentDir {
 public:
  ContentDir() {
    static int n = 0;
    root = std::filesystem::temp_directory_path() /
           ("convoy_config_test_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(root / "config");
    for (const auto& t : ConfigTableRegistry()) Write(t.name, HeaderOf(t));
  }
  ~ContentDir() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  void Write(std::string_view table, const std::string& text) {
    std::ofstream(root / "config" / (std::string(table) + ".csv"), std::ios::binary) << text;
  }
  std::filesystem::path root;
};

}  // namespace game::test
