#pragma once
// An Xvfb of this program's own, on a display it picks itself (-displayfd); for the window tests
// and the window benchmark.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace window_test {

// One Xvfb for the whole program, on a display it picks itself (-displayfd).
class VirtualDisplay {
 public:
  static VirtualDisplay& Get() {
    static VirtualDisplay d;
    return d;
  }
  bool ok() const { return !display_.empty(); }
  const std::string& display() const { return display_; }
  const std::string& why() const { return why_; }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }

 private:
  VirtualDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) {
      why_ = "no pipe";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // goes with this program, even when it aborts
      ::close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      if (int devnull = ::open("/dev/null", O_WRONLY); devnull >= 0) {
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
      }
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x900x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
      why_ = "cannot fork";
      ::close(fds[0]);
      return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (::poll(&p, 1, 15000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) {
      why_ = "Xvfb did not start (is the xvfb package installed?)";
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return;
    }
    display_ = ":" + number;
  }
  pid_t pid_ = -1;
  std::string display_, why_;
};

}  // namespace window_test
