#pragma once
// Payload of the string event buses: an ordered list of boxed values (32/64-bit integers,
// booleans, texts, vectors, enum values...). One trigger hands the same EventArgs object to
// every callback. Getters never throw: a missing element or another type gives null/nullopt.
#include <any>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

class EventArgs {
 public:
  EventArgs() = default;

  // EventArgs::Of(int64_t{5}, std::string("x"), true). Texts given as literals are stored as
  // std::string.
  template <class... A>
  static EventArgs Of(A&&... values) {
    EventArgs e;
    e.values_.reserve(sizeof...(values));
    (e.Push(std::forward<A>(values)), ...);
    return e;
  }

  template <class T>
  void Push(T&& value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
      values_.emplace_back(std::string(value ? value : ""));
    } else if constexpr (std::is_same_v<D, std::string_view>) {
      values_.emplace_back(std::string(value));
    } else {
      values_.emplace_back(std::forward<T>(value));
    }
  }

  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  const std::vector<std::any>& values() const { return values_; }

  // The element as exactly T, or null.
  template <class T>
  const T* Get(size_t index) const {
    if (index >= values_.size()) return nullptr;
    return std::any_cast<T>(&values_[index]);
  }
  // Integers of any width (and enum values stored as such are not converted).
  std::optional<std::int64_t> GetInteger(size_t index) const;
  std::optional<bool> GetBool(size_t index) const;
  std::optional<std::string> GetText(size_t index) const;

 private:
  std::vector<std::any> values_;
};

}  // namespace game
