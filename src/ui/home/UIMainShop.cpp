/*
 * Stacks the shop's sections by hand on a scrolled content: InitShopItem sets maxheigth to zero,
 * Place hangs each copied template that far below the content's top, and the height grows after
 * each part. Register builds the controls and the templates, OnInit subscribes to the events and
 * fills the page, and OnOpen carries out the scroll request left in ShopManager. That scroll reads
 * the heights and grids recorded by the fill, so the fill has to come first. A rebuild throws
 * every copy away and starts again from zero.
 */
#include "ui/home/UIMainShop.h"

#include <vector>

#include "data/ShopManager.h"
#include "engine/core/Log.h"
#include "engine/panels/UIManager.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Scene.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

// Keys of ShopManager's shopdata, and the eventid of a scroll request. A section with another key
// would get a header and nothing below it.
constexpr std::int32_t kPackSection = 1;
constexpr std::int32_t kGemSection = 2;
constexpr std::int32_t kCashSection = 3;
// The scrolled part of the page, between the top bar and the tab bar.
constexpr float kViewTop = 510.f;
// Hung by its top edge at 510, the view reaches down to -790.
constexpr engine::Vector2 kViewSize{1080.f, 1300.f};

// Hides a template by scale instead of switching it off, so Place only has to set the scale of a
// copy back to one.
void Shrink(const engine::Component* c) {
  if (c) c->transform()->SetLocalScale(engine::Vector3::zero());
}

// Height in the canvas's own units, which is what local positions are measured in; the screen's
// pixel height stands in when there is no root canvas with a rect.
float RootCanvasHeight() {
  const engine::Canvas* canvas = engine::UIManager::RootCanvas();
  const auto* rect =
      canvas ? dynamic_cast<const engine::RectTransform*>(canvas->transform()) : nullptr;
  return rect ? rect->rect().height : static_cast<float>(engine::Screen::height());
}

}  // namespace

void UIMainShop::Register() {
  engine::UIManager::Register<UIMainShop>(
      kName, engine::UILayer::Common, [](engine::GameObject& root, UIMainShop& page) {
        engine::Transform* r = root.transform();
        // The scroll view: its origin at its top edge, so that the content's local height is
        // how far it is scrolled.
        engine::Image* view = layout::AddImage("Scroll", r, {}, kViewSize);
        view->SetColor(layout::kTrackColor);
        view->gameObject()->AddComponent<engine::Mask>();
        engine::RectTransform* v = view->rectTransform();
        v->SetPivot({0.5f, 1.f});
        v->SetAnchoredPosition({0.f, kViewTop});
        auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        engine::RectTransform* content = layout::Node("Content", v, {}, {0.f, 0.f});
        // Anchored across the view's whole top edge, so a size delta of 0 in x means as wide as
        // the view, and only the height is left for InitShopItem to set.
        content->SetAnchorMin({0.f, 1.f});
        content->SetAnchorMax({1.f, 1.f});
        content->SetPivot({0.5f, 1.f});
        content->SetSizeDelta({0.f, 0.f});
        content->SetAnchoredPosition({0.f, 0.f});
        scroll->content = content;
        scroll->viewport = v;
        page.scroll = scroll;
        page.Content = content;
        // The templates hang under the root, not under Content, so DeleteActivity does not destroy
        // them with the copies.
        page.ActivityTypeTemplate = ActivityType::Build("ActivityType", r);
        page.Activity1Template = Activity1::Build("Activity1", r);
        page.Activity2Template = Activity2::Build("Activity2", r);
        page.shopBuyTips = ShopBuyTips::Build(r);
      });
}

std::shared_ptr<engine::UIPanelData> UIMainShop::CreateDefaultData() const {
  return std::make_shared<UIMainShopData>();
}

