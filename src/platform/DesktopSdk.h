#pragma once
// The desktop's stand-in of the publisher's SDK, answering as the settings say.
#include "config/AppSettings.h"

namespace game {

// Installs the simulated SDK with the settings' outcomes and delays (an unknown outcome name
// is reported and read as "success") and the settings' support links.
void InstallDesktopSdk(const AppSettings& settings);

}  // namespace game
