/*
 * Connects the screens to the player's data, the SDK and the UI through static functions. Currency
 * grants and costs go through the item list, experience and chests through their own data objects,
 * after which events or services tell the views. Adverts share one request record: WatchVideo
 * fills it, and an answer, the time-out or regained focus clears it, so an answer counts only
 * while its request is the current one. UpdateTime carries the time of the last daily reset from
 * one IsNextDay call to the next.
 */
#include "data/UIHelp.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

#include "config/AppSettings.h"
#include "config/ConfigRecords.h"
#include "config/ConstValue.h"
#include "data/BoxSlotData.h"
#include "data/DailyPackData.h"
#include "data/DailyQuestData.h"
#include "data/GameDataMgr.h"
#include "data/IBoardService.h"
#include "data/IDrawService.h"
#include "data/ISdkFacade.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/ShopManager.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/input/Input.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "foundation/TimeTool.h"

namespace game {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr const char* kPayLoading = "UIPayLoading";

// The advert request waiting for its answer. A request is given up when the SDK has not
// answered it within the time-out (real time) or when the game regains focus; its late answer
// is then ignored.
struct AdvertRequest {
  std::uint64_t id = 0;  // the current request; 0 before the first
  bool pending = false;
  float since = 0.f;  // real time of the request
  engine::EventToken focus = 0;
};

AdvertRequest& Advert() {
  static AdvertRequest request;
  return request;
}

// Can be called with nothing pending, since the handler is removed only when a token is held. The
// id is left alone, so callbacks of the ended request can still be told apart from those of a
// later one.
void EndAdvertRequest() {
  AdvertRequest& r = Advert();
  r.pending = false;
  if (r.focus != 0) engine::Application::RemoveHandler(r.focus);
  r.focus = 0;
}

// True while an earlier request may still be answered.
bool AdvertStillPending() {
  // This is more than a query: a request older than the time-out is ended here, on the next check,
  // as no timer runs for it. With a time-out of 30 s, a check after 29 s returns true and one
  // after 30 s ends the request.
  AdvertRequest& r = Advert();
  if (!r.pending) return false;
  const float timeout = AppSettings::Get().advert_timeout_seconds;
  if (engine::Time::realtimeSinceStartup() - r.since < timeout) return true;
  engine::Log::Warning("[UIHelp] the advert request was not answered within " +
                       std::to_string(timeout) + " s; it is given up");
  EndAdvertRequest();
  return false;
}

void LogEvent(const std::string& name, ISdkFacade::EventParams params) {
  if (ISdkFacade* sdk = ISdkFacade::Get()) sdk->logEvent(name, params);
}

std::string StageText() { return std::to_string(GameDataMgr::Instance().PlayerData().Stage()); }

// Spends `amount` of a currency when the balance covers it.
void Cost(std::int32_t item, std::int32_t amount, const UIHelp::BoolCallback& listener) {
  auto& items = GameDataMgr::Instance().ItemListData();
  // The negative test is needed because any balance of 0 or more would pass the comparison with an
  // amount such as -5. An amount of 0 passes on to DelItemNum.
  if (amount < 0 || items.GetItemNum(item) < amount) {
    if (listener) listener(false);
    return;
  }
  const bool spent = items.DelItemNum(item, amount);
  // The listener hears what DelItemNum reports, not merely that the balance was sufficient. On
  // either path it is called at most once, before Cost returns.
  if (listener) listener(spent);
}

// Call this after the box counts have changed, so that the refresh works on the new ones. Each
// service may be absent, and its step is then skipped.
void ShowBoxSlotAndGuide() {
  if (IDrawService* draw = IDrawService::Get()) draw->RefreshBoxSlot();
  if (IBoardService* board = IBoardService::Get()) board->ShowGuideHome();
}

// Shortest text of a price ("0.99", "10").
std::string NumberText(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars adds no terminating zero, so the string is built from the two pointers.
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void ClosePayLoading() { engine::UIManager::CloseByName(kPayLoading); }

// A positive amount of a currency, granted and written; nothing else is granted.
void GrantItem(std::int32_t id, std::int64_t num, bool playEffect) {
  if (num > 0) GameDataMgr::Instance().ItemListData().AddItemNum(id, num, true, playEffect);
}

}  // namespace

// ---- grants --------------------------------------------------------------------------------

void UIHelp::AddMoney(std::int64_t money, bool playEffect, std::string_view) {
  GrantItem(ConstValue::ITEM_MONEY, money, playEffect);
}
void UIHelp::AddGem(std::int64_t gem, bool playEffect, std::string_view) {
  GrantItem(ConstValue::ITEM_GEM, gem, playEffect);
}
void UIHelp::AddHonor(std::int32_t exp, bool playEffect, std::string_view) {
  GrantItem(ConstValue::ITEM_HONOR, exp, playEffect);
}
void UIHelp::AddItemPass(std::int32_t num, bool playEffect, std::string_view) {
  GrantItem(ConstValue::ITEM_PASS, num, playEffect);
}

void UIHelp::AddPlayerExp(std::int32_t num, bool playEffect, std::string_view) {
  if (num <= 0) return;
  auto& player = GameDataMgr::Instance().PlayerData();
  const std::int32_t before = player.PlayerLevel();
  // The sum is formed in 64 bits because it can pass the 32-bit limit: 2147483000 + 1000 gives
  // 2147484000, which is stored as 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(player.PlayerExp()) + num;
  player.SetPlayerExp(static_cast<std::int32_t>(
      std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max())));
  const std::int32_t after = player.PlayerLevel();
  // The level is read before and after the change, so a grant that crosses several levels still
  // sends one event, with the final level. The "level" entry holds the stage, as in the advert
  // events.
  if (after > before)
    LogEvent("playerLevelUp",
             {{"level", std::to_string(player.Stage())}, {"playerLevel", std::to_string(after)}});
  EventListenerManager::Instance().Trigger(ListenerType::UpdatePlayerExp);
  if (playEffect) ShowPlayerExpEffect(num);
}