void UIMainShop::OnInit(engine::UIPanelData*) {
  Shrink(ActivityTypeTemplate.Get());
  Shrink(Activity1Template.Get());
  Shrink(Activity2Template.Get());
  auto& events = EventListenerManager::Instance();
  events.AddEventListener(ListenerType::OnShowShopBuyTips, this, [this](const EventArgs& args) {
    OpenShopBuyTips(args.GetText(0), args.GetInteger(1));
  });
  events.AddEventListener(ListenerType::OnInitShopView, this, [this] { InitShopItem(); });
  // The listeners capture a bare this, so they must go when the page closes; one call removes
  // both, since they were added under the same owner.
  AddCloseCleanup([this] { EventListenerManager::Instance().RemoveEventListener(this); });
  InitShopItem();
  ShopManager::Instance().buyTips = shopBuyTips.Get();
  if (shopBuyTips) shopBuyTips->ClossTips();
}

void UIMainShop::OnOpen() {
  ShopManager& shop = ShopManager::Instance();
  ContentMoveToPos(shop.evenid, shop.index, shop.needNum);
  // The request is used up here; with zeros left behind, the next opening without a new request
  // goes to the top.
  shop.evenid = 0;
  shop.index = 0;
  shop.needNum = 0;
}

void UIMainShop::OnClose() {
  ShopManager& shop = ShopManager::Instance();
  // Cleared only while it still points to this page's box, so a box set by someone else in the
  // meantime stays.
  if (shop.buyTips == shopBuyTips.Get()) shop.buyTips = nullptr;
  if (Content) engine::DOKill(engine::Handle<engine::Transform>(Content.Get()));
}

// Drops the lookups first, then destroys the children from last to first, so the indexes still to
// come stay valid even if a child leaves the list at once.
void UIMainShop::DeleteActivity() {
  types.clear();
  itemobject.clear();
  if (!Content) return;
  for (int i = Content->childCount() - 1; i >= 0; --i)
    engine::Destroy(Content->GetChild(i)->gameObject());
}

// Counts only children that will stay: copies from before a rebuild can still hang here awaiting
// destruction, and each would push the cash scroll 25 too far.
int UIMainShop::ContentChildren() const {
  int n = 0;
  if (Content)
    for (int i = 0; i < Content->childCount(); ++i)
      if (!Content->GetChild(i)->gameObject()->IsPendingDestroy()) ++n;
  return n;
}

// Returns null if the template, Content or the copy is missing. It reads maxheigth but does not
// advance it; callers add the height even after a null, so later parts keep their places.
engine::GameObject* UIMainShop::Place(const engine::Component* templ, float height) {
  if (!templ || !Content) return nullptr;
  engine::Handle<engine::GameObject> copy = engine::Instantiate(templ->gameObject(), Content.Get());
  if (!copy) return nullptr;
  copy->transform()->SetLocalScale(engine::Vector3::one());
  if (auto* rect = dynamic_cast<engine::RectTransform*>(copy->transform())) {
    // With anchor and pivot both at the top centre, y = -maxheigth puts the part's top edge
    // exactly at the current height. The width stays the template's.
    rect->SetAnchorMin({0.5f, 1.f});
    rect->SetAnchorMax({0.5f, 1.f});
    rect->SetPivot({0.5f, 1.f});
    rect->SetSizeDelta({rect->sizeDelta().x, height});
    rect->SetAnchoredPosition({0.f, -maxheigth});
  }
  return copy.Get();
}

// Leaves maxheigth alone, unlike AddSpacer and AddGrid, because InitShopItem records the section's
// start before it adds the header's height.
ActivityType* UIMainShop::AddHeader(std::int32_t eventid) {
  engine::GameObject* go = Place(ActivityTypeTemplate.Get(), kHeaderHeight);
  ActivityType* header = go ? go->GetComponent<ActivityType>() : nullptr;
  if (header) {
    header->UpdateData(eventid, eventid == kPackSection ? ImgTypeBgPath1 : ImgTypeBgPath2);
    types.Set(eventid, engine::Handle<ActivityType>(header));
  }
  return header;
}

// The gap is a copy of the header template with its first child switched off; it is not entered in
// types.
void UIMainShop::AddSpacer() {
  engine::GameObject* go = Place(ActivityTypeTemplate.Get(), kSpacerHeight);
  if (go && go->transform()->childCount() > 0)
    go->transform()->GetChild(0)->gameObject()->SetActive(false);
  maxheigth += kSpacerHeight;
}

