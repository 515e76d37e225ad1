#pragma once
// The entity ids that the members of a group name in one field (the car a unit rides, the
// block it hangs under), marked once per run for constant-time tests. Ids are creation
// indices, so a mark per id up to the context's creation index; a run's marks are told apart
// by a stamp, so nothing is cleared and, once grown, nothing is allocated.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/sim/GameContext.h"

namespace game {

class IdMarks {
 public:
  template <class IdOf>
  void Mark(const GameContext& context, const GameGroup& group, IdOf idOf) {
    const auto size = static_cast<std::size_t>(context.creationIndex());
    if (_stamps.size() < size) _stamps.resize(size, 0);
    if (++_stamp == 0) {  // wrapped: old marks could be taken for new ones
      std::fill(_stamps.begin(), _stamps.end(), 0);
      _stamp = 1;
    }
    for (const GameEntity& e : group.GetEntities()) {
      const int id = idOf(e);
      if (id >= 0 && static_cast<std::size_t>(id) < _stamps.size())
        _stamps[static_cast<std::size_t>(id)] = _stamp;
    }
  }
  bool Has(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < _stamps.size() &&
           _stamps[static_cast<std::size_t>(id)] == _stamp;
  }

 private:
  std::vector<std::uint32_t> _stamps;
  std::uint32_t _stamp = 0;
};

}  // namespace game
