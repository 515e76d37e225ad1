/*
 * Keeps the callbacks of each event name in registration order and runs them in a way that lets a
 * callback change the table. Add creates a name on first use, Remove drops a caller from every
 * name, and Dispatch walks a copied list of callers, looking each one up again just before its
 * turn.
 */
#include "foundation/EventTable.h"

#include <algorithm>

namespace game {

bool EventTable::Add(std::string_view name, const void* caller, const std::type_info& type,
                     CallbackParam callback) {
  auto it = table_.find(name);
  if (it == table_.end()) {
    it = table_.emplace(std::string(name), std::vector<Entry>{}).first;
  } else {
    for (const Entry& e : it->second) {
      // One callback per caller and name: the first registration stays, and the new callback is
      // dropped.
      if (e.caller == caller) return false;
    }
  }
  it->second.push_back(Entry{caller, &type, std::move(callback)});
  return true;
}

void EventTable::Remove(const void* caller) {
  for (auto& [name, entries] : table_) {
    std::erase_if(entries, [caller](const Entry& e) { return e.caller == caller; });
  }
}

bool EventTable::HasName(std::string_view name) const { return table_.find(name) != table_.end(); }

size_t EventTable::CallerCount(std::string_view name) const {
  auto it = table_.find(name);
  return it == table_.end() ? 0 : it->second.size();
}

bool EventTable::Dispatch(
    std::string_view name, const EventArgs& /*args*/,
    const std::function<bool(const Entry& entry, const CallbackParam& cb)>& call) {
  auto it = table_.find(name);
  if (it == table_.end()) return false;
  std::vector<const void*> snapshot;
  snapshot.reserve(it->second.size());
  for (const Entry& e : it->second) snapshot.push_back(e.caller);
  // The key string outlives the loop: names are never erased from the table.
  const std::string& key = it->first;
  for (const void* caller : snapshot) {
    auto cur = table_.find(key);
    if (cur == table_.end()) break;
    const auto& entries = cur->second;
    auto e = std::find_if(entries.begin(), entries.end(),
                          [caller](const Entry& x) { return x.caller == caller; });
    // An earlier callback of this dispatch removed the caller. One removed and added again is
    // found, and runs with its new callback.
    if (e == entries.end()) continue;
    // Copies: the callback may remove itself (or others) while it runs.
    Entry entry = *e;
    if (!call(entry, entry.callback)) break;
  }
  // Also true when the name has no callers left or `call` ended the loop early.
  return true;
}

}  // namespace game
