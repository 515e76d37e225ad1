#pragma once
// Reading of one table into a fresh dictionary (used by the loader and the managers).
#include "config/ConfigManager.h"
#include "config/ConfigRecords.h"
#include "config/DynamicPacket.h"

namespace game {

// Reads a table's record count and records into out (a repeated key replaces the record in
// its first place); false with error filled when the data ends or a cell does not parse.
template <class Mgr>
bool ReadConfigTable(DynamicPacket& p, typename Mgr::DictType& out, ConfigLoadError* error);

#define CONVOY_EXTERN_READER_(Name, KeyField, Lookup, Read)        \
  extern template bool ReadConfigTable<EntityData_##Name##CfgMgr>( \
      DynamicPacket&, EntityData_##Name##CfgMgr::DictType&, ConfigLoadError*);
CONVOY_CONFIG_TABLES(CONVOY_EXTERN_READER_)
#undef CONVOY_EXTERN_READER_

}  // namespace game
