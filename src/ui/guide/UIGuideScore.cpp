/*
 * Builds three pop-up panels from one frame and joins them into a short flow. Each panel's
 * Register passes a builder that calls BuildFrame and then adds its own title and buttons; OnInit
 * later wires the buttons built there. In the first panel a star press stores the number and
 * relights the row, and OnSubmit closes that panel before opening one of the other two with the
 * same stars lit. The exits wired here go through Leave, so the shared flag is written whichever
 * button ends the flow.
 */
#include "ui/guide/UIGuideScore.h"

#include <string>

#include "config/AppSettings.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "platform/NativeSupport.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {
constexpr engine::Color kVeilColor{0.f, 0.f, 0.f, 0.6f};
// A star is a button in the dark colour with a lit picture laid over it as its child. Lighting or
// darkening a star only switches that child, and the button's own colour stays as it is.
constexpr engine::Color kDarkStarColor{0.3f, 0.3f, 0.34f, 1.f};
constexpr engine::Color kLitStarColor{1.f, 0.82f, 0.2f, 1.f};
// Distance between star centres. With stars 130 wide, this leaves a gap of 20 between neighbours.
constexpr float kStarStep = 150.f;

std::string Tr(const char* key, const char* fallback) {
  return engine::LocalizationManager::GetTranslation(key, fallback);
}

// Maps a star number counted from 1 to the child index counted from 0. The result is null when
// there is no row, no such star or no child under it, so callers must test it.
engine::Transform* LitPart(const engine::Transform* starBg, int i) {
  engine::Transform* star = starBg ? starBg->GetChild(i - 1) : nullptr;
  return star && star->childCount() > 0 ? star->GetChild(0) : nullptr;
}

// A panel's button that runs `action` on its live panel.
template <class Panel, class Action>
void Wire(engine::Button* button, Panel* panel, Action action) {
  // The handler holds a Handle rather than a bare pointer and tests it at click time, so a click
  // that arrives after the panel is gone does nothing.
  UIHelp::OnBtnClick(button, [self = engine::Handle<Panel>(panel), action] {
    if (self) action(*self);
  });
}
}  // namespace

// ---- shared ----

void GuideStarPanel::InitStar(int starNum) {
  // With starNum 3, stars 1 to 3 are switched on and 4 and 5 off; 0 darkens the whole row. Both
  // states are set on each call, so a lower choice also clears stars lit by a higher one.
  for (int i = 1; i <= kStars; ++i)
    if (engine::Transform* lit = LitPart(StarBg.Get(), i))
      lit->gameObject()->SetActive(starNum >= i);
}

bool GuideStarPanel::IsStarLit(int i) const {
  // Reads the same child that InitStar switches, so the picture itself is the only record of the
  // state. A star without a lit picture counts as dark.
  const engine::Transform* lit = LitPart(StarBg.Get(), i);
  return lit && lit->gameObject()->activeSelf();
}

void GuideStarPanel::Leave() {
  // The flag is written before the panel closes, while the panel is still certain to be there.
  engine::PlayerPrefs::SetInt(kFlag, 1);
  CloseSelf();
}

void GuideStarPanel::BuildFrame(engine::GameObject& root, GuideStarPanel& panel, float starsY) {
  engine::Transform* r = root.transform();
  layout::AddImage("Veil", r, {}, {1080.f, 1920.f})->SetColor(kVeilColor);
  layout::AddImage("Board", r, {}, {900.f, 900.f})->SetColor(layout::kStripColor);
  panel.Close = layout::AddButton("Close", r, {400.f, 400.f}, {100.f, 100.f});
  // LitPart finds stars by their position under this node, so nothing but stars may be added to
  // it, and they must be added in order.
  panel.StarBg = layout::Node("StarBg", r, {0.f, starsY}, {kStars * kStarStep, 140.f});
  for (int i = 1; i <= kStars; ++i) {
    // Centres the row on its middle star: with five stars the offset is i - 3, so x runs -300,
    // -150, 0, 150, 300.
    const float x = (static_cast<float>(i) - (kStars + 1) / 2.f) * kStarStep;
    engine::Button* star = layout::AddButton("Star" + std::to_string(i), panel.StarBg.Get(),
                                             {x, 0.f}, {130.f, 130.f}, kDarkStarColor);
    layout::AddMark("Lit", star->transform(), {}, {130.f, 130.f})->SetColor(kLitStarColor);
  }
  // Starts with all stars dark. OnSubmit calls InitStar again on the follow-up panel once it is
  // open.
  panel.InitStar(0);
}

// ---- UIGuideScore ----

void UIGuideScore::Register() {
  engine::UIManager::Register<UIGuideScore>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIGuideScore& panel) {
        // The row sits at 60 here, below the title. The two follow-up panels raise it to 200
        // because their titles take the middle of the board.
        BuildFrame(root, panel, 60.f);
        layout::AddText("Title", root.transform(), {0.f, 300.f}, {800.f, 120.f},
                        Tr("UIGuideScore/Title", "Do you enjoy the game?"), layout::kLabelSize);
        panel.Submit = layout::AddTextButton("Submit", root.transform(), {0.f, -300.f}, "");
        layout::AddLabel(panel.Submit.Get(), "UIGuideScore/Submit", "Submit");
      });
}