void UIHelp::ShowPlayerExpEffect(std::int32_t num) {
  EventListenerManager::Instance().Trigger(ListenerType::OnTopLayerPlayerExpChangeEff,
                                           EventArgs::Of(num));
}

void UIHelp::AddHeroBox(std::int32_t num, bool, std::string_view) {
  if (num <= 0) return;
  // The chests are added before the views are refreshed. The effect flag and the source text have
  // no influence here.
  GameDataMgr::Instance().BoxSlotData().AddHeroBox(num);
  ShowBoxSlotAndGuide();
}

void UIHelp::AddSoldierBox(std::int32_t num, bool, std::string_view) {
  if (num <= 0) return;
  GameDataMgr::Instance().BoxSlotData().AddSoldierBox(num);
  ShowBoxSlotAndGuide();
}

// ---- costs ---------------------------------------------------------------------------------

void UIHelp::CostMoney(std::int32_t money, std::string_view, BoolCallback listener) {
  Cost(ConstValue::ITEM_MONEY, money, listener);
}
void UIHelp::CostGem(std::int32_t gem, std::string_view, BoolCallback listener) {
  Cost(ConstValue::ITEM_GEM, gem, listener);
}
void UIHelp::CostHonor(std::int32_t exp, std::string_view, BoolCallback listener) {
  Cost(ConstValue::ITEM_HONOR, exp, listener);
}

// ---- SDK -----------------------------------------------------------------------------------

bool UIHelp::IsVideoPending() { return AdvertStillPending(); }

