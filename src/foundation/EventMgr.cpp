/*
 * Forwards registration, removal and triggers to an event table, logging a refused registration as
 * an error.
 */
#include "foundation/EventMgr.h"

#include <string>

#include "foundation/LogTap.h"

namespace game {

void EventMgr::Add(std::string_view name, const void* caller, const std::type_info& type,
                   CallbackParam callback) {
  if (!callback) return;
  if (!_dicEvent.Add(name, caller, type, std::move(callback))) {
    WriteLog(LogKind::Error, "重复注册事件名称" + std::string(name));
  }
}

void EventMgr::Remove(const void* caller) { _dicEvent.Remove(caller); }

void EventMgr::Trigger(std::string_view name, const EventArgs& param) {
  // Returning true moves on to the next caller. The result is ignored, so an unknown name passes
  // silently.
  _dicEvent.Dispatch(name, param, [&param](const EventTable::Entry&, const CallbackParam& cb) {
    cb(param);
    return true;
  });
}

}  // namespace game
