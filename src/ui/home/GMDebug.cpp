/*
 * Turns a line of comma-separated text into direct changes of the player's data. OnGUI reads the
 * field and passes it to Execute, which splits it, takes the first part as the command name and
 * parses the numbers that the name calls for. Numbers and card ids are checked before anything is
 * changed, so a refused command has no effect.
 */
#include "ui/home/GMDebug.h"

#if CONVOY_DEVELOPER
#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "config/ConfigRecords.h"
#include "config/ConstValue.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/input/Input.h"
#include "foundation/StringExt.h"

namespace game {
namespace {

// The parts are views into `text`, which must outlive them. Empty parts are kept, so "hero,,3"
// gives three parts, and empty text gives one empty part; the result therefore has a front element
// in every case.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

template <class T>
bool Parse(const std::vector<std::string_view>& parts, std::size_t index, T& out) {
  if (index >= parts.size()) return false;
  std::string_view s = StringExt::Trim(parts[index]);
  // from_chars does not accept a leading plus sign, so one is dropped first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole part must be a number that fits T: "12x" fails because parsing stops before the end,
  // and a value out of range fails through ec.
  return !s.empty() && ec == std::errc{} && end == s.data() + s.size();
}

// The id and the count (1 when none is given) of "hero" and "sod".
bool ParseCard(const std::vector<std::string_view>& parts, std::int32_t& id, std::int32_t& n) {
  // The default applies only when the part is absent. "sod,101" gives 1, but "sod,101," has an
  // empty third part and fails.
  n = 1;
  return Parse(parts, 1, id) && (parts.size() < 3 || Parse(parts, 2, n));
}

}  // namespace

bool GMDebug::Execute(const std::string& text) {
  const std::vector<std::string_view> parts = Split(text);
  const std::string_view name = StringExt::Trim(parts.front());
  GameDataMgr& data = GameDataMgr::Instance();
  std::int32_t id = 0, n = 0;
  std::int64_t amount = 0;
  std::int32_t amount32 = 0;
  if (name == "hero") {
    // An id without a hero row would put a card into the bag that nothing can show or use.
    if (!ParseCard(parts, id, n) || id < kHeroIdFloor ||
        !EntityData_HeroCfgMgr::Instance().GetDataByID(id))
      return false;
    GameDataMgr::SaveScope action;
    // A count of zero or less adds nothing, and the command still succeeds.
    for (std::int32_t i = 0; i < n; ++i)
      data.AddHeroData(SoldierData{id, SoldierType::Soldier, 1, 0, 0, false});
  } else if (name == "sod") {
    if (!ParseCard(parts, id, n) || id > kHeroIdFloor ||
        !EntityData_SoldierCfgMgr::Instance().GetDataByID(id))
      return false;
    GameDataMgr::SaveScope action;
    for (std::int32_t i = 0; i < n; ++i) data.GetASoldierById(id, 1);
  } else if (name == "ryz" || name == "my" || name == "zs") {
    // These amounts are 64-bit, so "my,3000000000" parses, while the 32-bit group below refuses a
    // number that large.
    if (!Parse(parts, 1, amount)) return false;
    if (name == "ryz")
      data.ItemListData().AddItemNum(ConstValue::ITEM_HONOR, amount, true, true);
    else if (name == "my")
      UIHelp::AddMoney(amount, true);
    else
      UIHelp::AddGem(amount, true);
  } else if (name == "xz" || name == "exp" || name == "stage") {
    if (!Parse(parts, 1, amount32)) return false;
    if (name == "xz")
      data.ItemListData().AddItemNum(ConstValue::ITEM_PASS, amount32, true, true);
    else if (name == "exp")
      UIHelp::AddPlayerExp(amount32, true);
    else
      data.PlayerData().SetStage(amount32);
  }
  return true;
}

void GMDebug::OnGUI() {
  // The field is read first, so a command run in this call includes the latest typing.
  command = engine::GUI::TextField({0.f, 0.f, 300.f, 40.f}, command);
  const bool pressed = engine::GUI::Button({310.f, 0.f, 200.f, 50.f}, kButtonText);
  // A refused command stays in the field to be corrected; one that succeeds is cleared.
  if ((pressed || engine::Input::GetKeyUp(engine::KeyCode::Return)) && Execute(command))
    command.clear();
}

}  // namespace game
#endif
