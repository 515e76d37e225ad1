#pragma once
// A developer check of the SDK road on the desktop: an advert for the first advert daily pack
// and a purchase of the first real-money shop offer, both through the screen helpers and the
// facade, answered by the simulated SDK. Report() writes what came back to the log.
#include <cstdint>
#include <map>

namespace convoy {

class SdkCheck {
 public:
  // Sends both requests; the game then has to run for the answers to come.
  void Start();
  // True when the advert was answered with its pack granted, and the purchase granted its
  // product once and was consumed once.
  bool Report() const;

 private:
  void Buy();

  std::int32_t pack_ = 0;
  std::int32_t product_ = 0;
  std::map<std::int32_t, std::int64_t> packItemsBefore_;
  std::map<std::int32_t, std::int64_t> productItemsBefore_;
  std::int32_t buyCountBefore_ = 0;
  bool doubled_ = false;  // a first purchase doubled
  int advertAnswers_ = 0;
  bool advertGranted_ = false;
};

}  // namespace convoy
