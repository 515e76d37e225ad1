/*
 * Shortens numbers by counting characters rather than dividing, so texts longer than an integer
 * type can hold still work. Integers are turned into text and take the same path. The random
 * helpers draw from the engine's generator.
 */
#include "foundation/NumberUtil.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <random>

#include "engine/core/Random.h"

namespace game {

const std::array<std::string_view, 30> NumberUtil::UNIT = {
    "",   "K",  "M",  "B",  "T",  "AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH", "AI", "AJ",
    "AK", "AL", "AM", "AN", "AO", "AP", "AQ", "AU", "AV", "AW", "AX", "AY", "AZ", "BA", "BB"};

// Digits are required on both sides of a point, so ".5" and "5." are refused.
bool NumberUtil::IsNumeric(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (digits == 0) return false;
  if (i == text.size()) return true;
  if (text[i] != '.') return false;
  ++i;
  size_t frac = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++frac;
  return frac > 0 && i == text.size();
}

std::string NumberUtil::UnitFormat(std::string_view s) {
  if (s == "null" || !IsNumeric(s)) return "0";
  const int L = static_cast<int>(s.size());
  if (L < 6) return std::string(s);
  // Picks the unit so that two to four characters stay in front of it: nine digits give u = 2 and
  // k = 3, so "123456789" becomes "123.4m". With k = 4 the four kept characters are all whole
  // units and no point is needed.
  int u = L / 3;
  if (L % 3 == 0 || L % 3 == 1) u -= 1;
  u = std::clamp(u, 0, 29);
  const int k = std::min(L, 89) - 3 * u;
  std::string out(s.substr(0, 4));
  if (k == 2 || k == 3) out.insert(static_cast<size_t>(k), ".");
  for (char c : UNIT[static_cast<size_t>(u)]) {
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string NumberUtil::UnitFormat(std::int64_t number) {
  return UnitFormat(std::to_string(number));
}

size_t NumberUtil::PickWeightedIndex(const std::vector<std::int32_t>& weights) {
  // Summed in 64 bits so that many large 32-bit weights don't overflow.
  std::int64_t sum = 0;
  for (std::int32_t w : weights) sum += w;
  std::int64_t r = 1;
  if (sum > 1) {
    std::uniform_int_distribution<std::int64_t> dist(1, sum);
    r = dist(engine::Random::generator());
  }
  std::int64_t running = 0;
  // For weights 1, 3, 6 the running sums are 1, 4, 10: r = 4 picks index 1 and r = 5 picks index
  // 2.
  for (size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    if (running >= r) return i;
  }
  return 0;
}

std::vector<int> NumberUtil::GetRandomIndexArray(int n) {
  if (n <= 0) return {};
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  if (n > 1) std::shuffle(order.begin(), order.end(), engine::Random::generator());
  return order;
}

}  // namespace game