void UIHelp::WatchVideo(const std::string& type, BoolCallback listener) {
  // This check also clears a request that has timed out, so the new one can go ahead in the same
  // call.
  if (AdvertStillPending()) {
    engine::Log::Warning("[UIHelp] an advert is already being shown; request '" + type +
                         "' refused");
    if (listener) listener(false);
    return;
  }
  ISdkFacade* sdk = ISdkFacade::Get();
  if (!sdk) {
    if (listener) listener(false);
    Toast(kNoAdToast);
    return;
  }
  AdvertRequest& request = Advert();
  // Ids start at 1 and grow with each request; the callbacks below capture this value to recognise
  // their own request.
  const std::uint64_t id = ++request.id;
  // The record is filled before showReward is called, so an answer that arrives during that call
  // already finds its request pending.
  request.pending = true;
  request.since = engine::Time::realtimeSinceStartup();
  request.focus = engine::Application::AddFocusChanged([](bool hasFocus) {
    // Back in the game with no answer: the advert was closed without one.
    if (hasFocus) EndAdvertRequest();
  });
  // Runs once, for the request still waiting: a repeated answer, or one that comes after the
  // request was given up, is ignored.
  auto current = [id] {
    AdvertRequest& r = Advert();
    // Both tests are needed: the first drops an answer when nothing is waiting, the second drops a
    // late answer to request 1 while request 2 is waiting.
    if (!AdvertStillPending() || r.id != id) return false;
    // The request ends before the listener runs, so a listener may start the next advert at once
    // without being refused.
    EndAdvertRequest();
    return true;
  };
  auto onSuccess = [type, listener, current] {
    if (!current()) return;
    // The reward and the quest progress of one advert in one write.
    GameDataMgr::SaveScope watched;
    if (listener) listener(true);
    GameDataMgr::Instance().DailyQuestData().UpdateState(QuestType::Advertising, 1);
    LogEvent("watch_video_success", {{"type", type}, {"level", StageText()}});
  };
  auto onFailure = [type, listener, current] {
    if (!current()) return;
    if (listener) listener(false);
    LogEvent("rewardAd_not_fill", {{"type", type}, {"level", StageText()}});
    Toast(kNoAdToast);
  };
  sdk->showReward(onSuccess, onFailure);
  LogEvent("watch_video", {{"type", type}, {"level", StageText()}});
}

void UIHelp::PayForProduct(const std::string& productID, const std::string& price,
                           const std::string& name, TextCallback listener,
                           TextCallback errListener) {
  // The panel opens before the SDK is asked, since the answer is what closes it. Each way out
  // closes it before the callback runs, so a callback can open a panel of its own without the
  // waiting panel on top.
  engine::UIManager::OpenByName(kPayLoading, engine::UILayer::Common);
  ISdkFacade* sdk = ISdkFacade::Get();
  if (!sdk) {
    ClosePayLoading();
    if (errListener) errListener("no store available");
    return;
  }
  sdk->pay(
      productID, price, name,
      [listener](const std::string& answer) {
        ClosePayLoading();
        if (listener) listener(answer);
      },
      [errListener](const std::string& error) {
        ClosePayLoading();
        if (errListener) errListener(error);
      },
      std::nullopt);
}

void UIHelp::PayForProduct(std::int32_t productID, TextCallback listener,
                           TextCallback errListener) {
  const auto* row = EntityData_IAPCfgMgr::Instance().GetDataByID(productID);
  if (!row) return;
  PayForProduct(std::to_string(productID), NumberText(row->USPrice), row->Name, std::move(listener),
                std::move(errListener));
}

// ---- screens -------------------------------------------------------------------------------

void UIHelp::OnBtnClick(engine::Button* btn, std::function<void()> action, bool isSoundOn,
                        std::string_view iSe) {
  if (!btn) return;
  // Binding replaces what was bound before. Without this, a screen that binds the same button each
  // time it opens would run its action several times per click.
  btn->onClick.RemoveAllListeners();
  // The sound name is copied into a string because the view's text may be gone by the time of the
  // click.
  btn->onClick.AddListener([action = std::move(action), isSoundOn, se = std::string(iSe)] {
    if (isSoundOn) engine::AudioManager::PlaySound(se);
    if (action) action();
  });
}

