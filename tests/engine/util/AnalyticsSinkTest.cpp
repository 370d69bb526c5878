/*
 * Checks that each event sent is written to the log as one line, parameters in the given order,
 * and that a bounded list of events is kept.
 */
#include "engine/util/AnalyticsSink.h"

#include <gtest/gtest.h>

#include "engine/util/LogCapture.h"

namespace engine {
namespace {

TEST(AnalyticsSinkTest, LogsEachEventAndKeepsTheLatest) {
  LogCapture log;
  AnalyticsSink sink;
  sink.Send("win_stage_3",
            {{"level", std::int64_t{3}}, {"time", 12.5}, {"mode", std::string("Gold")}, {"first", true}});
  sink.Send("skin_click");
  EXPECT_EQ(log.Texts(LogLevel::Info),
            (std::vector<std::string>{"event win_stage_3 {level: 3, time: 12.5, mode: Gold, first: True}",
                                      "event skin_click {}"}));
  ASSERT_EQ(sink.sent().size(), 2u);
  EXPECT_EQ(sink.sent().front().name, "win_stage_3");

  // With the two events above, this sends two more than fit, so exactly those two are pushed out
  // and e0 becomes the oldest.
  for (std::size_t i = 0; i < AnalyticsSink::kKeptEvents; ++i) sink.Send("e" + std::to_string(i));
  EXPECT_EQ(sink.sent().size(), AnalyticsSink::kKeptEvents);
  EXPECT_EQ(sink.sent().front().name, "e0");
}

}  // namespace
}  // namespace engine
