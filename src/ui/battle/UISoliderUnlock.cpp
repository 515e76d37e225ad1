/*
 * Presents one unlocked soldier and closes on a single confirm. OnInit looks the soldier up by the
 * id in the panel's data, fills the picture and name, and holds the confirm button back for a
 * moment. OnConfirm starts the closing effect and a delayed close. The sprite is loaded through a
 * loader owned by the panel, which OnDestroy releases.
 */
#include "ui/battle/UISoliderUnlock.h"

#include <string>

#include "config/ConfigRecords.h"
#include "data/UIHelp.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/res/ResLoader.h"
#include "ui/battle/UILayout.h"

namespace game {
namespace {

constexpr const char* kEnd = "End";

}  // namespace

UISoliderUnlock::UISoliderUnlock() = default;
UISoliderUnlock::~UISoliderUnlock() = default;

void UISoliderUnlock::Register() {
  engine::UIManager::Register<UISoliderUnlock>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UISoliderUnlock& panel) {
        engine::GameObject* effect =
            layout::Node("Effect_CardUnlockGet", root.transform(), {}, {600, 600})->gameObject();
        panel.Effect_CardUnlockGet = effect->AddComponent<engine::Animator>();
        // The unlock effect: it plays, and closes on "End".
        panel.Effect_CardUnlockGet->SetController(
            layout::TriggeredController("UISoliderUnlock_Effect", "Show", true, kEnd, 1.f));
        engine::RectTransform* ui = layout::Stretch("PanelUI", root.transform());
        panel.PanelUI = ui->gameObject();
        panel.ImgSoldierHead = layout::AddMark("ImgSoldierHead", ui, {0.f, 200.f}, {256, 384});
        panel.TextSoldierName = layout::AddText("TextSoldierName", ui, {0.f, -100.f}, {500, 60});
        panel.BtnConfirm =
            layout::AddTextButton("BtnConfirm", ui, {0.f, -500.f},
                                  engine::LocalizationManager::GetTranslation("UITavern/Confirm"));
      });
}

std::shared_ptr<engine::UIPanelData> UISoliderUnlock::CreateDefaultData() const {
  return std::make_shared<UISoliderUnlockData>();
}

void UISoliderUnlock::OnInit(engine::UIPanelData*) {
  // Allocated first, because the picture below is loaded through it.
  resLoader = engine::ResLoader::Allocate();
  const auto* data = GetData<UISoliderUnlockData>();
  const std::int32_t id = data ? data->soldierId : 1001;
  if (const auto* row = EntityData_SoldierCfgMgr::Instance().GetDataByID(id)) {
    if (ImgSoldierHead) {
      // The large picture shares the icon's name behind a prefix: an icon "a" gives "long_a".
      ImgSoldierHead->SetSprite(resLoader.get(), "long_" + row->HeadIcon);
      // The sprite's own size replaces the 256 by 384 set in the layout.
      ImgSoldierHead->SetNativeSize();
    }
    if (TextSoldierName)
      TextSoldierName->SetText(engine::LocalizationManager::GetTranslation(row->NameID));
  } else {
    // The panel stays open without picture and name; the confirm button still appears, so the
    // player can leave.
    engine::Log::Error("[UISoliderUnlock] no soldier row " + std::to_string(id));
  }
  if (BtnConfirm) {
    BtnConfirm->gameObject()->SetActive(false);
    engine::Handle<engine::Button> confirm = BtnConfirm;
    // The timer holds only a handle to the button and checks it, as the panel may be gone when the
    // delay ends.
    layout::RunAfter(gameObject(), kConfirmDelay, [confirm] {
      if (confirm) confirm->gameObject()->SetActive(true);
    });
  }
  UIHelp::OnBtnClick(BtnConfirm.Get(), [this] { OnConfirm(); });
}

void UISoliderUnlock::OnConfirm() {
  // A second press would trigger the effect again and schedule another close.
  if (confirmed_) return;
  confirmed_ = true;
  if (Effect_CardUnlockGet) Effect_CardUnlockGet->SetTrigger(kEnd);
  // Hides picture, name and button at once, while the effect lies outside this node and can play
  // its ending during the close wait.
  if (PanelUI) PanelUI->SetActive(false);
  layout::CloseAfter(this, kCloseWait);
}

void UISoliderUnlock::OnDestroy() {
  // The loaded resources are given back before the loader itself is dropped, and the base class is
  // torn down last.
  if (resLoader) resLoader->ReleaseAllRes();
  resLoader.reset();
  UIPanel::OnDestroy();
}

}  // namespace game
