#pragma once
// The wire form of an analytics event's parameters: one compact JSON object of texts, keys
// in the order given ("{}" without any), made from key/value pairs or from a list of
// alternating keys and values.
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

#include "data/ISdkFacade.h"

namespace game {

// One item of the alternating form: a text, or a whole number written in decimal.
class EventArg {
 public:
  EventArg(std::string_view text) : text_(text) {}
  EventArg(const char* text) : text_(text ? text : "") {}
  EventArg(const std::string& text) : text_(text) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) EventArg(T value) : text_(std::to_string(value)) {}

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The JSON text; a key given twice keeps its first place and its last value.
std::string EventParamsJson(const ISdkFacade::EventParams& params);
// Items 0, 2, 4, ... are keys and 1, 3, 5, ... their values; a last key without a value is
// dropped (with a warning).
ISdkFacade::EventParams EventParamsFromList(std::initializer_list<EventArg> keysAndValues);

}  // namespace game
