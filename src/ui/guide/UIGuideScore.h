#pragma once
// The rating prompt, shown once: UIGuideScore takes one to five stars; more than four lead to
// UIGuideToRate (the store's rating page), fewer to UIGuideFeedBack (the support mail). Every
// way out of any of the three stores "guide_score" = 1.
#include <memory>

#include "engine/panels/UIPanel.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

class UIGuideScoreData : public engine::UIPanelData {};
class UIGuideToRateData : public engine::UIPanelData {};
class UIGuideFeedBackData : public engine::UIPanelData {};

// What the three panels share: the flag, and a row of stars under StarBg (each star's first
// child is its lit picture).
class GuideStarPanel : public engine::UIPanel {
 public:
  static constexpr const char* kFlag = "guide_score";
  static constexpr int kStars = 5;

  engine::Handle<engine::Button> Close;
  engine::Handle<engine::RectTransform> StarBg;

  // Lights stars 1 to `starNum` (counted from 1) and darkens the rest.
  void InitStar(int starNum);
  // Whether star `i` (counted from 1) is lit.
  bool IsStarLit(int i) const;

 protected:
  // Stores the flag and closes the panel.
  void Leave();
  // Builds the shared part of a layout: the veil, Close and the star row at `starsY`.
  static void BuildFrame(engine::GameObject& root, GuideStarPanel& panel, float starsY);
};

class UIGuideScore : public GuideStarPanel {
 public:
  static constexpr const char* kName = "UIGuideScore";
  // Ratings above this lead to the store's rating page.
  static constexpr int kRateAbove = 4;

  static void Register();

  engine::Handle<engine::Button> Submit;
  // The chosen number of stars (0 until a star is pressed).
  int selectedNum = 0;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;

 private:
  void OnSubmit();
};

class UIGuideToRate : public GuideStarPanel {
 public:
  static constexpr const char* kName = "UIGuideToRate";

  static void Register();

  engine::Handle<engine::Button> Commit;
  engine::Handle<engine::Button> Cancel;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
};

class UIGuideFeedBack : public GuideStarPanel {
 public:
  static constexpr const char* kName = "UIGuideFeedBack";

  static void Register();

  engine::Handle<engine::Button> FeedBack;
  engine::Handle<engine::Button> Cancel;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
};

}  // namespace game