std::shared_ptr<engine::UIPanelData> UIGuideScore::CreateDefaultData() const {
  return std::make_shared<UIGuideScoreData>();
}

void UIGuideScore::OnInit(engine::UIPanelData*) {
  Wire(Close.Get(), this, [](UIGuideScore& p) { p.Leave(); });
  // Bounded by the real child count as well, so a layout with fewer stars is not read past its
  // end. Each handler captures its own i by value and so keeps its star's number after the loop
  // ends.
  for (int i = 1; i <= kStars && i <= StarBg->childCount(); ++i) {
    auto* star = StarBg->GetChild(i - 1)->GetComponent<engine::Button>();
    Wire(star, this, [i](UIGuideScore& p) {
      p.selectedNum = i;
      p.InitStar(i);
    });
  }
  Wire(Submit.Get(), this, [](UIGuideScore& p) { p.OnSubmit(); });
}

void UIGuideScore::OnSubmit() {
  // Copied before Leave, because the panel may no longer be usable once it has closed itself.
  const int stars = selectedNum;
  Leave();
  // The comparison is strict: 5 opens the store prompt, 4 or less the feedback prompt. Pressing
  // Submit without choosing a star gives 0 and also leads to feedback.
  const char* next = stars > kRateAbove ? UIGuideToRate::kName : UIGuideFeedBack::kName;
  // The cast reaches InitStar through the shared base, whichever panel was opened. If opening
  // yields no such panel, the stars are simply not carried over.
  if (auto* panel = dynamic_cast<GuideStarPanel*>(
          engine::UIManager::OpenByName(next, engine::UILayer::PopUp)))
    panel->InitStar(stars);
}

// ---- UIGuideToRate ----

void UIGuideToRate::Register() {
  engine::UIManager::Register<UIGuideToRate>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIGuideToRate& panel) {
        BuildFrame(root, panel, 200.f);
        layout::AddText("Title", root.transform(), {0.f, 0.f}, {800.f, 160.f},
                        Tr("UIGuideToRate/Title", "Thank you! Would you rate us in the store?"),
                        layout::kLabelSize);
        panel.Commit = layout::AddTextButton("Commit", root.transform(), {180.f, -300.f}, "");
        layout::AddLabel(panel.Commit.Get(), "UIGuideToRate/Commit", "Rate");
        panel.Cancel = layout::AddTextButton("Cancel", root.transform(), {-180.f, -300.f}, "");
        layout::AddLabel(panel.Cancel.Get(), "UIGuideToRate/Cancel", "Later");
      });
}

std::shared_ptr<engine::UIPanelData> UIGuideToRate::CreateDefaultData() const {
  return std::make_shared<UIGuideToRateData>();
}

// No star is wired here or in UIGuideFeedBack, so their rows only display the rating handed over
// by OnSubmit.
void UIGuideToRate::OnInit(engine::UIPanelData*) {
  Wire(Close.Get(), this, [](UIGuideToRate& p) { p.Leave(); });
  Wire(Cancel.Get(), this, [](UIGuideToRate& p) { p.Leave(); });
  Wire(Commit.Get(), this, [](UIGuideToRate& p) {
    // The store request goes out first and the panel then closes without waiting for any result,
    // so the flag is set whether or not the player rates.
    NativeSupport::Instance().ToRate();
    p.Leave();
  });
}

// ---- UIGuideFeedBack ----

void UIGuideFeedBack::Register() {
  engine::UIManager::Register<UIGuideFeedBack>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UIGuideFeedBack& panel) {
        BuildFrame(root, panel, 200.f);
        layout::AddText("Title", root.transform(), {0.f, 0.f}, {800.f, 160.f},
                        Tr("UIGuideFeedBack/Title", "Tell us what we can do better"),
                        layout::kLabelSize);
        panel.FeedBack = layout::AddTextButton("FeedBack", root.transform(), {180.f, -300.f}, "");
        layout::AddLabel(panel.FeedBack.Get(), "UIGuideFeedBack/FeedBack", "Feedback");
        panel.Cancel = layout::AddTextButton("Cancel", root.transform(), {-180.f, -300.f}, "");
        layout::AddLabel(panel.Cancel.Get(), "UIGuideFeedBack/Cancel", "Later");
      });
}

std::shared_ptr<engine::UIPanelData> UIGuideFeedBack::CreateDefaultData() const {
  return std::make_shared<UIGuideFeedBackData>();
}

void UIGuideFeedBack::OnInit(engine::UIPanelData*) {
  Wire(Close.Get(), this, [](UIGuideFeedBack& p) { p.Leave(); });
  Wire(Cancel.Get(), this, [](UIGuideFeedBack& p) { p.Leave(); });
  // Works like Commit in UIGuideToRate: the mail request is made, then the panel closes and stores
  // the flag regardless of what the player does with the mail.
  Wire(FeedBack.Get(), this, [](UIGuideFeedBack& p) {
    NativeSupport::Instance().toEmail(AppSettings::Get().support_mail, "", "", "");
    p.Leave();
  });
}

}  // namespace game
