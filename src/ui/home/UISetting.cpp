/*
 * Ties the controls of a pop-up to stored settings and outside links. A table pairs each switch's
 * toggle and state text with the functions that read and write its value, so the same loops serve
 * all five switches. OnInit attaches the listeners and then loads the stored values into the
 * toggles. From then on a change goes from the toggle to the store, and the text is written from
 * what the store returns. A language change writes the state texts again from the same table.
 */
#include "ui/home/UISetting.h"

#include <array>
#include <functional>

#include "config/AppSettings.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "platform/NativeSupport.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr const char* kLanguagePanel = "UILanguage";
constexpr engine::Color kOnColor{0.16f, 0.55f, 0.24f, 1.f};

// One switch: where its state is kept.
struct Switch {
  // Pointers to members let one constant table serve whichever panel instance is open; the control
  // is reached through this->*toggle.
  engine::Handle<engine::Toggle> UISetting::*toggle;
  engine::Handle<engine::Text> UISetting::*text;
  // Plain function pointers are enough because the lambdas in the table capture nothing; one with
  // a capture would not convert.
  bool (*get)();
  void (*set)(bool);
};

PlayerDataInfo& Player() { return GameDataMgr::Instance().PlayerData(); }

// The audio manager keeps music and sound, the player data keeps the other three. Both are looked
// up inside the lambdas, so building this table at program start touches neither. A further switch
// needs a row here, a larger array size and its controls in Register; the loops in OnInit and
// OnLanguageChange then cover it.
const std::array<Switch, 5> kSwitches{{
    {&UISetting::BtnMusic, &UISetting::TextMusic, [] { return engine::AudioManager::IsMusicOn(); },
     [](bool on) { engine::AudioManager::SetMusicOn(on); }},
    {&UISetting::BtnSfx, &UISetting::TextSfx, [] { return engine::AudioManager::IsSoundOn(); },
     [](bool on) { engine::AudioManager::SetSoundOn(on); }},
    {&UISetting::BtnFx, &UISetting::TextFx, [] { return Player().IsEffectOn(); },
     [](bool on) { Player().SetIsEffectOn(on); }},
    {&UISetting::BtnNotification, &UISetting::TextNotification,
     [] { return Player().IsNotificateOn(); }, [](bool on) { Player().SetIsNotificateOn(on); }},
    {&UISetting::BtnVibration, &UISetting::TextVibrate, [] { return Player().IsVibrateOn(); },
     [](bool on) { Player().SetIsVibrateOn(on); }},
}};

std::string StateText(bool on) {
  return engine::LocalizationManager::GetTranslation(on ? "UISetting/On" : "UISetting/Off");
}

// Builds one row and returns its toggle; the state text goes back through the reference parameter.
// The toggle is left off and the text empty, because the layout knows nothing of the stored value:
// OnInit fills in both.
engine::Toggle* AddSwitch(const char* name, const char* key, const char* label,
                          engine::Transform* parent, float y, engine::Handle<engine::Text>& text,
                          const char* textName) {
  engine::Transform* row =
      layout::Node(std::string(name) + "Row", parent, {0.f, y}, {800.f, 110.f});
  layout::AddLocalizedText("Label", row, {-200.f, 0.f}, {380.f, 100.f}, key, label,
                           layout::kLabelSize);
  engine::Image* hit = layout::AddImage(name, row, {220.f, 0.f}, {220.f, 90.f});
  hit->SetColor(layout::kButtonColor);
  engine::Image* on = layout::AddMark("On", hit->transform(), {}, {220.f, 90.f});
  on->SetColor(kOnColor);
  text = layout::AddText(textName, hit->transform(), {}, {220.f, 90.f}, "", layout::kLabelSize);
  auto* toggle = hit->gameObject()->AddComponent<engine::Toggle>();
  toggle->SetIsOnWithoutNotify(false);
  toggle->targetGraphic = engine::Handle<engine::Graphic>(hit);
  toggle->graphic = engine::Handle<engine::Graphic>(on);
  return toggle;
}

}  // namespace

