#pragma once
// A small map that keeps its keys in insertion order (the saved record's maps are written
// in that order). Lookups are linear-time over a hash index.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

template <class K, class V>
class OrderedMap {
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
  V* find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  const V* find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  // Inserts at the end, or replaces the value in the key's first place.
  V& set(const K& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      items_[it->second].second = std::move(value);
      return items_[it->second].second;
    }
    index_.emplace(key, items_.size());
    items_.emplace_back(key, std::move(value));
    return items_.back().second;
  }
  V& operator[](const K& key) {
    if (V* v = find(key)) return *v;
    return set(key, V{});
  }
  bool erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    std::size_t pos = it->second;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
    index_.erase(it);
    for (auto& [k, p] : index_)
      if (p > pos) --p;
    return true;
  }
  bool operator==(const OrderedMap& o) const { return items_ == o.items_; }

 private:
  std::vector<value_type> items_;
  std::unordered_map<K, std::size_t> index_;
};

}  // namespace game
