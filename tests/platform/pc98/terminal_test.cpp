#include "platform/pc98/terminal.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

TEST(Terminal, EndsALineOnlyWhereTheTextShownLastLeftOne) {
  // Each case: what was shown and flushed before, what still waits, what the screen gets.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"", "", ""},
      {"", "[not ready!]", "[not ready!]\r\n"},
      {"prompt\n\r", "[not ready!]", "prompt\n\r[not ready!]\r\n"},
      {"[not ready!]", "\n\r", "[not ready!]\n\r"},
      {"[not ready!]", "", "[not ready!]\r\n"},
  };
  for (const auto& [shown, waiting, screen] : cases) {
    dos::StringOutput out;
    pc98::Terminal terminal(out, pc98::KeyboardUse::breakOnly);
    terminal.write(shown);
    terminal.flush();
    terminal.write(waiting);
    terminal.endLine();
    EXPECT_EQ(out.text(), screen) << shown << '|' << waiting;
  }
}

}  // namespace
