/*
 * Plays hero reveals one at a time: looks up the hero's config and saved data, films a pooled
 * model into a render texture, and times the picture, name, button and copies bar on one tween
 * sequence. Each entry call runs Reveal, or joins a static list when its panel has already taken
 * one. Reveal fills the texts before it starts the animation, because the later timed steps and
 * Update read the bar state set there. CloseView ends a reveal: the panel closes, then the
 * opener's callback runs, then the static list is tried.
 */
#include "ui/draw/UITavernHero.h"

#include <algorithm>
#include <deque>
#include <string>
#include <utility>

#include "battle/field/PoolManager.h"
#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenTargets.h"
#include "foundation/LogTap.h"
#include "ui/draw/UITavernGetCardTips.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

// ShowModel sets the model of the hero with this config ID 0.53 lower than the others.
constexpr std::int32_t kLowModelHero = 10404;
constexpr engine::Vector3 kLowModelOffset{0.f, -0.53f, 0.f};
constexpr engine::Color kTitleColor{1.f, 1.f, 1.f, 1.f};
constexpr engine::Color kNewHeroColor{1.f, 0.78f, 0.2f, 1.f};

// Reveals asked for while one is on show; each starts in a screen of its own once the reveal
// before it has closed.
std::deque<std::function<void(UITavernHero&)>>& Waiting() {
  // A function-local static, so one list serves all panels: an entry added through one panel is
  // still there to start after that panel has closed.
  static std::deque<std::function<void(UITavernHero&)>> waiting;
  return waiting;
}

void StartNextWaiting() {
  auto& waiting = Waiting();
  // The close callback runs before this and may already have opened the next hero of a ShowQueue
  // chain. The waiting entry then stays in the list and is tried again when that reveal closes.
  if (waiting.empty() || engine::UIManager::Get<UITavernHero>()) return;
  // The entry leaves the list before it runs. A reveal without a config row closes at once and
  // comes back here from inside start, and must not find the same entry at the front.
  auto start = std::move(waiting.front());
  waiting.pop_front();
  if (UITavernHero* hero = engine::UIManager::Open<UITavernHero>(engine::UILayer::PopUp))
    start(*hero);
}

// Off between reveals.
engine::GameObject* ModelCamera() {
  return engine::GameObject::Find(UITavernHero::kModelCamera, true);
}