Activity2* UIMainShop::AddGrid(const std::vector<Activity>& offers) {
  engine::GameObject* go = Place(Activity2Template.Get(), kGridHeight);
  Activity2* grid = go ? go->GetComponent<Activity2>() : nullptr;
  if (grid) grid->UpdateData(offers);
  maxheigth += kGridHeight;
  return grid;
}

// With two pack cards, then gems, then cash: cards at 140 and 840, spacer at 1540, gem header at
// 1620, its grid at 1760, spacer at 2760, cash header at 2840, its grid at 2980, total 3980.
void UIMainShop::InitShopItem() {
  DeleteActivity();
  ShopManager& shop = ShopManager::Instance();
  shop.InitShopData();
  maxheigth = 0.f;
  for (const auto& [eventid, offers] : shop.shopdata) {
    if (offers.empty()) continue;
    AddHeader(eventid);
    // Taken before the header's height is added, so scrolling there brings the header itself to
    // the view's top.
    if (eventid == kGemSection) gemspos = maxheigth;
    if (eventid == kCashSection) cashpos = maxheigth;
    maxheigth += kHeaderHeight;
    if (eventid == kGemSection) {
      gemsparent = AddGrid(offers);
      AddSpacer();
    } else if (eventid == kCashSection) {
      cashparent = AddGrid(offers);
    } else if (eventid == kPackSection) {
      for (const Activity& offer : offers) {
        engine::GameObject* go = Place(Activity1Template.Get(), kCardHeight);
        if (Activity1* card = go ? go->GetComponent<Activity1>() : nullptr) {
          card->UpdateData(offer);
          itemobject.Set(offer.shopItemData.id, engine::Handle<Activity1>(card));
        }
        maxheigth += kCardHeight;
      }
      AddSpacer();
    }
  }
  if (Content) Content->SetSizeDelta({0.f, maxheigth});
}

// In the example of 3980 there are 9 children, so on a canvas 1920 high the target is 3980 + 390 +
// 225 - 1920 = 2675.
float UIMainShop::CashScrollTarget() const {
  return maxheigth + kCashOffset + kCashPerChild * static_cast<float>(ContentChildren()) -
         RootCanvasHeight();
}

void UIMainShop::ContentMoveToPos(std::int32_t eventid, std::int32_t index, std::int32_t neednum) {
  if (!Content) return;
  engine::Handle<engine::Transform> content(Content.Get());
  // Ends a scroll still running, so that two requests do not pull the content to different places.
  engine::DOKill(content);
  const float target = eventid == kCashSection  ? CashScrollTarget()
                       : eventid == kGemSection ? gemspos
                                                : 0.f;
  engine::Sequence seq = engine::DOTween::Sequence();
  seq.AppendInterval(kScrollDelay).Append(engine::DOLocalMoveY(content, target, kScrollSeconds));
  if (neednum > 0 && (eventid == kGemSection || eventid == kCashSection)) {
    engine::Handle<UIMainShop> self(this);
    // Runs once the move has ended, when the page may be gone, hence the handle. The grid is
    // looked up only now, so after a rebuild in between it is the new one.
    seq.AppendCallback([self, eventid, index] {
      if (!self) return;
      const engine::Handle<Activity2>& grid =
          eventid == kGemSection ? self->gemsparent : self->cashparent;
      if (grid) grid->PlayAnimal(index);
    });
  }
  // The sequence carries the content as its target so that DOKill on the content, here or in
  // OnClose, stops the delay and the callback as well as the move.
  seq.SetTarget(content);
}

// Both arguments come from an event and may be absent; without them, or without the box, it logs
// an error and opens nothing.
void UIMainShop::OpenShopBuyTips(std::optional<std::string> text,
                                 std::optional<std::int64_t> shopId) {
  if (!text || !shopId || !shopBuyTips) {
    engine::Log::Error("[UIMainShop] OnShowShopBuyTips needs a text and a shop row id");
    return;
  }
  shopBuyTips->OpenShowTips(*text, static_cast<std::int32_t>(*shopId));
}

}  // namespace game
