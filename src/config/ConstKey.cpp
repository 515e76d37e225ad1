/*
 * Looks up rows of the constant table by id and hands out one field, or a neutral value when the
 * row is missing. The value getters go through RowOrWarn, which logs the gap, while Row returns
 * the bare pointer and stays silent, so it suits a caller that only asks whether a row exists.
 */
#include "config/ConstKey.h"

#include <set>

#include "config/ConfigRecords.h"
#include "engine/core/Log.h"

namespace game {
namespace {

const EntityData_ConstantCfg* RowOrWarn(std::int32_t id) {
  const auto* row = EntityData_ConstantCfgMgr::Instance().GetDataByID(id);
  if (!row) {
    // Kept across calls, so a constant read repeatedly logs its missing row just once.
    static std::set<std::int32_t> warned;
    if (warned.insert(id).second)
      engine::Log::Warning("constant row " + std::to_string(id) +
                           " is missing; using a neutral value");
  }
  return row;
}

}  // namespace

const EntityData_ConstantCfg* ConstantTable::Row(std::int32_t id) {
  return EntityData_ConstantCfgMgr::Instance().GetDataByID(id);
}

float ConstantTable::Num(std::int32_t id, float fallback) {
  const auto* row = RowOrWarn(id);
  return row ? row->numValue : fallback;
}

std::int32_t ConstantTable::NumInt(std::int32_t id, std::int32_t fallback) {
  const auto* row = RowOrWarn(id);
  if (!row) return fallback;
  // A NaN fails every ordered comparison, so it enters the first branch, where v != v sends it to
  // the fallback.
  const float v = row->numValue;
  // Truncation; values beyond the int range saturate instead of overflowing.
  if (!(v > -2147483648.0f)) return v != v ? fallback : INT32_MIN;
  if (!(v < 2147483648.0f)) return INT32_MAX;
  return static_cast<std::int32_t>(v);
}

const std::vector<std::int32_t>& ConstantTable::NumValues(std::int32_t id) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::vector<std::int32_t> kEmpty;
  const auto* row = RowOrWarn(id);
  return row ? row->numValues : kEmpty;
}

const std::vector<std::string>& ConstantTable::StrValues(std::int32_t id) {
  static const std::vector<std::string> kEmpty;
  const auto* row = RowOrWarn(id);
  return row ? row->strValues : kEmpty;
}

std::int32_t ConstantTable::NumValueAt(std::int32_t id, std::size_t index, std::int32_t fallback) {
  return ListAt(NumValues(id), index, fallback);
}

}  // namespace game
