/*
 * Fills a card's common controls from a config row. OnInit finds the row in the soldier or the
 * hero table, reduces it to one shape and writes the picture, name, quality name and either stars
 * or a number, skipping unbound controls. BuildFace creates those controls, so a cell built in
 * code needs it before OnInit.
 */
#include "ui/home/ItemSoldierBase.h"

#include <optional>
#include <string>

#include "config/ConfigRecords.h"
#include "config/ConstValue.h"
#include "engine/core/Log.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/res/ResLoader.h"
#include "engine/scene/GameObject.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

// The fields taken from either table, so that OnInit can fill the card without caring which one it
// came from.
struct CardRow {
  std::int32_t quality = 0;
  std::string head;
  std::string nameId;
};

std::optional<CardRow> SoldierRow(std::int32_t id) {
  const auto* row = EntityData_SoldierCfgMgr::Instance().GetDataByID(id);
  if (!row) return std::nullopt;
  return CardRow{row->Quality, row->HeadIcon, row->NameID};
}

// Empty only when the fallback hero has no row either; a soldier id without a row gets no second
// try.
std::optional<CardRow> HeroRow(std::int32_t id) {
  auto& heroes = EntityData_HeroCfgMgr::Instance();
  const auto* row = heroes.GetDataByID(id);
  if (!row) row = heroes.GetDataByID(ItemSoldierBase::kFallbackHeroId);
  if (!row) return std::nullopt;
  return CardRow{row->Quality, row->HeadIcon, row->NameID};
}

}  // namespace

ItemSoldierBase::ItemSoldierBase() : mResLoader(engine::ResLoader::Allocate()) {}

// The loader is not shared because each destructor releases all its loader's resources, which
// would take them from the other cell too.
ItemSoldierBase::ItemSoldierBase(const ItemSoldierBase& other)
    : UIItemBase(other),
      img_head(other.img_head),
      pnl_star(other.pnl_star),
      pnl_level(other.pnl_level),
      txt_starLevel(other.txt_starLevel),
      txt_name(other.txt_name),
      txt_type(other.txt_type),
      mResLoader(engine::ResLoader::Allocate()),
      quality(other.quality) {}

ItemSoldierBase::~ItemSoldierBase() {
  if (mResLoader) mResLoader->ReleaseAllRes();
}

void ItemSoldierBase::BuildFace(engine::Transform* face) {
  img_head = layout::AddMark("img_head", face, {0.f, 40.f}, {128.f, 128.f});
  txt_name = layout::AddText("txt_name", face, {0.f, -50.f}, {190.f, 36.f}, "", 26);
  txt_type = layout::AddText("txt_type", face, {0.f, -84.f}, {190.f, 30.f}, "", 22);
  engine::RectTransform* stars = layout::Node("pnl_star", face, {0.f, -112.f}, {150.f, 34.f});
  // Star i sits at x = -45 + 45 * i, so the three stand at -45, 0 and 45, centred in the row.
  for (int i = 0; i < kStarCount; ++i)
    layout::AddMark("star" + std::to_string(i + 1), stars,
                    {-45.f + 45.f * static_cast<float>(i), 0.f}, {34.f, 34.f})
        ->SetColor(layout::kFillColor);
  pnl_star = stars->gameObject();
  engine::RectTransform* level = layout::Node("pnl_level", face, {0.f, -112.f}, {150.f, 34.f});
  txt_starLevel = layout::AddText("txt_starLevel", level, {}, {150.f, 34.f}, "", 28);
  pnl_level = level->gameObject();
}

void ItemSoldierBase::OnInit(const SoldierData& data, bool isSoldier) {
  const std::optional<CardRow> row =
      isSoldier ? SoldierRow(data.soldierId) : HeroRow(data.soldierId);
  // The fill goes on without a row, with quality 0, no picture and an empty name, so a reused cell
  // does not keep the last card's face.
  if (!row) {
    engine::Log::Error(std::string("[") + componentName() + "] no " +
                       (isSoldier ? "soldier" : "hero") + " row for card " +
                       std::to_string(data.soldierId));
  }
  const std::int32_t v = isSoldier ? data.level : data.starLevel;
  quality = row ? row->quality : 0;
  if (img_head) {
    if (!row || !img_head->SetSprite(mResLoader.get(), "long_" + row->head))
      img_head->SetSprite(std::optional<engine::Sprite>{});
  }
  if (txt_name)
    txt_name->SetText(row ? engine::LocalizationManager::GetTranslation(row->nameId) : "");
  if (txt_type) {
    const std::string_view key = ConstValue::QualityKey(quality);
    txt_type->SetText(key.empty() ? "" : engine::LocalizationManager::GetTranslation(key));
  }
  if (pnl_star && pnl_level) {
    // A value of 2 lights the first two stars and hides the third, 3 lights all three, and 4 swaps
    // the star row for the number.
    const bool stars = v < kStarCount + 1;
    pnl_star->SetActive(stars);
    pnl_level->SetActive(!stars);
    if (stars) {
      engine::Transform* starRow = pnl_star->transform();
      for (int i = 0; i < kStarCount && i < starRow->childCount(); ++i)
        starRow->GetChild(i)->gameObject()->SetActive(i < v);
    }
  }
  // A hero's number is one above its starLevel: starLevel 4 shows 5, while a soldier of level 4
  // shows 4.
  if (txt_starLevel) txt_starLevel->SetText(std::to_string(isSoldier ? v : v + 1));
}

}  // namespace game
