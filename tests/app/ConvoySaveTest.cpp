// The game binary loads or creates the saved record in its data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ConvoyRun.h"

namespace fs = std::filesystem;

namespace {

using convoy_test::ConvoyPath;

// Exit code and everything the run wrote to stderr.
std::pair<int, std::string> RunGame(const fs::path& data) {
  const auto r =
      convoy_test::RunConvoy("--headless --log-level info --data '" + data.string() + "'");
  return {r.code, r.err};
}

TEST(ConvoySave, ASecondRunFindsTheFirstRunsRecord) {
  if (!fs::exists(ConvoyPath())) GTEST_SKIP() << "convoy is not built";
  const fs::path dir = fs::temp_directory_path() / ("convoy-save-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path data = dir / "data";

  // The data folder does not exist yet, so this run has to start a new record.
  auto [code1, err1] = RunGame(data);
  EXPECT_EQ(code1, 0) << err1;
  EXPECT_NE(err1.find("new game started: stage 1, cash "), std::string::npos) << err1;

  auto [code2, err2] = RunGame(data);
  EXPECT_EQ(code2, 0) << err2;
  EXPECT_EQ(err2.find("new game started"), std::string::npos) << err2;
  const auto at = err1.find("stage 1, cash ");
  // Fatal, because substr throws when its start is npos.
  ASSERT_NE(at, std::string::npos);
  // Takes the text up to the end of the line, so the test need not know the starting cash. If the
  // first run logs "stage 1, cash 50", the second must log "saved record loaded: stage 1, cash
  // 50". Without a newline the count is huge and substr stops at the end of the string.
  const std::string cash = err1.substr(at, err1.find('\n', at) - at);
  EXPECT_NE(err2.find("saved record loaded: " + cash), std::string::npos) << err2;

  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
