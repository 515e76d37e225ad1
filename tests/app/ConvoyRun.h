#pragma once
// Runs the game binary of the same build and collects its exit code and stderr.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace convoy_test {

namespace fs = std::filesystem;

// The game binary of the same build: <build>/app/convoy next to <build>/tests/.
inline fs::path ConvoyPath() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return self.parent_path().parent_path() / "app" / "convoy";
}

struct Result {
  int code = -1;
  std::string err;
};

// Runs convoy with `args` (already quoted for the shell), after `prefix` (e.g. "env -u X").
inline Result RunConvoy(const std::string& args, const std::string& prefix = "") {
  fs::path errFile = fs::temp_directory_path() / ("convoy-err-" + std::to_string(::getpid()));
  std::string cmd = prefix + " '" + ConvoyPath().string() + "' " + args + " >/dev/null 2>'" +
                    errFile.string() + "'";
  int status = std::system(cmd.c_str());
  Result r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream f(errFile);
  std::stringstream ss;
  ss << f.rdbuf();
  r.err = ss.str();
  fs::remove(errFile);
  return r;
}

}  // namespace convoy_test
