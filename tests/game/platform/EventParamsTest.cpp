// The wire form of analytics parameters from both input forms.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/EventParams.h"

namespace game {
namespace {

TEST(EventParamsTest, JsonOfTextsInTheOrderGiven) {
  struct Case {
    ISdkFacade::EventParams params;
    const char* json;
  } cases[] = {
      {{}, "{}"},
      {{{"mission", "1001"}, {"level", "12"}}, R"({"mission":"1001","level":"12"})"},
      // A value that is itself JSON travels as an escaped text.
      {{{"capo", R"([{"ID":10001}])"}}, R"({"capo":"[{\"ID\":10001}]"})"},
      {{{"type", "a"}, {"level", "1"}, {"type", "b"}}, R"({"type":"b","level":"1"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(EventParamsJson(c.params), c.json);
}

TEST(EventParamsTest, AlternatingKeysAndValuesBecomeTexts) {
  const std::int64_t gems = 9000000000;
  EXPECT_EQ(
      EventParamsFromList({"level", 12, "gem", gems, "type", std::string("victoryUI")}),
      (ISdkFacade::EventParams{{"level", "12"}, {"gem", "9000000000"}, {"type", "victoryUI"}}));
  EXPECT_TRUE(EventParamsFromList({}).empty());
  EXPECT_EQ(EventParamsFromList({"a", "1", "dangling"}), (ISdkFacade::EventParams{{"a", "1"}}));
}

}  // namespace
}  // namespace game
