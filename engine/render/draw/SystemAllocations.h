#pragma once
// SDL's video start-up and shut-down, and the graphics driver behind an accelerated renderer,
// leave allocations for the process's life in the system libraries they load (D-Bus, X11 and
// driver modules that are unloaded again); the leak checker is told to look away while such
// calls run, and only then.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

struct SystemAllocations {
#if defined(__SANITIZE_ADDRESS__)
  SystemAllocations() { __lsan_disable(); }
  ~SystemAllocations() { __lsan_enable(); }
  SystemAllocations(const SystemAllocations&) = delete;
  SystemAllocations& operator=(const SystemAllocations&) = delete;
#endif
};

}  // namespace engine
