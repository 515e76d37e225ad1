/*
 * Reads boxed event values back without throwing, giving nullopt for a bad index or a type that
 * does not fit.
 */
#include "foundation/EventArgs.h"

namespace game {

std::optional<std::int64_t> EventArgs::GetInteger(size_t index) const {
  if (index >= values_.size()) return std::nullopt;
  const std::any& v = values_[index];
  // any_cast matches the exact stored type and never widens, so each integer width needs its own
  // attempt.
  if (auto p = std::any_cast<std::int64_t>(&v)) return *p;
  if (auto p = std::any_cast<std::int32_t>(&v)) return *p;
  if (auto p = std::any_cast<std::int16_t>(&v)) return *p;
  if (auto p = std::any_cast<std::int8_t>(&v)) return *p;
  if (auto p = std::any_cast<std::uint32_t>(&v)) return static_cast<std::int64_t>(*p);
  if (auto p = std::any_cast<std::uint16_t>(&v)) return *p;
  if (auto p = std::any_cast<std::uint8_t>(&v)) return *p;
  // int64_t is an alias of long or long long depending on the platform; these two tests catch
  // whichever it is not.
  if (auto p = std::any_cast<long long>(&v)) return static_cast<std::int64_t>(*p);
  if (auto p = std::any_cast<long>(&v)) return static_cast<std::int64_t>(*p);
  // A bool, an enum value or an unsigned 64-bit integer ends up here.
  return std::nullopt;
}

std::optional<bool> EventArgs::GetBool(size_t index) const {
  if (auto p = Get<bool>(index)) return *p;
  return std::nullopt;
}

std::optional<std::string> EventArgs::GetText(size_t index) const {
  if (auto p = Get<std::string>(index)) return *p;
  return std::nullopt;
}

}  // namespace game