void UIHelp::Toast(std::string_view content) {
  const std::string text = engine::LocalizationManager::GetTranslation(content, content);
  engine::GameObject* root = engine::GameObject::Find("UIRoot");
  if (!root) root = engine::UIManager::Root();
  if (!root) {
    engine::Log::Warning("[UIHelp] no UIRoot for the toast: " + text);
    return;
  }
  engine::RectTransform* box =
      engine::UI::CreateElement("ToastNode", root->transform(), {0.f, 160.f}, {900.f, 160.f});
  engine::GameObject* node = box->gameObject();
  node->SetLayer(5);
  auto* canvas = node->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = 120;
  auto* image = node->AddComponent<engine::Image>();
  // The box and its text both start fully transparent; the sequence below fades them in.
  image->SetColor({0.f, 0.f, 0.f, 0.f});

  engine::RectTransform* textRect = engine::UI::CreateElement("Text", box);
  textRect->gameObject()->SetLayer(5);
  textRect->SetAnchorMin({0.f, 0.f});
  textRect->SetAnchorMax({1.f, 1.f});
  textRect->SetOffsetMin({30.f, 20.f});
  textRect->SetOffsetMax({-30.f, -20.f});
  auto* label = textRect->gameObject()->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetColor({1.f, 1.f, 1.f, 0.f});
  label->fontStyle = engine::FontStyle::Normal;
  label->font = "Arial.ttf";
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->fontSize = 40;
  label->resizeTextForBestFit = true;
  label->resizeTextMinSize = 36;
  label->resizeTextMaxSize = 60;

  engine::Handle<engine::Image> img(image);
  engine::Handle<engine::Text> txt(label);
  engine::Handle<engine::GameObject> self(node);
  // Join runs a fade together with the one appended before it. The whole takes 0.2 + 2 + 0.2 + 0.2
  // = 2.6 s, and then the node is destroyed. The node is held through a handle and tested first,
  // as it may already be gone by then.
  engine::Sequence seq = engine::DOTween::Sequence();
  seq.Append(engine::DOFade(img, 0.7f, 0.2f))
      .Join(engine::DOFade(txt, 1.f, 0.2f))
      .AppendInterval(2.f)
      .Append(engine::DOFade(img, 0.f, 0.2f))
      .Join(engine::DOFade(txt, 0.f, 0.2f))
      .AppendInterval(0.2f)
      .AppendCallback([self] {
        if (self) engine::Destroy(self.Get());
      });
}

bool UIHelp::CheckGuiRaycastObjects() {
  engine::GameObject* root = engine::GameObject::Find("UIRoot");
  if (!root) return false;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  for (const auto& hit : engine::EventSystem::current()->RaycastAll({pointer.x, pointer.y})) {
    engine::GameObject* go = hit.gameObject.Get();
    // Walks from the hit object up through its parents, so a hit at any depth below UIRoot counts,
    // as does UIRoot itself. Hits on objects elsewhere are passed over.
    for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
      if (t == root->transform()) return true;
  }
  return false;
}

// ---- weighted picks ------------------------------------------------------------------------

int UIHelp::PickIndex(const std::vector<RewardWeight>& datas, float r) {
  // Weights 2, 3 and 5 give running sums 2, 5 and 10: r = 1.9 picks index 0, r = 2 picks index 1,
  // and r = 10 picks none and gives -1. With no negative weights, an entry of weight 0 is never
  // picked, because it does not raise the sum.
  float t = 0.f;
  for (std::size_t i = 0; i < datas.size(); ++i) {
    t += datas[i].weight;
    if (r < t) return static_cast<int>(i);
  }
  return -1;
}

namespace {
float DrawUpToSum(const std::vector<UIHelp::RewardWeight>& datas) {
  float sum = 0.f;
  for (const auto& d : datas) sum += d.weight;
  return engine::Random::Range(0.f, sum);
}
}  // namespace

std::int32_t UIHelp::RandomIndex(std::int32_t defValue, const std::vector<RewardWeight>& datas) {
  // No hit means that the draw was exactly the sum, or that the list is empty or its weights are
  // all 0; defValue covers these cases.
  const int i = PickIndex(datas, DrawUpToSum(datas));
  return i < 0 ? defValue : datas[static_cast<std::size_t>(i)].id;
}

