/*
 * Translates the simulation part of the settings into engine options and installs the engine's
 * simulated SDK with them. Outcome names are parsed one by one, while the delays and page links
 * are copied as they stand.
 */
#include "platform/DesktopSdk.h"

#include "engine/android/SimulatedSdk.h"
#include "engine/core/Log.h"

namespace game {
namespace {

engine::SdkOutcome OutcomeSetting(const char* name, const std::string& text) {
  // A name that does not parse is logged with its setting key and replaced, so one bad entry does
  // not keep the other settings from being applied.
  if (auto o = engine::ParseSdkOutcome(text)) return *o;
  engine::Log::Error(std::string("[AppSettings] simulation.") + name + ": unknown outcome '" +
                     text + "'; \"success\" is used");
  return engine::SdkOutcome::Success;
}

}  // namespace

void InstallDesktopSdk(const AppSettings& settings) {
  const AppSettings::Simulation& s = settings.simulation;
  engine::SimulatedSdkOptions o;
  o.outcomes[engine::SdkOperation::Purchase] = OutcomeSetting("purchase", s.purchase);
  o.outcomes[engine::SdkOperation::RewardAd] = OutcomeSetting("reward_ad", s.reward_ad);
  o.outcomes[engine::SdkOperation::InterstitialAd] =
      OutcomeSetting("interstitial_ad", s.interstitial_ad);
  o.answerSeconds = s.answer_seconds;
  o.advertSeconds = s.advert_seconds;
  o.lateSeconds = s.late_seconds;
  o.ratePage = settings.rate_page;
  o.socialPage = settings.social_page;
  engine::SimulatedSdk::Install(std::move(o));
}

}  // namespace game
