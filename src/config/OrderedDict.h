#pragma once
// Dictionary that iterates in the order in which keys were first added. Setting a key that is
// already present replaces its value in the original place. Values live in one vector, so
// their addresses stay fixed while no key is added (tables are read-only after the load).
// Also the insertion-ordered map of the saved record and the data views.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class K, class V>
class OrderedDict {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() {
    items_.clear();
    index_.clear();
  }

  bool contains(const K& key) const { return index_.count(key) != 0; }
  const V* find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  V* find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  // The value under key, or fallback when it is missing.
  V Get(const K& key, V fallback) const {
    const V* v = find(key);
    return v ? *v : std::move(fallback);
  }
  // Adds at the end, or replaces the value in the key's first place.
  V& Set(const K& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      items_[it->second].second = std::move(value);
      return items_[it->second].second;
    }
    index_.emplace(key, items_.size());
    items_.emplace_back(key, std::move(value));
    return items_.back().second;
  }
  // The value under key, added (value-initialised) at the end when missing.
  V& operator[](const K& key) {
    if (V* v = find(key)) return *v;
    return Set(key, V{});
  }
  // Adds at the end; false (and no change) when the key is already present.
  bool Add(const K& key, V value) {
    if (contains(key)) return false;
    index_.emplace(key, items_.size());
    items_.emplace_back(key, std::move(value));
    return true;
  }
  const value_type& at_index(std::size_t i) const { return items_[i]; }

  bool operator==(const OrderedDict& o) const { return items_ == o.items_; }

 private:
  std::vector<value_type> items_;
  std::unordered_map<K, std::size_t> index_;
};

}  // namespace game
