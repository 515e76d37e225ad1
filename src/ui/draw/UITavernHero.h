#pragma once
// The hero reveal: one hero card the opener has already granted, its reveal model filmed into a
// picture that pops in, the hero's name and star level, a new-hero title, and the copies toward
// the next star on a bar that rises by the copies just gained. Grants and saves nothing.
//
// The opener opens the screen on the pop-up layer and makes one of the three entry calls once.
// A reveal asked for while another is on show waits and starts, in a screen of its own, once
// that one has closed. One render target serves every reveal: it is taken when a reveal shows
// its model and handed back, with the model camera switched off, when the reveal closes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/field/View.h"
#include "data/CardResult.h"
#include "data/SaveData.h"
#include "engine/panels/UIPanel.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct EntityData_HeroCfg;

namespace game {

// Per-copy data from the ten-card result: the copies toward the next star to show for this one
// copy (0 shows a new hero).
class UITavernHeroData : public engine::UIPanelData {
 public:
  explicit UITavernHeroData(std::int32_t slefMaxNum = 1) : SlefMaxNum(slefMaxNum) {}
  std::int32_t SlefMaxNum;
};

class UITavernHero : public engine::UIPanel {
 public:
  static constexpr const char* kName = "UITavernHero";
  // Spawned when a hero's reveal model cannot be.
  static constexpr const char* kSubstituteModel = "TheBeard_Hero";
  static constexpr const char* kModelRoot = "GameMain/HeroModel/HeroViewRoot";
  static constexpr const char* kModelCamera = "GameMain/HeroModel/Camera";
  static constexpr int kPictureSize = 800;
  static constexpr int kPictureDepth = 32;
  static constexpr float kBarStep = 0.03f;   // the rise per frame, of a full bar
  static constexpr float kPictureAt = 0.4f;  // the picture pops in

  // Registers the panel (pop-up layer) with its layout.
  static void Register();

  // The ten-card result's hero queue: opens one reveal per entry, in order, each after the one
  // before has closed; `slefMaxNums` holds the copies to show per entry (same order). The queue
  // lives on its own, so the result screen may close while it runs.
  static void ShowQueue(std::vector<CardResult> heroes, std::vector<std::int32_t> slefMaxNums);

  UITavernHero();
  ~UITavernHero() override;

  // Controls.
  engine::Handle<engine::RawImage> ImgHero;
  engine::Handle<engine::GameObject> otherUi;
  engine::Handle<engine::Button> BtnConfirm;
  engine::Handle<engine::GameObject> expParent;
  engine::Handle<engine::Image> ImgProgress;  // filled image: the bar
  engine::Handle<engine::Text> TextProgress;
  engine::Handle<engine::Text> TextNum;
  engine::Handle<engine::Text> lv;
  engine::Handle<engine::GameObject> lvupImg;
  engine::Handle<engine::Text> TitleName;
  engine::Handle<engine::GameObject> NewHeroText;

  // State.
  engine::Handle<Base::View> curHeroModel;
  // The pool the model on show goes back to: the substitute's when it stands in.
  std::string curHeroModelName;
  const EntityData_HeroCfg* _heroCfg = nullptr;
  SoldierData _bossData;
  bool isNew = false;
  bool isUp = false;
  bool isLastUp = false;
  bool isStartProgressBarAction = false;
  float maxProgressBarVal = 1.f;
  std::function<void()> CloseCallBack;
  std::shared_ptr<UITavernHeroData> otherData;
  std::int32_t heroNum = 1;
  engine::Sequence showSeq;

  // Shows hero `id` with `num` copies (already granted); on close runs `callBack` (when given)
  // and opens the card obtained tip with the hero.
  void AddHero(std::int32_t id, std::function<void()> callBack, std::int32_t num);
  // One-card form.
  void SetData(const CardResult& result);
  // Ten-draw form: `call` runs after the close; `uiData` is a UITavernHeroData or ignored.
  void SetData(const CardResult& result, std::function<void()> call, bool isEnd,
               std::shared_ptr<engine::UIPanelData> uiData);
  // Closes the screen, then runs CloseCallBack when set.
  void CloseView();

  void Update() override;

 protected:
  std::shared_ptr<engine::UIPanelData> CreateDefaultData() const override;
  void OnInit(engine::UIPanelData* data) override;
  void OnClose() override;
  void OnDestroy() override;

 private:
  void Reveal(const CardResult& result, bool tenDraw);
  void ShowModel();
  void ReleaseModel();
  void ReleasePicture();
  void ShowTexts();
  void PlayAnimation();
  // The title at alpha 0 (and at `scale` when it is above 0).
  void TitleUnseen(float scale);
  void ShowButtons();
  void StartRise();

  engine::RenderTexturePtr picture_;
  bool revealing_ = false;  // one of the three entries ran
};

}  // namespace game