UIHelp::RewardWeight UIHelp::RandomIndex(const std::vector<RewardWeight>& datas) {
  // The empty test must come first, because the fallback below reads entry 0.
  if (datas.empty()) return {};
  const int i = PickIndex(datas, DrawUpToSum(datas));
  return datas[static_cast<std::size_t>(i < 0 ? 0 : i)];
}

// ---- names and jumps -----------------------------------------------------------------------

std::string UIHelp::GetItemNameById(std::int32_t iteamid) {
  const auto* row = EntityData_ItemCfgMgr::Instance().GetDataById(iteamid);
  return row ? engine::LocalizationManager::GetTranslation(row->Name) : std::string();
}

// Main and MoneyQuest end in the default branch and do nothing. Arena is asked for by an event
// that carries a 32-bit integer, Shop by a direct call.
void UIHelp::JumpUI(JumpDes id) {
  switch (id) {
    case JumpDes::Arena:
      EventListenerManager::Instance().Trigger(ListenerType::OnChangeMainTab,
                                               EventArgs::Of(std::int32_t{5}));
      break;
    case JumpDes::Shop:
      ShopManager::Instance().MoveToItem(2, 0, false);
      break;
    default:
      break;
  }
}

// ---- daily reset and times -----------------------------------------------------------------

bool UIHelp::IsNextDay() {
  auto& mgr = GameDataMgr::Instance();
  // A value of 0 means not yet loaded, so the first check of a run starts from the stored stamp.
  if (UpdateTime == 0) UpdateTime = mgr.GetLastOfflineStamp();
  std::int64_t rem = UpdateTime % kDay;
  // The remainder of a negative time is negative in C++; adding a day moves it into 0 to 86399, so
  // that due is still the following midnight.
  if (rem < 0) rem += kDay;
  // For UpdateTime 100000 the remainder is 13600, so due is 172800: a check at 172799 returns
  // false, one at 172800 resets.
  const std::int64_t due = UpdateTime - rem + kDay;
  const std::int64_t now = TimeTool::GetTimeStamp();
  if (now < due) return false;
  // Taking the current time instead of due makes several missed days count as one reset.
  UpdateTime = now;
  // The reset and its time in one write, so that a restart on the same day does not reset
  // again.
  GameDataMgr::SaveScope reset;
  mgr.saveData.Offline_Stamp = now;
  mgr.DailyPackData().RestData();
  mgr.DailyQuestData().RestData();
  return true;
}

std::tm UIHelp::ConvertIntDatetime(std::int64_t utc) {
  std::tm out{};
  const std::time_t t = static_cast<std::time_t>(utc);
  localtime_r(&t, &out);
  return out;
}

std::tm UIHelp::SetNewDateTime(std::int32_t day, std::int32_t hour) {
  std::tm today = ConvertIntDatetime(TimeTool::GetTimeStamp());
  today.tm_hour = hour;
  today.tm_min = 0;
  today.tm_sec = 0;
  // The day may run past the end of the month, because mktime normalises it: 31 January plus 1 day
  // is 32 January, which becomes 1 February.
  today.tm_mday += day;
  // A value of -1 lets mktime work out whether daylight saving applies on the target day, which
  // may differ from today.
  today.tm_isdst = -1;
  const std::time_t t = std::mktime(&today);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

std::int32_t UIHelp::ConvertDateTimeInt(const std::tm& time) {
  // mktime changes its argument, so it works on a copy. Times outside the 32-bit range are clamped
  // to its nearest end instead of wrapping around.
  std::tm copy = time;
  copy.tm_isdst = -1;
  const std::int64_t t = static_cast<std::int64_t>(std::mktime(&copy));
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      t, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void UIHelp::ResetForTests() {
  UpdateTime = 0;
  // The request id is not set back, so a callback left from an earlier test cannot match a new
  // request.
  EndAdvertRequest();
}

}  // namespace game