void UISetting::Register() {
  engine::UIManager::Register<UISetting>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UISetting& panel) {
        engine::Transform* r = root.transform();
        panel.Mask = layout::AddButton("Mask", r, {}, {1080.f, 1920.f}, layout::kDimColor);
        engine::Image* box = layout::AddImage("Bg", r, {}, {900.f, 1300.f});
        box->SetColor(layout::kTrackColor);
        engine::Transform* b = box->transform();
        layout::AddLocalizedText("Title", b, {0.f, 580.f}, {600.f, 80.f}, "UISetting/Title",
                                 "Settings", 44);
        panel.BtnClose = layout::AddButton("BtnClose", b, {400.f, 590.f}, {80.f, 80.f});
        layout::AddLabel(panel.BtnClose.Get(), "", "X");
        // The switch rows are 120 apart, from 440 down to -40. The buttons under them go down in
        // steps of 130, from -180 to -440.
        panel.BtnMusic = AddSwitch("BtnMusic", "UISetting/Music", "Music", b, 440.f,
                                   panel.TextMusic, "TextMusic");
        panel.BtnSfx =
            AddSwitch("BtnSfx", "UISetting/Sound", "Sound", b, 320.f, panel.TextSfx, "TextSfx");
        panel.BtnFx =
            AddSwitch("BtnFx", "UISetting/Effects", "Effects", b, 200.f, panel.TextFx, "TextFx");
        panel.BtnNotification =
            AddSwitch("BtnNotification", "UISetting/Notification", "Notifications", b, 80.f,
                      panel.TextNotification, "TextNotification");
        panel.BtnVibration = AddSwitch("BtnVibration", "UISetting/Vibration", "Vibration", b, -40.f,
                                       panel.TextVibrate, "TextVibrate");
        panel.BtnLanguage = layout::AddButton("BtnLanguage", b, {0.f, -180.f}, {600.f, 110.f});
        layout::AddLabel(panel.BtnLanguage.Get(), "UISetting/Language", "Language");
        panel.BtnFeedback = layout::AddButton("BtnFeedback", b, {0.f, -310.f}, {600.f, 110.f});
        layout::AddLabel(panel.BtnFeedback.Get(), "UISetting/Feedback", "Feedback");
        // Whatever its name suggests, this button is the chat link: its label says so and OnInit
        // makes it open the chat invite.
        panel.BtnDiscard = layout::AddButton("BtnDiscard", b, {-160.f, -440.f}, {280.f, 110.f});
        layout::AddLabel(panel.BtnDiscard.Get(), "UISetting/Chat", "Chat");
        panel.BtnFacebook = layout::AddButton("BtnFacebook", b, {160.f, -440.f}, {280.f, 110.f});
        layout::AddLabel(panel.BtnFacebook.Get(), "UISetting/Social", "Community");
        panel.TextVersion = layout::AddText("TextVersion", b, {0.f, -580.f}, {600.f, 60.f}, "", 28);
      });
}

std::shared_ptr<engine::UIPanelData> UISetting::CreateDefaultData() const {
  return std::make_shared<UISettingData>();
}

void UISetting::OnInit(engine::UIPanelData*) {
  EventListenerManager::Instance().AddEventListener(ListenerType::OnLanguageChange, this,
                                                    [this] { OnLanguageChange(); });
  // The control listeners hold a handle and test it, so a call that outlives the panel does
  // nothing to it. The language listener above holds the bare pointer and depends on OnDestroy to
  // remove it.
  engine::Handle<UISetting> self(this);
  for (const Switch& s : kSwitches) {
    engine::Toggle* toggle = (this->*s.toggle).Get();
    if (!toggle) continue;
    toggle->onValueChanged.AddListener([self, s](bool isOn) {
      // The value is stored before the text is written, and the text comes from get() and not from
      // isOn, so it shows what the store now holds.
      s.set(isOn);
      if (self && (self.Get()->*s.text)) (self.Get()->*s.text)->SetText(StateText(s.get()));
      engine::AudioManager::PlaySound("button");
    });
  }
  auto close = [self] {
    if (self) self->CloseSelf();
  };
  UIHelp::OnBtnClick(Mask.Get(), close);
  UIHelp::OnBtnClick(BtnClose.Get(), close);
  UIHelp::OnBtnClick(BtnFeedback.Get(), [] {
    NativeSupport::Instance().toEmail(AppSettings::Get().support_mail, "", "", "");
  });
  UIHelp::OnBtnClick(BtnLanguage.Get(),
                     [] { engine::UIManager::OpenByName(kLanguagePanel, engine::UILayer::PopUp); });
  // The link is read from the settings at the press, not when the panel opens.
  UIHelp::OnBtnClick(BtnDiscard.Get(),
                     [] { engine::Application::OpenURL(AppSettings::Get().chat_invite); });
  UIHelp::OnBtnClick(BtnFacebook.Get(),
                     [] { engine::Application::OpenURL(AppSettings::Get().social_page); });
  for (const Switch& s : kSwitches) {
    engine::Toggle* toggle = (this->*s.toggle).Get();
    if (!toggle) continue;
    // The value is read before SetIsOn because the listener attached above writes to the same
    // store if it fires. The text is written here as well, so it is filled in even when the toggle
    // already stood at the stored value and reported no change.
    const bool stored = s.get();
    toggle->SetIsOn(stored);
    if (this->*s.text) (this->*s.text)->SetText(StateText(stored));
  }
  if (TextVersion) TextVersion->SetText("V" + NativeSupport::Instance().getClientVersion());
}

void UISetting::OnLanguageChange() {
  // The state words are finished strings from StateText, so they have to be fetched again in the
  // new language.
  for (const Switch& s : kSwitches)
    if (this->*s.text) (this->*s.text)->SetText(StateText(s.get()));
}

void UISetting::OnDestroy() {
  // The language listener calls through a bare pointer to this panel, so it has to go before the
  // panel does.
  EventListenerManager::Instance().RemoveEventListener(this);
  UIPanel::OnDestroy();
}

}  // namespace game