void SetActive(const engine::Handle<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
template <class C>
void SetActive(const engine::Handle<C>& c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
// An empty control gives an empty handle, which the scale helper in PlayAnimation skips.
template <class C>
engine::Handle<engine::Transform> TransformOf(const engine::Handle<C>& c) {
  return c ? engine::Handle<engine::Transform>(c->transform())
           : engine::Handle<engine::Transform>();
}

}  // namespace

UITavernHero::UITavernHero() = default;
UITavernHero::~UITavernHero() = default;

void UITavernHero::Register() {
  using layout::AddMark;
  using layout::AddText;
  using layout::Node;
  engine::UIManager::Register<UITavernHero>(
      kName, engine::UILayer::PopUp, [](engine::GameObject& root, UITavernHero& panel) {
        engine::Transform* r = root.transform();
        // The backdrop takes every press that misses the close button.
        layout::AddImage("Mask", r, {}, {1080.f, 1920.f})->SetColor(layout::kDimColor);
        engine::RectTransform* picture = Node("ImgHero", r, {0.f, 300.f}, {800.f, 800.f});
        panel.ImgHero = picture->gameObject()->AddComponent<engine::RawImage>();
        panel.ImgHero->raycastTarget = false;
        engine::Text* title =
            AddText("NewHeroText", r, {0.f, 780.f}, {900.f, 100.f},
                    engine::LocalizationManager::GetTranslation("UITavernHero/NewHero"), 64);
        title->SetColor(kNewHeroColor);
        panel.NewHeroText = title->gameObject();

        // Name, star level, bar and button share this parent, so one switch hides them all, while
        // the picture and the new-hero title sit outside it and can show on their own.
        engine::Transform* other = Node("otherUi", r, {}, {1080.f, 1920.f});
        panel.otherUi = other->gameObject();
        panel.TitleName = AddText("TitleName", other, {0.f, -180.f}, {800.f, 90.f}, "", 56);
        AddMark("ImgStar", other, {-60.f, -270.f}, {56.f, 56.f})->SetColor(layout::kFillColor);
        panel.lv = AddText("lv", other, {20.f, -270.f}, {100.f, 60.f}, "", 44);
        panel.TextNum = AddText("TextNum", other, {0.f, -350.f}, {300.f, 60.f}, "", 40);

        engine::Transform* copies = Node("expParent", other, {0.f, -450.f}, {600.f, 56.f});
        panel.expParent = copies->gameObject();
        AddMark("Track", copies, {}, {600.f, 56.f})->SetColor(layout::kTrackColor);
        engine::Image* bar = AddMark("ImgProgress", copies, {}, {600.f, 56.f});
        bar->SetColor(layout::kFillColor);
        // ShowTexts and Update drive the bar through its fill amount, which takes effect on a
        // filled image.
        bar->type = engine::Image::Type::Filled;
        bar->fillMethod = engine::Image::FillMethod::Horizontal;
        panel.ImgProgress = bar;
        panel.TextProgress = AddText("TextProgress", copies, {}, {600.f, 56.f}, "", 36);
        engine::Image* up = AddMark("lvupImg", copies, {340.f, 0.f}, {60.f, 60.f});
        up->SetColor(layout::kGoColor);
        AddText("Text", up->transform(), {}, {60.f, 60.f}, "+", 44);
        panel.lvupImg = up->gameObject();

        panel.BtnConfirm = layout::AddTextButton(
            "BtnConfirm", other, {0.f, -620.f},
            engine::LocalizationManager::GetTranslation("UITavern/Confirm"), layout::kGoColor);
      });
}

std::shared_ptr<engine::UIPanelData> UITavernHero::CreateDefaultData() const {
  return std::make_shared<UITavernHeroData>();
}

void UITavernHero::OnInit(engine::UIPanelData*) {
  // The button goes through CloseView, since CloseSelf alone would run neither the opener's
  // callback nor the next waiting reveal.
  UIHelp::OnBtnClick(BtnConfirm.Get(), [this] { CloseView(); });
  SetActive(lvupImg, false);
}

void UITavernHero::ShowQueue(std::vector<CardResult> heroes,
                             std::vector<std::int32_t> slefMaxNums) {
  struct Queue {
    std::vector<CardResult> heroes;
    std::vector<std::int32_t> copies;
    std::size_t next = 0;
  };
  // Shared by the steps, so the position in the list carries over between reveals after ShowQueue
  // itself has returned.
  auto queue = std::make_shared<Queue>(Queue{std::move(heroes), std::move(slefMaxNums)});
  // One step: the next hero on a reveal of its own, whose close runs the step again.
  auto step = std::make_shared<std::function<void()>>();
  *step = [queue, weak = std::weak_ptr<std::function<void()>>(step)] {
    if (queue->next >= queue->heroes.size()) return;
    // The index moves on before the reveal opens, because SetData can close at once when the hero
    // has no config row and so run this step again from inside itself. The nested run must see the
    // next hero.
    const std::size_t i = queue->next++;
    // A copies list shorter than the hero list gives the remaining heroes 1, not the 0 that would
    // mark them as new.
    const std::int32_t copies = i < queue->copies.size() ? queue->copies[i] : 1;
    auto* hero = engine::UIManager::Open<UITavernHero>(engine::UILayer::PopUp);
    if (!hero) return;
    // The callback holds the step, and the step only a weak link to itself: the chain goes
    // when the last reveal has closed.
    hero->SetData(
        queue->heroes[i], [self = weak.lock()] { (*self)(); }, false,
        std::make_shared<UITavernHeroData>(copies));
  };
  (*step)();
}

// The copy count and the close callback are set before Reveal, which reads the count and may close
// the panel before it returns.
void UITavernHero::AddHero(std::int32_t id, std::function<void()> callBack, std::int32_t num) {
  if (revealing_) {
    Waiting().push_back([id, callBack = std::move(callBack), num](UITavernHero& next) {
      next.AddHero(id, callBack, num);
    });
    return;
  }
  heroNum = num;
  const CardResult card{true, id, 0};
  // On close the opener's action runs first and the tip opens after it. The card is captured by
  // value and the panel not at all, so nothing here depends on the panel that has just closed.
  CloseCallBack = [callBack = std::move(callBack), card] {
    if (callBack) callBack();
    if (auto* tips = engine::UIManager::Open<UITavernGetCardTips>(engine::UILayer::PopUp))
      tips->SetData(SoldierData{card.soldierId, SoldierType::Soldier, 0, 0, 0, false}, card, {});
  };
  Reveal(card, false);
}

// Sets no close callback and leaves heroNum at its default of 1, so the reveal counts as a single
// copy.
void UITavernHero::SetData(const CardResult& result) {
  if (revealing_) {
    Waiting().push_back([result](UITavernHero& next) { next.SetData(result); });
    return;
  }
  Reveal(result, false);
}

void UITavernHero::SetData(const CardResult& result, std::function<void()> call, bool isEnd,
                           std::shared_ptr<engine::UIPanelData> uiData) {
  if (revealing_) {
    Waiting().push_back([result, call = std::move(call), isEnd, uiData](UITavernHero& next) {
      next.SetData(result, call, isEnd, uiData);
    });
    return;
  }
  CloseCallBack = std::move(call);
  // Data of another type, or none, casts to null, and ShowTexts then uses the saved fragment
  // count.
  otherData = std::dynamic_pointer_cast<UITavernHeroData>(std::move(uiData));
  Reveal(result, true);
}

void UITavernHero::CloseView() {
  if (!isOpen()) return;
  // Moved to a local first, so that no member is touched after CloseSelf. The explicit null is
  // needed because a moved-from std::function is left in an unspecified state.
  std::function<void()> callBack = std::move(CloseCallBack);
  CloseCallBack = nullptr;
  CloseSelf();
  if (callBack) callBack();
  StartNextWaiting();
}

void UITavernHero::Reveal(const CardResult& result, bool tenDraw) {
  // Set before the early close below and not cleared again, so one panel takes one reveal and
  // later entry calls go to the waiting list.
  revealing_ = true;
  _heroCfg = EntityData_HeroCfgMgr::Instance().GetDataByID(result.soldierId);
  if (!_heroCfg) {
    // The openers pass hero ids only: nothing to show, and the opener's chain goes on.
    WriteLog(LogKind::Error, "[UITavernHero] no hero row " + std::to_string(result.soldierId));
    CloseView();
    return;
  }
  _bossData = GameDataMgr::Instance().GetHeroData(result.soldierId);
  // Tells a first copy from a repeat by what is saved after the grant. At star level 0, AddHero
  // with 3 copies expects 2 fragments (3 - 1), one copy having become the hero; a single card or a
  // ten-draw card expects 0. A per-card number of 0 also means new, but only at star level 0.
  if (_bossData.starLevel == 0) {
    const std::int32_t newAt = tenDraw ? 0 : heroNum - 1;
    if (_bossData.fragmentCount == newAt) isNew = true;
    if (otherData && otherData->SlefMaxNum == 0) isNew = true;
  }
  ShowModel();
  ShowTexts();
  PlayAnimation();
}

// Points the model camera and the image at one texture, with the hero's pooled model under the
// filming root. Without a pool or a model the picture is still set up, and the reveal goes on.
void UITavernHero::ShowModel() {
  ReleaseModel();
  Manager::PoolManager* pools = Manager::PoolManager::Instance();
  engine::GameObject* root = engine::GameObject::Find(kModelRoot, true);
  if (pools) {
    std::string name = _heroCfg->UIModelGet;
    Base::View* model = pools->Spawn(name);
    if (!model) {
      WriteLog(LogKind::Error, "no find model name:" + name);
      name = kSubstituteModel;
      model = pools->Spawn(name);
    }
    // The model goes back to the pool it came from, the substitute's when it stands in.
    if (model) {
      curHeroModel = model;
      curHeroModelName = name;
      engine::Transform* t = model->transform();
      if (root) t->SetParent(root->transform(), false);
      // A pooled model may still carry the transform of an earlier use, so scale, position and
      // rotation are all set anew.
      t->SetLocalScale(engine::Vector3::one());
      t->SetLocalPosition(_heroCfg->ID == kLowModelHero ? kLowModelOffset : engine::Vector3{});
      t->SetLocalRotation(engine::Quaternion::identity());
    }
  }
  // One picture for every reveal: taken here, handed back at the close.
  if (!picture_)
    picture_ = engine::RenderTexture::GetTemporary(kPictureSize, kPictureSize, kPictureDepth);
  if (engine::GameObject* go = ModelCamera()) {
    go->SetActive(true);
    if (auto* camera = go->GetComponent<engine::Camera>()) camera->SetTargetTexture(picture_);
  }
  if (ImgHero) ImgHero->SetTexture(picture_);
}

// The handle is emptied before the recycle, so the model goes back once although both OnClose and
// OnDestroy call this.
void UITavernHero::ReleaseModel() {
  Base::View* model = curHeroModel.Get();
  curHeroModel = nullptr;
  if (!model) return;
  if (Manager::PoolManager* pools = Manager::PoolManager::Instance())
    pools->Recycle(model, curHeroModelName);
}

void UITavernHero::ReleasePicture() {
  if (engine::GameObject* go = ModelCamera()) {
    if (auto* camera = go->GetComponent<engine::Camera>();
        camera && camera->targetTexture() == picture_)
      camera->SetTargetTexture(nullptr);
    go->SetActive(false);
  }
  // The image lets go of the texture before it is returned, and the reset below keeps a second
  // call from returning it twice.
  if (ImgHero) ImgHero->SetTexture(engine::RenderTexturePtr());
  if (picture_) engine::RenderTexture::ReleaseTemporary(picture_);
  picture_.reset();
}

// Works out where the bar starts and how far it rises. With 7 copies, 3 of them just gained, and a
// cost of 10, it starts at 0.4 and rises to 0.7. With 11 copies it starts at 0.8 and aims at 1.1,
// which Update cuts to 1.
void UITavernHero::ShowTexts() {
  const std::int32_t star = _bossData.starLevel + 1;
  if (lv) lv->SetText(std::to_string(star));
  const EntityData_HeroStarUpCfg* row = GameDataMgr::GetHeroStarUpData(_heroCfg->Star_Up, star);
  const std::int32_t m = otherData ? otherData->SlefMaxNum : _bossData.fragmentCount;
  float bar = 1.f;
  if (row) {
    // A cost of 0 counts as 1, which keeps the divisions below defined.
    const std::int32_t c = row->Cost != 0 ? row->Cost : 1;
    bar = static_cast<float>(m) / static_cast<float>(c);
    if (TextProgress) TextProgress->SetText(std::to_string(m) + "/" + std::to_string(c));
    isUp = m >= c;
    if (m - heroNum < c) {
      maxProgressBarVal = bar;
      bar = static_cast<float>(m - heroNum) / static_cast<float>(c);
    } else {
      // The bar was full before these copies came, as with 15 copies, 3 gained and a cost of 10
      // (12 >= 10). ShowButtons then shows lvupImg at once and StartRise does nothing.
      isLastUp = true;
    }
  } else if (TextProgress) {
    // Without a row for the next star the bar stays at its initial 1. StartRise still fires, but
    // Update finds the target reached on its first frame and, with isUp false, shows no mark.
    TextProgress->SetText("max(" + std::to_string(m) + ")");
  }
  if (ImgProgress) ImgProgress->SetFillAmount(bar);
  if (TitleName) TitleName->SetText(engine::LocalizationManager::GetTranslation(_heroCfg->NameID));
  if (TextNum) TextNum->SetText("x" + std::to_string(heroNum));
}

// Puts everything in its hidden starting state, then lays out the reveal at absolute times in
// seconds. Each tween is placed where the one before it on the same target has ended.
void UITavernHero::PlayAnimation() {
  using engine::DOScale;
  showSeq.Kill();
  SetActive(otherUi, false);
  const engine::Handle<engine::Transform> picture = TransformOf(ImgHero);
  if (picture) picture->SetLocalScale(engine::Vector3::one() * 0.8f);
  SetActive(ImgHero, false);
  SetActive(NewHeroText, false);
  TitleUnseen(-1.f);

  const engine::Handle<engine::Transform> title = TransformOf(TitleName);
  const engine::Handle<engine::Transform> button = TransformOf(BtnConfirm);
  const engine::Handle<engine::Transform> copies = TransformOf(expParent);
  showSeq = engine::DOTween::Sequence();
  engine::Sequence& s = showSeq;
  // Ties the sequence to the panel's object, so it is killed when that object is destroyed.
  s.SetLink(engine::Handle<engine::GameObject>(gameObject()));
  const engine::Handle<UITavernHero> self(this);
  // Steps are plain function pointers and can capture nothing; they reach the panel through their
  // argument, which comes from a handle checked when the step fires.
  auto at = [&s, self](float t, void (*step)(UITavernHero&)) {
    s.InsertCallback(t, [self, step] {
      if (UITavernHero* h = self.Get()) step(*h);
    });
  };
  auto scale = [&s](float t, const engine::Handle<engine::Transform>& target, float to,
                    float seconds) {
    if (target) s.Insert(t, DOScale(target, to, seconds));
  };
  // The title pops in: up to 1.4 while it fades in to opaque white.
  auto titleIn = [&](float t) {
    scale(t, title, 1.4f, 0.36f);
    if (TitleName) s.Insert(t, engine::DOColor(TitleName, kTitleColor, 0.25f));
  };

  // The picture grows from 0.8 to 1.2 by 0.5 s, drops to 0.88 by 0.62 s and settles at 1 by 0.72
  // s.
  at(kPictureAt, [](UITavernHero& h) { SetActive(h.ImgHero, true); });
  scale(kPictureAt, picture, 1.2f, 0.1f);
  scale(kPictureAt + 0.1f, picture, 0.88f, 0.12f);
  scale(kPictureAt + 0.22f, picture, 1.f, 0.1f);

  if (isNew) {
    at(1.f, [](UITavernHero& h) {
      SetActive(h.otherUi, true);
      SetActive(h.BtnConfirm, false);
      SetActive(h.expParent, false);
      SetActive(h.TitleName, false);
      h.TitleUnseen(0.8f);
      SetActive(h.NewHeroText, true);
    });
    at(1.7f, [](UITavernHero& h) {
      h.TitleUnseen(-1.f);
      SetActive(h.TitleName, true);
    });
    titleIn(1.7f);
    scale(2.06f, title, 1.f, 0.25f);
    // The single copy became the hero itself, so there is no progress to show: the bar stays
    // hidden and the return leaves StartRise out.
    if (heroNum == 1) {
      at(2.31f, [](UITavernHero& h) { SetActive(h.BtnConfirm, true); });
      scale(2.31f, button, 1.1f, 0.25f);
      scale(2.56f, button, 1.f, 0.25f);
      return;
    }
    at(2.31f, [](UITavernHero& h) { h.ShowButtons(); });
    scale(2.31f, button, 1.1f, 0.25f);
    scale(2.31f, copies, 1.1f, 0.25f);
    scale(2.56f, button, 1.f, 0.25f);
    scale(2.56f, copies, 1.f, 0.25f);
    scale(2.81f, button, 1.f, 0.25f);
    at(3.06f, [](UITavernHero& h) { h.StartRise(); });
    return;
  }
  // For a hero already owned, the name comes at 0.7 s with no new-hero title. Button and bar are
  // set to a fifth of their size while hidden, so that they grow into view at 1.82 s.
  at(0.7f, [](UITavernHero& h) {
    SetActive(h.otherUi, true);
    for (engine::GameObject* go :
         {h.BtnConfirm ? h.BtnConfirm->gameObject() : nullptr, h.expParent.Get()}) {
      if (!go) continue;
      go->SetActive(false);
      go->transform()->SetLocalScale(engine::Vector3::one() * 0.2f);
    }
    h.TitleUnseen(-1.f);
  });
  titleIn(0.7f);
  scale(1.06f, title, 0.95f, 0.25f);
  scale(1.32f, title, 1.06f, 0.25f);
  scale(1.57f, title, 1.f, 0.25f);
  at(1.82f, [](UITavernHero& h) { h.ShowButtons(); });
  scale(1.82f, button, 1.1f, 0.25f);
  scale(1.82f, copies, 1.1f, 0.25f);
  scale(2.07f, button, 1.f, 0.25f);
  scale(2.07f, copies, 1.f, 0.25f);
  // The rise waits until the bar has settled at scale 1 (2.07 + 0.25).
  at(2.32f, [](UITavernHero& h) { h.StartRise(); });
}

// Clears only the alpha and keeps the title white, so the fade-in changes nothing but opacity.
// Callers pass -1 to leave the current scale alone.
void UITavernHero::TitleUnseen(float scale) {
  if (!TitleName) return;
  engine::Color c = kTitleColor;
  c.a = 0.f;
  TitleName->SetColor(c);
  if (scale > 0.f) TitleName->transform()->SetLocalScale(engine::Vector3::one() * scale);
}

void UITavernHero::ShowButtons() {
  SetActive(BtnConfirm, true);
  SetActive(expParent, true);
  if (isLastUp) SetActive(lvupImg, true);
}

void UITavernHero::StartRise() {
  if (!isLastUp) isStartProgressBarAction = true;
}

// Adds 0.03 a frame, so the pace follows the frame rate: 0.4 to 0.7 takes about ten frames. The
// last step lands on the target itself, and only then does lvupImg appear, if the copies cover the
// cost.
void UITavernHero::Update() {
  if (!isStartProgressBarAction || !ImgProgress) return;
  const float target = std::min(maxProgressBarVal, 1.f);
  const float next = ImgProgress->fillAmount() + kBarStep;
  if (next < target) {
    ImgProgress->SetFillAmount(next);
    return;
  }
  ImgProgress->SetFillAmount(target);
  if (isUp) SetActive(lvupImg, true);
  isStartProgressBarAction = false;
}

void UITavernHero::OnClose() {
  // Killed first, so that no timed step runs once the model and picture are gone.
  showSeq.Kill();
  isStartProgressBarAction = false;
  ReleaseModel();
  ReleasePicture();
}

// The waiting list is cleared only while the panel is still open; after an ordinary close it must
// survive, because CloseView starts the next reveal from it.
void UITavernHero::OnDestroy() {
  // Destroyed without a close (the whole UI torn down): the model and the picture go back too,
  // and no reveal waits for this one any more.
  if (isOpen()) Waiting().clear();
  ReleaseModel();
  ReleasePicture();
  UIPanel::OnDestroy();
}

}  // namespace game
