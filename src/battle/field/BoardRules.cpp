/*
 * Decides what happens when a soldier or hero is dropped: a ray finds the marker under the drop
 * point, the Drop methods turn it into a grid or seat, and the Exchange methods move, swap or
 * merge the cards. They edit the live bag and truck lists, then refresh the trucks and raise
 * events for the rest of the game. Checks come before edits, so a refused move neither loses nor
 * duplicates a card. Merge tips and the bulk merge of a card list are handled here too.
 */
#include "battle/field/BoardRules.h"

#include <algorithm>
#include <string>

#include "battle/field/EffectsManager.h"
#include "data/BagData.h"
#include "data/BagManager.h"
#include "data/DailyQuestData.h"
#include "data/DataViewServices.h"
#include "data/GameDataMgr.h"
#include "data/ISdkFacade.h"
#include "data/PlatformData.h"
#include "data/UIHelp.h"
#include "engine/audio/AudioManager.h"
#include "engine/scene/Transform.h"
#include "foundation/EventMgr.h"

namespace game {

namespace {

void Raise(const char* name) { EventMgr::Instance().Trigger(name); }

void LogEvent(const std::string& name, const ISdkFacade::EventParams& params) {
  if (ISdkFacade* sdk = ISdkFacade::Get()) sdk->logEvent(name, params);
}

void LogExchange(int type) {
  LogEvent("positionExchange", {{"exchangeType", std::to_string(type)}});
}

// Takes the first card equal in all fields out of the list; false when there is none.
bool TakeOut(std::vector<SoldierData>& list, const SoldierData& card) {
  auto it = std::find(list.begin(), list.end(), card);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// These return the live lists, so edits take effect at once. Adding or erasing cards can
// invalidate references to their elements.
std::vector<SoldierData>& SoldierBag() { return GameDataMgr::Instance().BagData().SoldierList; }
std::vector<SoldierData>& HeroBag() { return GameDataMgr::Instance().BagData().HeroList; }
std::vector<TeamGroup>& Trucks() { return GameDataMgr::Instance().PlatformData().platformList; }

// Null for a negative index or one past the last truck, so callers can pass a team number
// unchecked.
TeamGroup* Truck(int team) {
  std::vector<TeamGroup>& trucks = Trucks();
  if (team < 0 || static_cast<std::size_t>(team) >= trucks.size()) return nullptr;
  return &trucks[static_cast<std::size_t>(team)];
}

void RaiseLevel(GridData& grid) {
  SoldierData raised = grid.SoldierData;
  ++raised.level;
  grid.UpdateSoldierData(raised);
}

}  // namespace

// Starts at height 10 whatever the height of pos, and leans slightly forward: after falling 10
// units the ray has moved 0.5 along z.
engine::Ray BoardRules::GetRay(engine::Vector3 pos) {
  return engine::Ray({pos.x, 10.f, pos.z},
                     engine::Vector3(0.f, -1.f, 0.f) + engine::Vector3(0.f, 0.f, 1.f) * 0.05f);
}

void BoardRules::DetectionMergKuang(engine::Vector3 pos, GridData& gridData, int mergetype) {
  const std::optional<BoardSlot> hit = trucks_.MarkerHit(GetRay(pos), kSoldierRayLength);
  DropSoldier(hit ? &*hit : nullptr, gridData, mergetype);
}

void BoardRules::DetectionHeroMergKuang(engine::Vector3 pos, const SoldierData& hero, int teamid,
                                        int mergetype) {
  const std::optional<BoardSlot> hit = trucks_.MarkerHit(GetRay(pos), kHeroRayLength);
  DropHero(hit ? &*hit : nullptr, hero, teamid, mergetype);
}

void BoardRules::DropSoldier(const BoardSlot* hit, GridData& gridData, int mergetype) {
  // A miss moves nothing and only asks for the effects to be removed.
  if (!hit) {
    Raise("DeleteEffect");
    return;
  }
  // A soldier cannot take a hero seat.
  if (hit->heroSeat) return;
  TeamGroup* truck = Truck(hit->team);
  if (!truck || hit->grid < 0 || static_cast<std::size_t>(hit->grid) >= truck->TeamList.size())
    return;
  // The grid is passed by reference, so the exchange edits the truck itself.
  ExchangeSoldierGrid(truck->TeamList[static_cast<std::size_t>(hit->grid)], gridData, mergetype);
}

void BoardRules::DropHero(const BoardSlot* hit, const SoldierData& hero, int teamid,
                          int mergetype) {
  if (!hit) return;
  const TeamGroup* truck = Truck(hit->team);
  if (!truck) return;
  // A copy, because the exchange overwrites the seat while it still needs the hero that sat there.
  const SoldierData seat = truck->Hero;
  ExchangeHeroData(seat, hit->team, hero, teamid, mergetype);
}

// Expects the card after its level was raised, so the logged level is the new one. The merge also
// counts once towards the daily quest.
void BoardRules::LogMerge(const SoldierData& merged) {
  LogEvent("playerCombineSoldier", {{"level", std::to_string(DataViewServices::Get().Stage())},
                                    {"soldier", std::to_string(merged.soldierId)},
                                    {"soldierLevel", std::to_string(merged.level)}});
  GameDataMgr::Instance().DailyQuestData().UpdateState(QuestType::UpSoldier, 1);
}

void BoardRules::MergeEffectAt(int team, int grid) {
  engine::Transform* squad = trucks_.SquadTransform(team, grid);
  if (!squad) return;
  Manager::EffectsManager::Instance().CreateEffects(kMergeEffect, squad->position(), squad, 1.f);
}

// Common ending of the soldier moves: saves the trucks first, then tells the listeners. Moves that
// return early skip it, while a board card dropped on its own grid still gets here.
void BoardRules::CloseSoldierMove() {
  GameDataMgr::Instance().PlatformData().SaveData();
  Raise("OnUpdateBattlePower");
  Raise("OnUpdateArmyNum");
  Raise("DeleteEffect");
}

// newdata is the drop target and olddata the dragged card; MergeType says where each of them
// lives. Equal cards merge into one of the next level, others are moved or swapped.
void BoardRules::ExchangeSoldierGrid(GridData& newdata, GridData& olddata, int MergeType) {
  GameDataMgr::SaveScope action;
  // Compared before any edit, since the cases below change both sides.
  const bool equal = Equal(newdata.SoldierData, olddata.SoldierData);
  std::vector<SoldierData>& bag = SoldierBag();
  switch (MergeType) {
    case kBoardToBag: {
      // The last soldier on the trucks may not go to the bag. This returns before anything has
      // changed.
      if (IsEnd()) {
        UIHelp::Toast(kLastSoldierToast);
        return;
      }
      // TakeOut runs only for equal cards. Dropping a level 3 card on its equal removes the bag
      // card, adds a level 4 one and empties the grid. If the bag card is gone, the dragged one is
      // simply stored.
      if (equal && TakeOut(bag, newdata.SoldierData)) {
        SoldierData raised = newdata.SoldierData;
        ++raised.level;
        bag.push_back(raised);
        olddata.ClearSoldierData();
        LogMerge(raised);
        engine::AudioManager::PlaySound("merge");
      } else {
        bag.push_back(olddata.SoldierData);
        olddata.ClearSoldierData();
        LogExchange(1);
        engine::AudioManager::PlaySound("in_barracks");
      }
      Raise("OnUpdateSoldierCard");
      trucks_.UpdateGrid(olddata.TeamId, olddata.GridId);
      break;
    }
    case kBagToBag: {
      // A card dropped on itself, or on an unequal card, stays where it was.
      if (!equal || &newdata == &olddata) {
        engine::AudioManager::PlaySound("in_barracks");
        return;
      }
      // Both cards must be in the bag (one card dropped on itself does not merge).
      if (!TakeOut(bag, olddata.SoldierData)) return;
      // With a single matching card in the bag, the first take succeeds and this one fails. The
      // card is then put back, at the end of the list.
      if (!TakeOut(bag, newdata.SoldierData)) {
        bag.push_back(olddata.SoldierData);
        return;
      }
      SoldierData raised = newdata.SoldierData;
      ++raised.level;
      bag.push_back(raised);
      LogMerge(raised);
      Raise("OnUpdateSoldierCard");
      engine::AudioManager::PlaySound("merge");
      break;
    }
    case kBagToBoard: {
      // The dragged card must still be in the bag, or the move would mint a soldier.
      if (std::find(bag.begin(), bag.end(), olddata.SoldierData) == bag.end()) return;
      if (equal) {
        TakeOut(bag, olddata.SoldierData);
        RaiseLevel(newdata);
        LogMerge(newdata.SoldierData);
        engine::AudioManager::PlaySound("merge");
        MergeEffectAt(newdata.TeamId, newdata.GridId);
      } else {
        // The soldier displaced from the grid returns to the bag; an empty grid, with id 0, adds
        // nothing.
        if (newdata.SoldierData.soldierId != 0) bag.push_back(newdata.SoldierData);
        TakeOut(bag, olddata.SoldierData);
        newdata.UpdateSoldierData(olddata.SoldierData);
        LogExchange(1);
        engine::AudioManager::PlaySound("soldier_on_car");
      }
      Raise("OnUpdateSoldierCard");
      trucks_.UpdateContent(newdata.TeamId);
      break;
    }
    case kBoardToBoard: {
      // The ids are compared as well as the addresses, since two objects may describe one grid.
      // Without this test the merge below would clear the very grid it is about to raise.
      const bool self = &newdata == &olddata ||
                        (newdata.TeamId == olddata.TeamId && newdata.GridId == olddata.GridId);
      if (!self) {
        if (equal) {
          olddata.ClearSoldierData();
          RaiseLevel(newdata);
          LogMerge(newdata.SoldierData);
          MergeEffectAt(newdata.TeamId, newdata.GridId);
          engine::AudioManager::PlaySound("merge");
        } else {
          // The copy keeps the target's card while its grid is overwritten. An empty target is
          // swapped too, which leaves the source grid empty.
          const SoldierData target = newdata.SoldierData;
          newdata.UpdateSoldierData(olddata.SoldierData);
          olddata.UpdateSoldierData(target);
          LogExchange(1);
        }
      }
      // Refreshed even when nothing moved; a move within one truck refreshes it once.
      trucks_.UpdateContent(olddata.TeamId);
      if (newdata.TeamId != olddata.TeamId) trucks_.UpdateContent(newdata.TeamId);
      Raise("OnUpdateSoldierCard");
      break;
    }
    default:
      return;
  }
  CloseSoldierMove();
}

// True for exactly one soldier on the unlocked trucks, so it is false for none as well as for two.
bool BoardRules::IsEnd() {
  int count = 0;
  for (const TeamGroup& truck : Trucks()) {
    if (truck.IsLocked) continue;
    for (const GridData& grid : truck.TeamList)
      if (grid.SoldierData.soldierId != 0) ++count;
  }
  return count == 1;
}

// Heroes never merge: they move to the bag, take a seat or swap seats. newdata is the hero at the
// target and olddata the dragged one, each with the index of its truck.
void BoardRules::ExchangeHeroData(const SoldierData& newdata, int newTeamid,
                                  const SoldierData& olddata, int oldTeamid, int MergeType) {
  GameDataMgr::SaveScope action;
  std::vector<SoldierData>& bag = HeroBag();
  switch (MergeType) {
    case kBoardToBag: {
      // The truck is looked up before the bag is touched, so a bad index cannot add a card.
      TeamGroup* from = Truck(oldTeamid);
      if (!from) return;
      // Stored before the seat is cleared, because olddata may refer to that seat.
      bag.push_back(olddata);
      from->UpdateHero(SoldierData{});
      LogExchange(2);
      engine::AudioManager::PlaySound("in_barracks");
      BagManager::Instance().RefreshSoldierCard();
      trucks_.UpdateHero(oldTeamid);
      break;
    }
    case kBagToBag:
      engine::AudioManager::PlaySound("in_barracks");
      return;
    case kBagToBoard: {
      TeamGroup* to = Truck(newTeamid);
      if (!to) return;
      // The card must come out of the bag, or the move would mint a hero.
      if (!TakeOut(bag, olddata)) return;
      // The hero who held the seat goes back to the bag, so none is lost.
      if (to->Hero.soldierId != 0) bag.push_back(to->Hero);
      to->UpdateHero(olddata);
      LogExchange(2);
      engine::AudioManager::PlaySound("capo_on_car");
      BagManager::Instance().RefreshSoldierCard();
      trucks_.UpdateHero(newTeamid);
      break;
    }
    case kBoardToBoard: {
      if (newTeamid == oldTeamid) return;
      TeamGroup* from = Truck(oldTeamid);
      TeamGroup* to = Truck(newTeamid);
      if (!from || !to) return;
      // Both parameters may refer to the seats being overwritten, so the swap works from copies.
      // With an empty target seat the hero moves and its old seat becomes empty.
      const SoldierData moved = olddata;
      const SoldierData displaced = newdata;
      from->UpdateHero(displaced);
      to->UpdateHero(moved);
      LogExchange(2);
      engine::AudioManager::PlaySound("capo_on_car");
      trucks_.UpdateHero(oldTeamid);
      trucks_.UpdateHero(newTeamid);
      BagManager::Instance().RefreshSoldierCard();
      break;
    }
    default:
      return;
  }
  Raise("OnUpdateBattlePower");
  Raise("OnUpdateArmyNum");
  GameDataMgr::Instance().PlatformData().SaveData();
  Raise("DeleteEffect");
}

void BoardRules::CreateSoldierMergeTips(const SoldierData& card, int teamid, int gridid,
                                        int index) {
  // Ids above 10000 get no soldier tips; 10000 itself still does.
  if (card.soldierId > 10000) return;
  EventMgr::Instance().Trigger("OnShowMergTips", EventArgs::Of(card.soldierId, card.level, index));
  UpdateMegeKuangState(true);
  for (const GameDataMgr::MergeGrid& m : GameDataMgr::Instance().GetCanMergeBySoldierId(card)) {
    // Only matches standing on the trucks are marked by this loop. The dragged card's own grid is
    // skipped, so it is not offered as its own partner.
    if (!m.isFromSceneModel) continue;
    if (m.teamId == teamid && m.gridId == gridid) continue;
    trucks_.ShowMergeTip(m.teamId, m.gridId);
  }
}

void BoardRules::DestroySoldierMergeTips() {
  UpdateMegeKuangState(false);
  if (ICardBagMarks* bag = ICardBagMarks::Get()) bag->ClearMergeMarks();
}

// Hero drags raise the same pair of events as soldier drags; the argument false tells them apart
// from the soldiers' true.
void BoardRules::CreateHeroMergeTips() {
  EventMgr::Instance().Trigger("DeleteEffectStartDrag", EventArgs::Of(false));
}

void BoardRules::DestroyHeroMergeTips() {
  EventMgr::Instance().Trigger("DeleteEffectEndDrag", EventArgs::Of(false));
}

void BoardRules::UpdateMegeKuangState(bool state) {
  EventMgr::Instance().Trigger(state ? "DeleteEffectStartDrag" : "DeleteEffectEndDrag",
                               EventArgs::Of(true));
}

// Merges pairs of equal id and level until none is left, and returns how many cards that saved. A
// card counts as 2^level, so merging is binary addition with carries. Levels 1, 1 and 2 of one
// soldier carry from bit 1 to bit 2 and on to bit 3, leaving one level 3 card and returning 2.
std::int32_t BoardRules::MergeAllSoldiers(std::vector<SoldierData>& list) {
  // A level above this cannot be a power of two in 64 bits; such cards are left alone.
  constexpr std::int32_t kMaxLevel = 62;
  const auto mergeable = [](const SoldierData& c) { return c.level >= 1 && c.level <= kMaxLevel; };
  const std::size_t before = list.size();
  std::vector<SoldierData> merged;
  // Ids keep the order of their first appearance. The result holds the cards left alone first,
  // then each soldier's cards from low to high level.
  std::vector<std::int32_t> ids;
  for (const SoldierData& c : list) {
    if (!mergeable(c))
      merged.push_back(c);
    else if (std::find(ids.begin(), ids.end(), c.soldierId) == ids.end())
      ids.push_back(c.soldierId);
  }
  for (std::int32_t id : ids) {
    // The sum of 2^level, kept as a count per bit so that no number of cards can overflow it.
    std::vector<std::uint64_t> bits(kMaxLevel + 1, 0);
    for (const SoldierData& c : list)
      if (c.soldierId == id && mergeable(c)) ++bits[static_cast<std::size_t>(c.level)];
    for (std::size_t p = 1; p < bits.size(); ++p) {
      if (bits[p] > 1) {
        // Two cards of level 62 carry into a new bit 63. The loop reads the size afresh each turn,
        // so it reaches that bit too.
        if (p + 1 == bits.size()) bits.push_back(0);
        // Each pair becomes one card of the next level and an odd card stays: 5 cards of a level
        // carry 2 and leave 1.
        bits[p + 1] += bits[p] / 2;
        bits[p] %= 2;
      }
      if (!bits[p]) continue;
      // A merged card is built anew with only its id and level set; other fields keep their
      // defaults.
      SoldierData card;
      card.soldierId = id;
      card.level = static_cast<std::int32_t>(p);
      merged.push_back(card);
    }
  }
  // Replaced only now, because the counting above reads the original list once for every id.
  list = std::move(merged);
  return static_cast<std::int32_t>(before) - static_cast<std::int32_t>(list.size());
}

}  // namespace game
